#include "core/variant.h"

#include "core/i18n.h"
#include "core/node.h"

#include <utility>

variant::variant(Node *node) : mType(VARIANT_TYPE_NULL), mValue(0)
{
    if (!node)
        return;
    mType = VARIANT_TYPE_NODE;
    mValue = quintptr(node);
    node->ref();
}

variant::variant(const variant &other) : mType(other.mType), mValue(other.mValue), mText(other.mText)
{
    if (Node *node = nodeValue())
        node->ref();
}

variant::variant(variant &&other) noexcept
    : mType(other.mType), mValue(other.mValue), mText(std::move(other.mText))
{
    // The reference moves with the value.
    other.mType = VARIANT_TYPE_NULL;
    other.mValue = 0;
}

variant::~variant()
{
    if (Node *node = nodeValue())
        node->deref();
}

variant &variant::operator=(const variant &other)
{
    if (this == &other)
        return *this;
    Node *oldNode = nodeValue();
    Node *newNode = other.nodeValue();
    if (oldNode && oldNode == newNode)
        return *this;
    // Take the new reference and copy everything before the old reference goes:
    // giving it back may delete the node that owns `other`.
    if (newNode)
        newNode->ref();
    mType = other.mType;
    mValue = other.mValue;
    // Most values carry no text; skip the out-of-line string assignment for them.
    if (!mText.isNull() || !other.mText.isNull())
        mText = other.mText;
    if (oldNode)
        oldNode->deref();
    return *this;
}

variant &variant::operator=(variant &&other) noexcept
{
    // The old value, if any, is released by the temporary after the swap.
    variant taken(std::move(other));
    swap(taken);
    return *this;
}

void variant::swap(variant &other) noexcept
{
    std::swap(mType, other.mType);
    std::swap(mValue, other.mValue);
    mText.swap(other.mText);
}

bool variant::isEmpty() const
{
    if (mType & (VARIANT_TYPE_INVALID | VARIANT_TYPE_NULL))
        return true;
    return (mType & (VARIANT_TYPE_NODE | VARIANT_TYPE_METHOD)) && mValue == 0;
}

bool variant::operator!=(const variant &other) const
{
    if (mType != other.mType)
        return true;
    if (mType & VARIANT_TYPE_STRING)
        return mText != other.mText;
    if (mType & VARIANT_TYPE_DOUBLE)
        return doubleValue() != other.doubleValue();
    // The whole 8 bytes: a 64-bit node or buffer pointer is one identity, and
    // integers and booleans are stored zero-extended.
    return mValue != other.mValue;
}

QString variant::toString() const
{
    if (mType & VARIANT_TYPE_STRING)
        return mText;
    return I18NManager::getI18NManager()->getTranslator()->translate(*this);
}
