#include "ui/tags/listtagbase.h"

#include "ui/tags/models/listbasedm.h"

#include "player/document/vocabulary.h"

#include "core/node.h"

ListTagBase::ListTagBase(const QString &itemTagName) : mItemTagName(itemTagName)
{
}

ListTagBase::~ListTagBase()
{
    mChildList.clear();
}

unsigned int ListTagBase::getSupportedTypes(const QString &name)
{
    if (name == ATTR_FOCUSEDINDEX)
        return VARIANT_TYPE_INT;
    // Any value: a string focuses the item of that id and any other value the item
    // without one, which a node-only mask would keep from the tag.
    if (name == ATTR_FOCUSED_ITEM)
        return kAnyScriptValueTypes;
    return MetaBase::getSupportedTypes(name);
}

variant ListTagBase::getNativeProperty(const QString &name)
{
    SVGDataModel *model = getDataModel();
    if (model && name == ATTR_FOCUSEDINDEX)
        return variant(static_cast<int>(static_cast<long>(model->focusedItem())));
    if (model && name == ATTR_FOCUSED_ITEM) {
        const unsigned long index = model->focusedItem();
        if (index < static_cast<unsigned long>(mChildList.size()))
            return mChildList.at(int(index))->getNodeV();
        return VARIANT_NULL;
    }
    return UITag::getNativeProperty(name);
}

bool ListTagBase::setNativeProperty(const QString &name, const variant &value)
{
    if (name != ATTR_FOCUSED_ITEM)
        return UITag::setNativeProperty(name, value);
    QString id(QLatin1String(""));
    if (Node *node = value.nodeValue())
        id = node->getName();
    else if (value.type() == VARIANT_TYPE_STRING)
        id = value.text();
    setFocused(id);
    return true;
}

void ListTagBase::prepareToRunLocal()
{
    buildChildList();
    getWidget();
}

void ListTagBase::prepareChildren()
{
    UITag::prepareChildren();
    const variant focused = getAttributeV(ATTR_FOCUSED_ITEM, true);
    if (Node *node = focused.nodeValue())
        setFocused(node->getName());
}

void ListTagBase::refreshTag()
{
    UITag::refreshTag();
    buildChildList();
}

SVGDataModel *ListTagBase::createModel()
{
    return new ListBaseDM(this);
}

void ListTagBase::buildChildList()
{
    mChildList.clear();
    for (Tag *child : std::as_const(mChildren)) {
        if (!(child->getFlags() & kFlagVisible))
            continue;
        const QString &name = child->getName();
        if (name == TAG_MENU || name == TAG_MENUITEM)
            continue;
        if (!mItemTagName.isEmpty() && name != mItemTagName)
            continue;
        mChildList.append(static_cast<UITag *>(child));
    }
}

void ListTagBase::setFocused(const QString &id)
{
    SVGDataModel *model = getDataModel();
    if (!model)
        return;
    for (int i = 0; i < mChildList.size(); ++i) {
        if (mChildList.at(i)->getAttribute(ATTR_ID, true) == id) {
            model->focus(static_cast<unsigned long>(i));
            return;
        }
    }
}
