#include "zscript/jsnode_kjs.h"

#include "core/logmgr.h"
#include "core/node.h"
#include "zscript/nodemethods_kjs.h"
#include "zscript/valueconversion_kjs.h"

#include <kjs/ExecState.h>
#include <kjs/collector.h>
#include <kjs/interpreter.h>

#include <climits>
#include <vector>

namespace {

const KJS::Identifier &invalidateWrapperName()
{
    static const KJS::Identifier name("invalidateWrapper");
    return name;
}

const KJS::Identifier &equalsName()
{
    static const KJS::Identifier name("equals");
    return name;
}

// Every wrapper that exists, each knowing its index, so that one is added and
// removed in constant time. Never destroyed: the collector may destroy wrappers
// during the process's exit, after every static has gone.
std::vector<JSNode *> &allWrappers()
{
    static auto *const wrappers = new std::vector<JSNode *>;
    return *wrappers;
}

// Invalid, null or either of the two reserved low bits: the node has no value
// of its own for the name.
constexpr unsigned int kNoValueTypes = VARIANT_TYPE_INVALID | VARIANT_TYPE_NULL | 4 | 8;

} // namespace

// Wrappers are made for every node that scripts see: keep them to one collector cell.
static_assert(sizeof(JSNode) <= KJS::CELL_SIZE, "a node wrapper outgrows a collector cell");

const KJS::ClassInfo JSNode::info = {"Node", nullptr, nullptr, nullptr};

JSNode::JSNode(Node *node, KJS::Interpreter *interpreter)
    : mNode(node), mInterpreter(interpreter), mRegistryIndex(int(allWrappers().size()))
{
    allWrappers().push_back(this);
    if (mNode) {
        mNode->ref();
        mNode->setPrivate(this);
    }
}

JSNode::~JSNode()
{
    std::vector<JSNode *> &wrappers = allWrappers();
    JSNode *last = wrappers.back();
    wrappers[size_t(mRegistryIndex)] = last;
    last->mRegistryIndex = mRegistryIndex;
    wrappers.pop_back();
    releaseNode();
}

void JSNode::releaseNode()
{
    Node *node = mNode;
    if (!node)
        return;
    mNode = nullptr;
    // After invalidateWrapper the node may have a newer wrapper: leave that one be.
    if (node->getPrivate() == this)
        node->setPrivate(nullptr);
    node->deref();
}

void JSNode::releaseNodesOf(KJS::Interpreter *interpreter)
{
    // Releasing a node runs native code, which may collect garbage (destroying
    // wrappers and moving others to lower places) or make new wrappers: go over
    // the list again until a whole pass has nothing left to release.
    std::vector<JSNode *> &wrappers = allWrappers();
    bool released;
    do {
        released = false;
        for (size_t i = 0; i < wrappers.size(); ++i) {
            JSNode *wrapper = wrappers[i];
            if (!interpreter || wrapper->mInterpreter != interpreter)
                continue;
            wrapper->mInterpreter = nullptr;
            wrapper->releaseNode();
            released = true;
        }
    } while (released);
}

KJS::JSValue *JSNode::nodeMember(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (name == exec->propertyNames().length)
        return KJS::jsNumber(getLength(exec));
    if (name == invalidateWrapperName())
        return new InvalidateWrapperMethod(mNode);
    if (name == equalsName())
        return new EqualsMethod(mNode);

    const QString nativeName = identifierText(name);
    if (mNode->getSupportedTypes(nativeName) == VARIANT_TYPE_METHOD)
        return new NodeMethod(mNode, nativeName);
    const variant value = mNode->getScriptProperty(nativeName);
    if (value.type() & kNoValueTypes)
        return nullptr;
    return variant2Value(exec, value);
}

bool JSNode::getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name,
                                KJS::PropertySlot &slot)
{
    if (!mNode) {
        VLOG_ERROR(QStringLiteral("Get property: JSNode has no native peer"));
        slot.setUndefined(this);
        return true;
    }
    if (KJS::JSValue *value = nodeMember(exec, name)) {
        slot.setValue(this, value);
        return true;
    }
    return KJS::JSObject::getOwnPropertySlot(exec, name, slot);
}

bool JSNode::getOwnPropertySlot(KJS::ExecState *exec, unsigned index, KJS::PropertySlot &slot)
{
    if (!mNode) {
        VLOG_ERROR(QStringLiteral("Get property: JSNode has no native peer"));
        slot.setUndefined(this);
        return true;
    }
    const variant child = index <= unsigned(INT_MAX) ? mNode->getChild(int(index)) : VARIANT_INVALID;
    slot.setValue(this, variant2Value(exec, child));
    return true;
}

void JSNode::put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value,
                 int attributes)
{
    if (!mNode) {
        VLOG_ERROR(QStringLiteral("Set property: JSNode has no native peer"));
        return;
    }
    const QString nativeName = identifierText(name);
    if (propIsSupported(predictVariantType(value), mNode, nativeName)) {
        mNode->setNativeProperty(nativeName, Value2variant(exec, value));
        return;
    }
    KJS::JSObject::put(exec, name, value, attributes);
}

void JSNode::put(KJS::ExecState *exec, unsigned index, KJS::JSValue *value, int)
{
    if (!mNode) {
        VLOG_ERROR(QStringLiteral("Set property: JSNode has no native peer"));
        return;
    }
    if (index <= unsigned(INT_MAX))
        mNode->setChild(int(index), Value2variant(exec, value));
}

KJS::JSValue *JSNode::defaultValue(KJS::ExecState *, KJS::JSType) const
{
    return KJS::jsString(toUString(variant(mNode).toString()));
}

int JSNode::getLength(KJS::ExecState *) const
{
    return mNode ? mNode->getChildCount() : 0;
}
