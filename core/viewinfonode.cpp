#include "core/viewinfonode.h"

namespace {

// Plain Latin-1 names, built at compile time.
template <int N>
constexpr QLatin1String latin1(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

constexpr QLatin1String kAddListener = latin1("addListener");
constexpr QLatin1String kRemoveListener = latin1("removeListener");

} // namespace

const QString &ViewInfoNode::updatedEventName()
{
    static const QString name = QStringLiteral("VIEW_INFO_UPDATED");
    return name;
}

ViewInfoNode::ViewInfoNode() : MemNode(QStringLiteral(""))
{
}

ViewInfoNode::~ViewInfoNode() = default;

unsigned int ViewInfoNode::getSupportedTypes(const QString &name)
{
    if (name == kAddListener || name == kRemoveListener)
        return VARIANT_TYPE_METHOD;
    return MemNode::getSupportedTypes(name);
}

variant ViewInfoNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == kAddListener)
        return addListener(argc, argv);
    if (name == kRemoveListener)
        return removeListener(argc, argv);
    return MemNode::callNative(name, argc, argv);
}

bool ViewInfoNode::setNativeProperty(const QString &name, const variant &value)
{
    MemNode::setNativeProperty(name, value);
    // text() is the value of a string and a null string for every other type.
    variant arguments[] = {variant(updatedEventName()), variant(name), variant(value.text())};
    callListeners(3, arguments);
    return true;
}
