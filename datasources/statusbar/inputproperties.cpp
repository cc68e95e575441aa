#include "datasources/statusbar/inputproperties.h"

namespace {

const QString kStatus = QStringLiteral("status");

} // namespace

QString *InputProperties::text(const QString &name)
{
    if (name == QLatin1String("newword"))
        return &mNewWord;
    if (name == QLatin1String("charset"))
        return &mCharset;
    if (name == QLatin1String("language"))
        return &mLanguage;
    return nullptr;
}

unsigned int InputProperties::getSupportedTypes(const QString &name)
{
    return text(name) ? unsigned(VARIANT_TYPE_STRING) : AppPropertiesNode::getSupportedTypes(name);
}

variant InputProperties::getNativeProperty(const QString &name)
{
    if (QString *stored = text(name))
        return variant(*stored);
    return StatusValueNode::getNativeProperty(name);
}

bool InputProperties::setNativeProperty(const QString &name, const variant &value)
{
    if (name == kStatus) {
        updateAppPropertyStatus(value.intValue());
        return true;
    }
    if (QString *stored = text(name)) {
        *stored = value.toString();
        return true;
    }
    return false;
}
