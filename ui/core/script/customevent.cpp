#include "ui/core/script/customevent.h"

CustomEvent::~CustomEvent() = default;

unsigned int CustomEvent::getSupportedTypes(const QString &)
{
    return VARIANT_TYPE_INVALID;
}

variant CustomEvent::getNativeProperty(const QString &)
{
    return VARIANT_NULL;
}

bool CustomEvent::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant CustomEvent::callNative(const QString &, int, variant *)
{
    return VARIANT_NULL;
}

QString CustomEvent::getName()
{
    return QString();
}

int CustomEvent::getChildCount()
{
    return 0;
}

variant CustomEvent::getChild(int)
{
    return VARIANT_NULL;
}
