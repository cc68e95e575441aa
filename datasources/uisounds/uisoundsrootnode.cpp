#include "datasources/uisounds/uisoundsrootnode.h"

#include "platformrecord.h"

namespace {

const QString kPlay = QStringLiteral("play");

} // namespace

UISoundsRootNode::UISoundsRootNode() : MemNode(QStringLiteral("uisounds")) {}

unsigned int UISoundsRootNode::getSupportedTypes(const QString &name)
{
    return name == kPlay ? unsigned(VARIANT_TYPE_METHOD) : MemNode::getSupportedTypes(name);
}

variant UISoundsRootNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name != kPlay)
        return MemNode::callNative(name, argc, argv);
    if (argc != 1 || !argv || argv[0].type() != VARIANT_TYPE_STRING)
        return VARIANT_INVALID;
    platformRecord("UTIL_UI_Sound_Player::play " + argv[0].text().toUtf8());
    return VARIANT_NULL;
}
