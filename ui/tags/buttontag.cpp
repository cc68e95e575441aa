#include "ui/tags/buttontag.h"

#include "ui/core/widgets/button/buttonwidget.h"
#include "ui/tags/models/buttondm.h"
#include "ui/tags/textproperty.h"

#include "player/document/vocabulary.h"

ButtonTag::ButtonTag() = default;

ButtonTag::~ButtonTag() = default;

Tag *ButtonTag::createTag()
{
    return new ButtonTag;
}

namespace {

bool isButtonText(const QString &name)
{
    return name == ATTR_LABEL || name == ATTR_ICON || name == ATTR_VISIBILITY;
}

} // namespace

unsigned int ButtonTag::getSupportedTypes(const QString &name)
{
    if (isButtonText(name))
        return kTextPropertyTypes;
    if (name == ATTR_ID)
        return VARIANT_TYPE_STRING;
    return UITag::getSupportedTypes(name);
}

bool ButtonTag::setNativeProperty(const QString &name, const variant &value)
{
    if (isButtonText(name))
        return setTextProperty(this, "ButtonTag", name, value);
    return UITag::setNativeProperty(name, value);
}

void ButtonTag::prepareToRunLocal()
{
    getWidget();
}

SVGWidget *ButtonTag::makeWidget(const char *file)
{
    return new ButtonWidget(file);
}

SVGDataModel *ButtonTag::createModel()
{
    return new ButtonDM(this);
}
