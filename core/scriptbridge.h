#pragma once
// The hook through which a node reaches its script peer.
//
// A node that a script holds has a peer: the script engine's wrapper object,
// which the node keeps as an untyped pointer and never looks inside. The
// script binding lives in a library above this one, so nodes reach it through
// this interface, which the binding installs when it creates its context.
// Until one is installed, protecting does nothing and every script-side
// call, read or write answers VARIANT_INVALID (writes are dropped).
//
// Names reach the script side as Latin-1 text; the binding converts them.
#include "core/variant.h"

#include <QString>

class ScriptPeerBridge
{
public:
    virtual ~ScriptPeerBridge();

    // Adds or takes away one protection of the peer from the script collector.
    virtual void protect(void *peer) = 0;
    virtual void unprotect(void *peer) = 0;

    // Calls the script function stored under the name on the peer.
    virtual variant callScriptMethod(void *peer, const QString &name, int argc,
                                     variant *argv) = 0;
    // A property of the peer as scripts see it, and a write through the peer.
    virtual variant getScriptProperty(void *peer, const QString &name) = 0;
    virtual void setScriptProperty(void *peer, const QString &name, const variant &value) = 0;

    // Makes `bridge` the process's bridge (null restores the inert default). The
    // caller keeps ownership and uninstalls it before destroying it.
    static void install(ScriptPeerBridge *bridge);
    // The installed bridge, or the inert default; never null.
    static ScriptPeerBridge *get();
};
