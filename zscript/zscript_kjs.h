#pragma once
// The binding to the KJS engine: the one interpreter of the process (held by a
// ZScriptContext) and the operations through which native code uses it.
//
// Script handles (KjsScript, passed around as void*, 0 for none) own copies of
// their 8-bit text and source URL, so callers need not keep anything alive:
//   void *script = zs.loadScript(context, text, length, "local://vesk/x.js", 0);
//   variant result;
//   zs.eval(context, script, result);      // as often as needed
//   zs.unloadScript(context, script);
//
// ZScript is also the process's ScriptPeerBridge (installed by initContext):
// nodes reach their wrappers through it, to protect them from the collector
// and to call, read and write what scripts see on them. When the context is
// destroyed, its wrappers let go of their nodes: a node that outlives it has no
// script peer any more, and native code then sees only its native members.
//
// Every operation that touches the interpreter takes the engine's interpreter
// lock for its whole use of it; script work stays on the GUI thread.
#include "core/scriptbridge.h"
#include "core/variant.h"

#include <kjs/ustring.h>

#include <QString>

class Node;
class PeriodicGC;

namespace KJS {
class Interpreter;
}

// The one interpreter and the extra collections that PERIODIC_GC asked for
// when it was made.
struct ZScriptContext
{
    KJS::Interpreter *mInterpreter = nullptr;
    bool mGcWhenUnloading = false;
    PeriodicGC *mPeriodicGC = nullptr; // owned; null without a period
};

// A loaded script: the text as Latin-1 characters, its source URL and the line
// number of its first line.
struct KjsScript
{
    KJS::UString mText;
    KJS::UString mSourceUrl;
    int mFirstLine = 0;
};

class ZScript : public ScriptPeerBridge
{
public:
    // The interpreter with its global object and globals ("println", "dm",
    // "Node"), the collections that PERIODIC_GC asks for, and this binding
    // installed as the nodes' bridge. Never null.
    ZScriptContext *initContext();
    // Final collection, the periodic collector stopped, every wrapper's node let
    // go of, the interpreter deleted, collections until nothing is left, the
    // context deleted.
    void destroyContext(ZScriptContext *context);

    // A handle over copies of the first `length` bytes of the text and of the
    // URL; nothing is parsed. 0 for a null text or a negative length.
    void *loadScript(ZScriptContext *context, const char *text, int length, const char *sourceUrl,
                     int firstLine);
    // The completion value, converted, into result (VARIANT_NULL without a
    // value); VARIANT_INVALID for an exception or a break, continue or return at
    // the top level. A null context or handle: a warning, result untouched.
    void eval(ZScriptContext *context, void *handle, variant &result);
    // loadScript then eval; the caller unloads the handle. 0, with a warning and
    // result untouched, for a null context or text or a negative length.
    void *loadAndEval(ZScriptContext *context, const char *text, int length, variant &result,
                      const char *sourceUrl, int firstLine);
    // Deletes the handle; collects when PERIODIC_GC asked for it.
    void unloadScript(ZScriptContext *context, void *handle);

    // Calls the function that the wrapper answers for the name, the wrapper as
    // receiver. VARIANT_INVALID for a null peer, a wrapper without an interpreter, a name that
    // is not callable, and a call that throws (logged to the error log).
    variant callScriptMethod(void *peer, const QString &name, int argc, variant *argv) override;
    // The name read through the wrapper: VARIANT_NULL for a null peer,
    // VARIANT_INVALID for a wrapper without an interpreter.
    variant getScriptProperty(void *peer, const QString &name) override;
    // Written through the wrapper (natively or onto the wrapper).
    void setScriptProperty(void *peer, const QString &name, const variant &value) override;
    // One protection of the wrapper against the collector, added or removed.
    void protect(void *peer) override;
    void unprotect(void *peer) override;

    // Puts the node's wrapper on the global object under the name.
    bool defineGlobalProperty(ZScriptContext *context, const char *name, Node *node);
    // Collects garbage now.
    void forceGC(ZScriptContext *context);

    // The binding that nodes use; lives as long as the process.
    static ZScript *bridge();
};

// The protections of a node's wrapper, for nodes (through ZScript's bridge).
bool jsnoderef(void *peer);
bool jsnodederef(void *peer);

// Zeroes the stack below the caller's frame, where the frames of its next calls
// will lie. The collector scans the stack conservatively: a stale copy of a
// pointer that an earlier call left there keeps its object, and all that the
// object reaches, alive.
void clearStackBelowCaller();
