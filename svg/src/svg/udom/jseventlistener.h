/* JsEventListener: a script function as an engine event listener.
 *
 * Made around the listener object that JsEngine::addScriptToContext answers
 * for a handler (or a function a script registers). Two script listeners are
 * equal when they hold the same script value, so a script that registers the
 * same function twice keeps one registration and can remove it through a new
 * listener around that function. */
#ifndef SVG_UDOM_JSEVENTLISTENER_H
#define SVG_UDOM_JSEVENTLISTENER_H

#include "svg/namespaces/core/events/eventlistener.h"

namespace KJS {
class Interpreter;
class JSValue;
} // namespace KJS

class JsEventListener : public TIRN::XML::EventListener {
public:
    JsEventListener(KJS::Interpreter *interpreter, KJS::JSValue *value);
    ~JsEventListener() override;

    /* Calls the value's handleEvent, or the value itself when it is a
     * function, with the script object of the event. Until the script
     * bindings are built there is no interpreter to call into. */
    void handleEvent(TIRN::MMS::Event *event) override;
    bool equals(TIRN::XML::EventListener *other) override;
    int getType() override { return SCRIPT_LISTENER; }

    KJS::Interpreter *mInterpreter; /* the document engine's, not owned */
    KJS::JSValue *mValue;
};

#endif
