#include "ui/tags/tabtag.h"

TabTag::TabTag() = default;

TabTag::~TabTag() = default;

Tag *TabTag::createTag()
{
    return new TabTag;
}

SVGWidget *TabTag::getWidget()
{
    // A child's widget set-up runs scripts of its own: walk a copy of the list.
    const QList<Tag *> children = getChildren();
    for (Tag *child : children) {
        if (!(child->getFlags() & kFlagVisible))
            continue;
        if (auto *visible = dynamic_cast<UITag *>(child)) {
            if (SVGWidget *widget = visible->getWidget())
                return widget;
        }
    }
    return nullptr;
}
