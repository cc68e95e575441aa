#include "ui/tags/uitag.h"

UITag::UITag()
{
    mpMetaNode = &metaUITag();
    mFlags |= kFlagVisible;
}

UITag::~UITag() = default;

void UITag::setDirty(const char *reason)
{
    if (reason && (reason[0] == 'l' || reason[0] == 's'))
        mDirty = true;
    for (Tag *child : std::as_const(mChildren)) {
        if (child->getFlags() & kFlagVisible)
            child->setDirty(reason);
    }
}

MetaBase::MetaNode &UITag::metaUITag()
{
    static MetaBase::MetaNode table;
    return table;
}

UITag *UITag::getChildAt(int index) const
{
    if (index < 0)
        return nullptr;
    for (Tag *child : mChildren) {
        if (!(child->getFlags() & kFlagVisible))
            continue;
        if (index-- == 0)
            return static_cast<UITag *>(child);
    }
    return nullptr;
}
