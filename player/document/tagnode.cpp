#include "player/document/tagnode.h"

#include "player/document/tag.h"
#include "player/document/vocabulary.h"

TagNode::TagNode(Tag *tag) : mTag(tag), mName(tag ? tag->getAttribute(ATTR_ID, true) : QString())
{
}

TagNode::~TagNode() = default;

unsigned int TagNode::getSupportedTypes(const QString &name)
{
    return mTag ? mTag->getSupportedTypes(name) : VARIANT_TYPE_INVALID;
}

variant TagNode::getNativeProperty(const QString &name)
{
    if (!mTag)
        return VARIANT_INVALID;
    if (Tag *child = mTag->findChildById(name))
        return child->getNodeV();
    variant value = mTag->getNativeProperty(name);
    // The tag may have gone while its property was computed (a script ran).
    if (value.type() == VARIANT_TYPE_INVALID && mTag)
        value = mTag->getAttributeV(name, true);
    return value;
}

bool TagNode::setNativeProperty(const QString &name, const variant &value)
{
    return mTag ? mTag->setNativeProperty(name, value) : false;
}

variant TagNode::callNative(const QString &name, int argc, variant *argv)
{
    return mTag ? mTag->callNative(name, argc, argv) : VARIANT_INVALID;
}

QString TagNode::getName()
{
    return mName;
}

int TagNode::getChildCount()
{
    return mTag ? mTag->getChildren().size() : 0;
}

variant TagNode::getChild(int index)
{
    if (!mTag || index < 0 || index >= mTag->getChildren().size())
        return VARIANT_INVALID;
    return mTag->getChildren().at(index)->getNodeV();
}
