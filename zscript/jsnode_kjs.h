#pragma once
// The script object of one native node.
//
// Every property read, property write, indexed access and method call that a
// script makes on a node becomes a Node call:
//   read  n.x      "length", "invalidateWrapper" and "equals" first (they hide
//                  native members of those names); then a method (mask exactly
//                  512) gives a new function object bound to the node; then a
//                  native property that is neither invalid nor null; else what
//                  scripts stored on this wrapper, else undefined
//   read  n[i]     getChild(i), converted
//   write n.x = v  setNativeProperty when the node accepts v's type for x
//                  (propIsSupported); otherwise v stays on this wrapper only
//   write n[i] = v setChild(i, v)
//   text           the node's text form
//
// A wrapper holds one reference to its node and makes itself the node's
// script peer. The node keeps its peer protected from the collector while
// anything besides the wrapper holds it; an unprotected wrapper that no script
// value reaches is collected, and its destructor drops the node's reference.
// A wrapper gives up the peer role on destruction only while it still has it:
// after "invalidateWrapper" the node may already have a newer wrapper.
#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

#include <QString>

class Node;

namespace KJS {
class Interpreter;
}

class JSNode : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    // Class "Node", no parent: an object is a node wrapper only when its class
    // information is exactly this.
    static const KJS::ClassInfo info;

    // Takes a reference to the node and becomes its peer; a null node is accepted
    // (such a wrapper answers undefined and stores nothing, with an error-log line).
    JSNode(Node *node, KJS::Interpreter *interpreter);
    ~JSNode() override;

    const KJS::ClassInfo *classInfo() const override { return &info; }

    using KJS::JSObject::getOwnPropertySlot;
    using KJS::JSObject::put;
    bool getOwnPropertySlot(KJS::ExecState *exec, const KJS::Identifier &name,
                            KJS::PropertySlot &slot) override;
    bool getOwnPropertySlot(KJS::ExecState *exec, unsigned index, KJS::PropertySlot &slot) override;
    void put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value,
             int attributes) override;
    void put(KJS::ExecState *exec, unsigned index, KJS::JSValue *value, int attributes) override;
    KJS::JSValue *defaultValue(KJS::ExecState *exec, KJS::JSType hint) const override;

    // The node's child count.
    int getLength(KJS::ExecState *exec) const;

    Node *node() const { return mNode; }
    // The interpreter the wrapper was made for; may be null.
    KJS::Interpreter *interpreter() const { return mInterpreter; }

protected:
    // The value of a name that the node answers itself (special names, methods,
    // properties that are neither invalid nor null); null when the name is left
    // to what scripts stored on the wrapper. A subclass may answer some names
    // before handing the rest to this.
    virtual KJS::JSValue *nodeMember(KJS::ExecState *exec, const KJS::Identifier &name);

private:
    Node *mNode;
    KJS::Interpreter *mInterpreter;
};
