#include "ui/tags/labeltag.h"

#include "ui/tags/textproperty.h"

#include "player/document/vocabulary.h"

LabelTag::LabelTag() = default;

LabelTag::~LabelTag() = default;

Tag *LabelTag::createTag()
{
    return new LabelTag;
}

unsigned int LabelTag::getSupportedTypes(const QString &name)
{
    if (name == ATTR_LABEL)
        return kTextPropertyTypes;
    return UITag::getSupportedTypes(name);
}

bool LabelTag::setNativeProperty(const QString &name, const variant &value)
{
    if (name == ATTR_LABEL)
        return setTextProperty(this, "LabelTag", name, value);
    return UITag::setNativeProperty(name, value);
}

bool LabelTag::isFocusable()
{
    return false;
}
