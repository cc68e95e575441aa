#include "datasources/statusbar/apppropertiesnode.h"

unsigned int AppPropertiesNode::getSupportedTypes(const QString &name)
{
    return name == QLatin1String("status") ? unsigned(VARIANT_TYPE_INT) : unsigned(VARIANT_TYPE_INVALID);
}

bool AppPropertiesNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant AppPropertiesNode::callNative(const QString &, int, variant *)
{
    return VARIANT_NULL;
}

QString AppPropertiesNode::getName()
{
    return QStringLiteral("AppPropertiesNode");
}

int AppPropertiesNode::getChildCount()
{
    return 0;
}

variant AppPropertiesNode::getChild(int)
{
    return VARIANT_NULL;
}

bool AppPropertiesNode::isLeaf()
{
    return true;
}

QString AppPropertiesNode::getType()
{
    return QString();
}
