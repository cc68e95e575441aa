#include "ui/tags/menutag.h"

#include "core/node.h"

namespace {

const QString kFocusedNode = QStringLiteral("focusedNode");
const QString kLabel = QStringLiteral("label");
const QString kVisible = QStringLiteral("visible");
const QString kEnabled = QStringLiteral("enabled");
const QString kMenuItem = QStringLiteral("menuItem");

} // namespace

MenuTag::MenuTag() = default;

MenuTag::~MenuTag() = default;

Tag *MenuTag::createTag()
{
    return new MenuTag;
}

void MenuTag::setFocusedNode(Node *node)
{
    // Mend: the tag holds a reference, so a data node that its source drops stays
    // readable by the scripts that ask for it.
    if (node != mFocusedNode.get())
        mFocusedNode.reset(node);
}

unsigned int MenuTag::getSupportedTypes(const QString &name)
{
    if (name == kFocusedNode || name == kLabel)
        return VARIANT_TYPE_NODE;
    if (name == kVisible || name == kEnabled)
        return VARIANT_TYPE_STRING;
    return UITag::getSupportedTypes(name);
}

variant MenuTag::getNativeProperty(const QString &name)
{
    if (name == kFocusedNode)
        return mFocusedNode ? variant(mFocusedNode.get()) : VARIANT_NULL;
    if (name == kLabel)
        return variant(getAttribute(kLabel, true));
    return UITag::getNativeProperty(name);
}

bool MenuTag::setNativeProperty(const QString &name, const variant &value)
{
    if (name == kLabel) {
        // A label is often a node of a data source: its text form is stored.
        if (value.type() != VARIANT_TYPE_NODE)
            return false;
        setAttribute(kLabel, value.toString());
        return true;
    }
    return UITag::setNativeProperty(name, value);
}

MenuDataEntry::MenuDataEntry(Tag *holder)
{
    setName(kMenuItem);
    mParent = holder;
}

MenuDataEntry::~MenuDataEntry()
{
    // The holder never listed it, and it was never entered in a view's id map.
    mParent = nullptr;
    mFlags |= kFlagDisposed;
}

bool MenuDataEntry::executeHandler(const QString &event, bool defer)
{
    return mParent ? mParent->executeHandler(event, defer) : false;
}
