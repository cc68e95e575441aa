/* JsEventListener: a script function as an engine event listener.
 *
 * Made around the listener object that JsEngine::addScriptToContext answers
 * for a handler (or a function a script registers). Two script listeners are
 * equal when they hold the same script value, so a script that registers the
 * same function twice keeps one registration and can remove it through a new
 * listener around that function.
 *
 * A listener may sit on an element or a timer of another document than its
 * script's (a script can reach them through a node that documents share under
 * "dm"), so it can outlive its interpreter. The engine therefore makes every
 * listener of its interpreter forget it before it goes: such a listener lets
 * go of its value and hears nothing from then on, and whoever holds it still
 * deletes it. */
#ifndef SVG_UDOM_JSEVENTLISTENER_H
#define SVG_UDOM_JSEVENTLISTENER_H

#include "svg/namespaces/core/events/eventlistener.h"

namespace KJS {
class ExecState;
class Interpreter;
class JSObject;
class JSValue;
} // namespace KJS

class JsEventListener : public TIRN::XML::EventListener {
public:
    JsEventListener(KJS::Interpreter *interpreter, KJS::JSValue *value);
    ~JsEventListener() override;

    /* The value is protected from the collector while the listener lives. */
    /* Calls the value's handleEvent with the value as this, or else the
     * value itself, when it is a function, with the global object as this;
     * the argument is the script object of the event. An exception is
     * printed and cleared: a listener never fails. */
    void handleEvent(TIRN::MMS::Event *event) override;
    void callEventHandler(KJS::ExecState *exec, KJS::JSObject *thisObject, KJS::JSObject *function,
                          TIRN::MMS::Event *event);
    bool equals(TIRN::XML::EventListener *other) override;
    int getType() override { return SCRIPT_LISTENER; }

    /* Script listeners alive in the process: who owns them (timers,
     * elements) must delete every one it let go. */
    static int liveCount() { return sLive; }

    /* Every listener made for interpreter lets go of its value and forgets
     * the interpreter. Called by the engine under the interpreter lock before
     * the interpreter goes. */
    static void forgetInterpreter(KJS::Interpreter *interpreter);

    KJS::Interpreter *mInterpreter; /* the document engine's, not owned; null once it went */
    KJS::JSValue *mValue;           /* null once the interpreter went */

private:
    static int sLive;
    /* Every listener alive, so that an engine finds the ones made for it. */
    static JsEventListener *sFirstLive;
    JsEventListener *mPrevLive;
    JsEventListener *mNextLive;
};

#endif
