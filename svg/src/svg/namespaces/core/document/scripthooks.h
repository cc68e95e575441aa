/* ScriptHooks: the calls a document makes into its script engine and its
 * script objects.
 *
 * The engine alone has none (document/scripthooks.cpp): its documents run no
 * script. A program that links the script bindings starts with theirs
 * (ScriptHooks::bindings, built with JsEngine in udom/jsengine.cpp and
 * installed before main by udom/installbindings.cpp, above every folder of
 * the engine: the document knows the bindings only by these calls). A test
 * installs its own to watch which scripts and handlers a document runs
 * without an interpreter, and restores the bindings afterwards. */
#ifndef SVG_CORE_DOCUMENT_SCRIPTHOOKS_H
#define SVG_CORE_DOCUMENT_SCRIPTHOOKS_H

#include <stdint.h>

namespace KJS {
class JSValue;
}

struct JsEngine;

namespace TIRN {
namespace XML {

class EventListener;
struct XMLElement;

/* The error record of a script that failed (addScript); the caller frees
 * both texts (malloc'd). */
struct JsErrorInfo_ {
    char *message;
    uint32_t line;
    char *sourceName;
};

} // namespace XML

namespace MMS {

struct Document;

struct ScriptHooks {
    /* The engine of document with the host's script words it carries (the
     * custom-event factory, the data-model read and test), or null when
     * memory runs out. */
    JsEngine *(*create)(Document *document);
    int (*addScript)(JsEngine *engine, const uint16_t *text, int length, unsigned char handler, const char *name,
                     KJS::JSValue **result, XML::JsErrorInfo_ *error);
    void (*destroy)(JsEngine *engine);
    /* Keeps the engine's interrupt check armed across the scripts of one tick
     * (hold 1) and lets it go (hold 0); the scripts' own checks nest in it
     * instead of arming the alarm each. May be null. */
    void (*holdInterruptCheck)(JsEngine *engine, int hold);
    /* A handler's script came back as function in engine: the listener that
     * calls it (new, owned by the handler; null when memory runs out). */
    XML::EventListener *(*listener)(JsEngine *engine, KJS::JSValue *function);
    /* An element with a script object (XMLElement::wrapper) goes: the
     * object, which may outlive it, only loses it. */
    void (*detachWrapper)(XML::XMLElement *element);

    /* The hooks in use (none in the engine alone), and the bindings' own. */
    static ScriptHooks active;
    static const ScriptHooks bindings;
};

/* Holds an engine's interrupt check for a scope: the scripts a tick runs
 * (timers, animation events) nest in it. Nothing without an engine or hook. */
class ScriptTick {
public:
    explicit ScriptTick(JsEngine *engine) : mEngine(ScriptHooks::active.holdInterruptCheck ? engine : nullptr)
    {
        if (mEngine)
            ScriptHooks::active.holdInterruptCheck(mEngine, 1);
    }
    ~ScriptTick()
    {
        if (mEngine)
            ScriptHooks::active.holdInterruptCheck(mEngine, 0);
    }
    ScriptTick(const ScriptTick &) = delete;
    ScriptTick &operator=(const ScriptTick &) = delete;

private:
    JsEngine *mEngine;
};

} // namespace MMS
} // namespace TIRN

#endif
