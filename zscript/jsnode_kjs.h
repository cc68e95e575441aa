#pragma once
// The script object of one native node.
//
// Every property read, property write, indexed access and method call that a
// script makes on a node becomes a Node call:
//   read  n.x      "length", "invalidateWrapper" and "equals" first (they hide
//                  native members of those names); then a method (mask exactly
//                  512) gives a new function object bound to the node; then a
//                  property as the node answers scripts (getScriptProperty)
//                  that is neither invalid nor null; else what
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
//
// When an interpreter goes, every wrapper made for it lets go of its node
// (releaseNodesOf): a node that native code still holds would otherwise keep
// its wrapper protected, and with it every function stored on the wrapper and,
// through their scopes, the whole global object, for the rest of the process.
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
    // The interpreter the wrapper was made for; null for a wrapper made without
    // one and once that interpreter has released its wrappers.
    KJS::Interpreter *interpreter() const { return mInterpreter; }

    // Every wrapper made for the interpreter gives up its peer role and its node
    // reference (which may delete the node) and forgets the interpreter; such a
    // wrapper then answers like a wrapper without a node. Called under the
    // interpreter lock before the interpreter is destroyed.
    static void releaseNodesOf(KJS::Interpreter *interpreter);

protected:
    // The value of a name that the node answers itself (special names, methods,
    // properties that are neither invalid nor null); null when the name is left
    // to what scripts stored on the wrapper. A subclass may answer some names
    // before handing the rest to this.
    virtual KJS::JSValue *nodeMember(KJS::ExecState *exec, const KJS::Identifier &name);

private:
    // Gives up the peer role (only while it has it) and the node reference.
    void releaseNode();

    Node *mNode;
    KJS::Interpreter *mInterpreter;
    int mRegistryIndex; // this wrapper's place among all wrappers that exist
};
