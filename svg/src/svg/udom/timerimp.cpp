#include "svg/udom/timerimp.h"

#include "svg/udom/bindingclasses.h"
#include "svg/udom/domexception.h"
#include "svg/udom/jseventlistener.h"
#include "svg/udom/jsengine.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/svgtypes.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/timers/timer.h"

#include <kjs/list.h>

using namespace UDom;
using TIRN::MMS::Event;
using TIRN::MMS::Timer;

TimerImp *TimerImp::wrap(Timer *timer)
{
    if (!timer)
        return nullptr;
    TimerImp *imp = new TimerImp(timer);
    /* A timer keeps its document as the document's node. */
    auto *document = static_cast<TIRN::MMS::Document *>(timer->mDocument);
    JsEngine *engine = document ? document->scriptEngine : nullptr;
    if (engine)
        imp->join(engine->mWrappers);
    return imp;
}

const KJS::ClassInfo *TimerImp::classInfo() const
{
    return &timerImpClassInfo;
}

KJS::JSValue *TimerImp::read(KJS::ExecState *exec, const KJS::Identifier &name)
{
    if (!mTimer)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    if (name == "delay")
        return KJS::jsNumber(mTimer->mDelay);
    if (name == "repeatInterval")
        return KJS::jsNumber(mTimer->mRepeatInterval);
    /* A number, not a boolean. */
    if (name == "running")
        return KJS::jsNumber(mTimer->mRunning ? 1 : 0);
    if (KJS::JSObject *method = findMethod(name, TimerImp_start_id, TimerImp_timer_removeEventListenerNS_id))
        return method;
    return reportErrorAndReturn(SVG_NOT_SUPPORTED_ERR, exec);
}

void TimerImp::put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int)
{
    if (!mTimer) {
        reportError(SVG_INVALID_ACCESS_ERR, exec);
        return;
    }
    if (!KJS::JSValue::isNumber(value) || (name != "delay" && name != "repeatInterval")) {
        reportError(SVG_NOT_SUPPORTED_ERR, exec);
        return;
    }
    const uint32_t ms = KJS::JSValue::toUInt32(value, exec);
    if (name == "delay")
        mTimer->mDelay = ms;
    else
        mTimer->mRepeatInterval = ms;
}

namespace {

/* The receiver's timer when it is a timer object with one, else null. */
Timer *timerOf(KJS::JSObject *thisObject)
{
    TimerImp *imp = receiverOf<TimerImp>(thisObject, timerImpClassInfo);
    return imp ? imp->timer() : nullptr;
}

/* add/removeEventListenerNS: four arguments of the right types; the type
 * and useCapture say nothing, the listener always goes with the timer code.
 * The timer owns what it keeps; a removal's temporary listener is ours. */
KJS::JSValue *timerListenerCall(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &args, bool add)
{
    Timer *timer = timerOf(thisObject);
    if (!timer || args.size() != 4 || !(KJS::JSValue::isString(args[0]) || KJS::JSValue::isNull(args[0])) ||
        !KJS::JSValue::isString(args[1]) || !KJS::JSValue::isObject(args[2]) || !KJS::JSValue::isBoolean(args[3]))
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    JsEventListener *listener = new JsEventListener(exec->dynamicInterpreter(), args[2]);
    if (add) {
        timer->addEventListener(Event::TIMER, listener, nullptr, 1);
    } else {
        timer->removeEventListener(Event::TIMER, listener, nullptr);
        delete listener;
    }
    return KJS::jsUndefined();
}

} // namespace

KJS::JSValue *TimerImp_start::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &)
{
    Timer *timer = timerOf(thisObject);
    if (!timer)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    timer->start();
    return KJS::jsUndefined();
}

KJS::JSValue *TimerImp_stop::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject, const KJS::List &)
{
    Timer *timer = timerOf(thisObject);
    if (!timer)
        return reportErrorAndReturn(SVG_INVALID_ACCESS_ERR, exec);
    timer->stop();
    return KJS::jsUndefined();
}

KJS::JSValue *TimerImp_timer_addEventListenerNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                                const KJS::List &args)
{
    return timerListenerCall(exec, thisObject, args, true);
}

KJS::JSValue *TimerImp_timer_removeEventListenerNS::callAsFunction(KJS::ExecState *exec, KJS::JSObject *thisObject,
                                                                   const KJS::List &args)
{
    return timerListenerCall(exec, thisObject, args, false);
}
