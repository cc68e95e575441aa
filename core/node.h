#pragma once
// The base of every object that scripts can hold.
//
// A node adds to MetaBase an intrusive reference count, a name, a class id,
// indexed children, a text form, equality and an optional script peer (the
// script engine's wrapper of the node).
//
// Ownership: a node starts with a count of 0. Each holder (a node variant, a
// script wrapper, a native object that keeps the pointer) takes one reference
// with ref() and gives it back with deref(); the deref that reaches 0 deletes
// the node. Nothing deletes a node whose count never rose above 0: its creator
// deletes it or hands it to a holder. Counts are plain integers: a node is used
// by one thread at a time.
//
// Script peer: the wrapper holds one reference of its own, so a count above 1
// means something besides the wrapper holds the node. Exactly while that is so,
// the node keeps one protection on its peer against the script collector, so
// that the wrapper, with whatever scripts stored on it, survives. Protection
// goes through the installed ScriptPeerBridge.
//
// Native code reaches members with call, getProperty and setProperty, which go
// through the peer when there is one, so it sees what scripts see.
#include "core/metabase.h"
#include "core/variant.h"

#include <QString>

class Node : public MetaBase
{
public:
    Node() = default;
    ~Node() override;
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    virtual QString getName() = 0;
    // Null: only nodes that can be rebuilt from their class id (NodeMaker) have one.
    virtual QString getClassId();
    // Whether the node can travel in a message between processes.
    virtual bool isSerializable();
    virtual int getChildCount();
    // VARIANT_INVALID for an index outside the children.
    virtual variant getChild(int index);
    virtual void setChild(int index, variant value);
    // "Node %p " with the node's address (the trailing space is part of it).
    virtual QString toString();
    // Identity.
    virtual bool equals(Node *other);

    // Adds a reference; protects the peer when the count goes from 1 to 2.
    Node *ref();
    // Gives a reference back; unprotects the peer when the count goes from 2 to 1
    // and deletes the node at 0. Do not touch the node after a deref that may
    // have been its last.
    void deref();
    int getRefCount() const { return mRefCount; }

    // Replaces the script peer (null clears it), moving the node's protection from
    // the old peer to the new one as the count requires.
    void setPrivate(void *peer);
    void *getPrivate() const { return mpPrivate; }

    // What a script reads of a property and what a script's call of a native method
    // answers: the script bridge asks these where native code asks getNativeProperty
    // and callNative, which they answer by default. A node whose native answer is
    // something no script value can carry (a picture its native caller frees)
    // answers scripts without making it.
    virtual variant getScriptProperty(const QString &name);
    virtual variant callFromScript(const QString &name, int argc, variant *argv);

    // The script function of that name on the peer; VARIANT_INVALID without a peer.
    variant callScript(const QString &name, int argc, variant *argv);
    // A native method (mask exactly 512) runs natively, anything else through callScript.
    variant call(const QString &name, int argc, variant *argv);
    // Through the peer when there is one, else the native property.
    variant getProperty(const QString &name);
    void setProperty(const QString &name, const variant &value);

private:
    void *mpPrivate = nullptr; // the script peer
    int mRefCount = 0;
};

// Whether a script assignment of a value of this type to this name is stored as
// the node's native property (otherwise it stays on the script wrapper). Null
// may be assigned to any native property; methods and unknown names never take
// a value.
bool propIsSupported(VariantType type, Node *node, const QString &name);

// A diagnostic entry point; does nothing.
void dumpNodes();
