#include "player/css/ruleset.h"

bool Ruleset::addDeclaration(const QByteArray &name, const QByteArray &value)
{
    if (mProperties.contains(name))
        return false;
    mProperties.insert(name, value);
    return true;
}

QByteArray Ruleset::value(const QByteArray &name) const
{
    return mProperties.value(name);
}
