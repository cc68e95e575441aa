#include "datasources/statusbar/networkproperties.h"

QString NetworkProperties::getName()
{
    return QStringLiteral("NetworkProperties");
}

variant NetworkProperties::getChild(int)
{
    return VARIANT_NULL;
}

bool NetworkProperties::isLeaf()
{
    return true;
}

QString NetworkProperties::getType()
{
    return QString();
}
