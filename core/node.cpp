#include "core/node.h"

#include "core/scriptbridge.h"

Node::~Node() = default;

QString Node::getClassId()
{
    return QString();
}

bool Node::isSerializable()
{
    return false;
}

int Node::getChildCount()
{
    return 0;
}

variant Node::getChild(int)
{
    return VARIANT_INVALID;
}

void Node::setChild(int, variant)
{
}

QString Node::toString()
{
    return QString::asprintf("Node %p ", static_cast<void *>(this));
}

bool Node::equals(Node *other)
{
    return other == this;
}

variant Node::getScriptProperty(const QString &name)
{
    return getNativeProperty(name);
}

variant Node::callFromScript(const QString &name, int argc, variant *argv)
{
    return callNative(name, argc, argv);
}

Node *Node::ref()
{
    if (mpPrivate && mRefCount == 1)
        ScriptPeerBridge::get()->protect(mpPrivate);
    ++mRefCount;
    return this;
}

void Node::deref()
{
    --mRefCount;
    if (mpPrivate && mRefCount == 1)
        ScriptPeerBridge::get()->unprotect(mpPrivate);
    if (mRefCount == 0)
        delete this;
}

void Node::setPrivate(void *peer)
{
    // The node holds a protection on its peer exactly while the count is above 1;
    // only that protection is given back, never one that someone else holds.
    const bool protectedNow = mRefCount > 1;
    if (mpPrivate && protectedNow)
        ScriptPeerBridge::get()->unprotect(mpPrivate);
    mpPrivate = peer;
    if (mpPrivate && protectedNow)
        ScriptPeerBridge::get()->protect(mpPrivate);
}

variant Node::callScript(const QString &name, int argc, variant *argv)
{
    if (!mpPrivate)
        return VARIANT_INVALID;
    return ScriptPeerBridge::get()->callScriptMethod(mpPrivate, name, argc, argv);
}

variant Node::call(const QString &name, int argc, variant *argv)
{
    if (getSupportedTypes(name) == VARIANT_TYPE_METHOD)
        return callNative(name, argc, argv);
    return callScript(name, argc, argv);
}

variant Node::getProperty(const QString &name)
{
    if (mpPrivate)
        return ScriptPeerBridge::get()->getScriptProperty(mpPrivate, name);
    return getNativeProperty(name);
}

void Node::setProperty(const QString &name, const variant &value)
{
    if (mpPrivate)
        ScriptPeerBridge::get()->setScriptProperty(mpPrivate, name, value);
    else
        setNativeProperty(name, value);
}

bool propIsSupported(VariantType type, Node *node, const QString &name)
{
    if (!node || (type & (VARIANT_TYPE_INVALID | VARIANT_TYPE_METHOD)))
        return false;
    const unsigned int mask = node->getSupportedTypes(name);
    if (mask & (VARIANT_TYPE_INVALID | VARIANT_TYPE_METHOD))
        return false;
    if (type == VARIANT_TYPE_NULL)
        return true;
    return (type & mask) != 0;
}

void dumpNodes()
{
}
