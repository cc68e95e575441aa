#include "zscript/nodemethods_kjs.h"

#include "core/node.h"
#include "zscript/valueconversion_kjs.h"

#include <kjs/collector.h>
#include <kjs/list.h>

#include <QVarLengthArray>

// One is made for every method read: it must take the collector's fast path.
static_assert(sizeof(NodeMethod) <= KJS::CELL_SIZE, "a method object outgrows a collector cell");

BoundNodeFunction::BoundNodeFunction(Node *node, const QString &name)
    : mNode(node), mName(name)
{
    if (mNode)
        mNode->ref();
}

BoundNodeFunction::~BoundNodeFunction()
{
    if (mNode)
        mNode->deref();
}

KJS::JSValue *BoundNodeFunction::defaultValue(KJS::ExecState *, KJS::JSType) const
{
    return KJS::jsString(toUString(QStringLiteral("[Node method: ") + mName + QLatin1Char(']')));
}

KJS::JSValue *NodeMethod::callAsFunction(KJS::ExecState *exec, KJS::JSObject *,
                                         const KJS::List &args)
{
    Node *target = node();
    if (!target)
        return KJS::jsNull();
    // On the stack for the usual argument counts.
    QVarLengthArray<variant, 8> argv(args.size());
    for (int i = 0; i < args.size(); ++i)
        argv[i] = Value2variant(exec, args.at(i));
    return variant2Value(exec, target->callFromScript(name(), argv.size(), argv.data()));
}

EqualsMethod::EqualsMethod(Node *node) : BoundNodeFunction(node, QStringLiteral("equals"))
{
}

KJS::JSValue *EqualsMethod::callAsFunction(KJS::ExecState *exec, KJS::JSObject *,
                                           const KJS::List &args)
{
    if (args.size() != 1 || !node())
        return KJS::jsBoolean(false);
    const variant other = Value2variant(exec, args.at(0));
    Node *otherNode = other.nodeValue();
    return KJS::jsBoolean(otherNode && node()->equals(otherNode));
}

InvalidateWrapperMethod::InvalidateWrapperMethod(Node *node)
    : BoundNodeFunction(node, QStringLiteral("invalidateWrapper"))
{
}

KJS::JSValue *InvalidateWrapperMethod::callAsFunction(KJS::ExecState *, KJS::JSObject *,
                                                      const KJS::List &)
{
    if (Node *target = node())
        target->setPrivate(nullptr);
    return KJS::jsUndefined();
}
