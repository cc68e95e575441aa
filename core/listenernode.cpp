#include "core/listenernode.h"

ListenerNode::ListenerNode(const QString &callbackName)
    : MemNode(QStringLiteral("")), mCallbackName(callbackName)
{
}

ListenerNode::~ListenerNode() = default;

unsigned int ListenerNode::getSupportedTypes(const QString &name)
{
    if (name == mCallbackName)
        return VARIANT_TYPE_METHOD;
    return MemNode::getSupportedTypes(name);
}

variant ListenerNode::callNative(const QString &name, int argc, variant *argv)
{
    if (name == mCallbackName)
        return handle(argc, argv);
    return MemNode::callNative(name, argc, argv);
}
