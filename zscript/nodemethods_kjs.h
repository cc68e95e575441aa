#pragma once
// Function objects that stand for the methods of a node.
//
// Reading a method of a node wrapper makes a new one of these, bound to the
// node it was read from: calling it later, with whatever receiver, calls the
// method on that node. Each holds one reference to its node until the
// collector destroys it. Their text is "[Node method: " + name + "]".
//
//   NodeMethod               a native method: arguments to variants, the node's
//                            callFromScript, the answer back to a script value
//   EqualsMethod             "equals": true when its one argument is a node
//                            wrapper whose node the node's equals() accepts
//   InvalidateWrapperMethod  "invalidateWrapper": the node forgets its wrapper,
//                            so the next conversion of the node makes a new one
#include "core/variant.h"

#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

#include <QString>

class Node;

// A callable object bound to one node under a method name.
class BoundNodeFunction : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    BoundNodeFunction(Node *node, const QString &name);
    ~BoundNodeFunction() override;

    bool isFunctionType() const override { return true; }
    bool implementsCall() const override { return true; }
    // "[Node method: " + name + "]", whatever the hint.
    KJS::JSValue *defaultValue(KJS::ExecState *exec, KJS::JSType hint) const override;

protected:
    Node *node() const { return mNode; }
    const QString &name() const { return mName; }

private:
    // A plain pointer holding one reference, not a variant: the object must fit
    // the collector's 64-byte cell, or every method read takes the slow path of
    // oversize cells.
    Node *mNode;
    QString mName;
};

class NodeMethod : public BoundNodeFunction
{
public:
    NodeMethod(Node *node, const QString &name) : BoundNodeFunction(node, name) {}
    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                 const KJS::List &args) override;
};

class EqualsMethod : public BoundNodeFunction
{
public:
    explicit EqualsMethod(Node *node);
    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                 const KJS::List &args) override;
};

class InvalidateWrapperMethod : public BoundNodeFunction
{
public:
    explicit InvalidateWrapperMethod(Node *node);
    KJS::JSValue *callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                 const KJS::List &args) override;
};
