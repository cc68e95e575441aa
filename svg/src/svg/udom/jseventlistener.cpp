#include "svg/udom/jseventlistener.h"

#include "svg/udom/eventimp.h"
#include "svg/udom/nativewrappers.h"
#include "svg/udom/scriptthread.h"
#include "svg/udom/scriptvalues.h"
#include "zscript/interruptibleinterpreter.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/interpreter.h>
#include <kjs/list.h>
#include <kjs/protect.h>

#include <libgen.h>
#include <stdio.h>

int JsEventListener::sLive = 0;
JsEventListener *JsEventListener::sFirstLive = nullptr;

JsEventListener::JsEventListener(KJS::Interpreter *interpreter, KJS::JSValue *value)
    : mInterpreter(interpreter), mValue(value), mPrevLive(nullptr), mNextLive(sFirstLive)
{
    ++sLive;
    UDOM_ASSERT_SCRIPT_THREAD();
    if (sFirstLive)
        sFirstLive->mPrevLive = this;
    sFirstLive = this;
    if (mValue) {
        KJS::JSLock lock;
        KJS::gcProtect(mValue);
    }
}

JsEventListener::~JsEventListener()
{
    /* Only the collector's count: the interpreter may already be gone. */
    UDOM_ASSERT_SCRIPT_THREAD();
    --sLive;
    if (mPrevLive)
        mPrevLive->mNextLive = mNextLive;
    else
        sFirstLive = mNextLive;
    if (mNextLive)
        mNextLive->mPrevLive = mPrevLive;
    if (mValue) {
        KJS::JSLock lock;
        KJS::gcUnprotect(mValue);
    }
}

void JsEventListener::forgetInterpreter(KJS::Interpreter *interpreter)
{
    if (!interpreter)
        return;
    UDOM_ASSERT_SCRIPT_THREAD();
    KJS::JSLock lock;
    for (JsEventListener *listener = sFirstLive; listener; listener = listener->mNextLive) {
        if (listener->mInterpreter != interpreter)
            continue;
        /* The value's scope reaches the interpreter's global object: kept
         * protected, it would keep the whole script world of a gone document. */
        if (listener->mValue)
            KJS::gcUnprotect(listener->mValue);
        listener->mValue = nullptr;
        listener->mInterpreter = nullptr;
    }
}

void JsEventListener::handleEvent(TIRN::MMS::Event *event)
{
    if (!mInterpreter || !mValue)
        return;
    UDOM_ASSERT_SCRIPT_THREAD();
    KJS::JSLock lock;
    /* A skin's handler past its document's budgets is given up (or, once the
     * memory budget is spent, not begun) with a script error; dispatch goes on. */
    auto *budgeted = dynamic_cast<InterruptibleInterpreter *>(mInterpreter);
    bool firstRefusal = false;
    if (budgeted && budgeted->memoryBudgetSpent(&firstRefusal)) {
        if (firstRefusal)
            printf("Script Error [handler]: %s\n", InterruptibleInterpreter::kNotRunPastMemoryBudget);
        return;
    }
    /* A listener that never returns is given up when an interruption is
     * requested; dispatch goes on. */
    InterruptCheck check(mInterpreter);
    KJS::ExecState *exec = mInterpreter->globalExec();
    KJS::JSObject *object = KJS::JSValue::toObject(mValue, exec);
    if (!object || exec->hadException()) {
        exec->clearException();
        return;
    }
    KJS::JSValue *handle = object->get(exec, KJS::Identifier("handleEvent"));
    if (KJS::JSValue::isObject(handle) && KJS::JSValue::getObject(handle)->implementsCall())
        callEventHandler(exec, object, KJS::JSValue::getObject(handle), event);
    else if (object->implementsCall())
        callEventHandler(exec, mInterpreter->globalObject(), object, event);
    exec->clearException();
    if (budgeted && check.interrupted() && budgeted->budgetExceeded())
        printf("Script Error [handler]: %s\n", budgeted->budgetExceeded());
}

void JsEventListener::callEventHandler(KJS::ExecState *exec, KJS::JSObject *thisObject, KJS::JSObject *function,
                                       TIRN::MMS::Event *event)
{
    /* The record lives for this dispatch only: the event object forgets it
     * when the call returns, whatever the script kept. */
    UDom::NativeWrapperList dispatch;
    KJS::JSObject *eventObject = createEventImp(event, &dispatch);
    KJS::List args;
    args.append(eventObject ? static_cast<KJS::JSValue *>(eventObject) : KJS::jsNull());
    function->call(exec, thisObject, args);
    dispatch.release();
    if (!exec->hadException())
        return;
    KJS::JSValue *exception = exec->exception();
    exec->clearException();
    KJS::JSObject *asObject = KJS::JSValue::toObject(exception, exec);
    char *text = UDom::asciiCopy(KJS::JSValue::toString(asObject ? asObject : exception, exec));
    char file[] = __FILE__;
    fprintf(stderr, "Exception while executing event handler %s %s:%d\n", text, basename(file), __LINE__);
    delete[] text;
    exec->clearException();
}

bool JsEventListener::equals(TIRN::XML::EventListener *other)
{
    /* One whose interpreter went matches nothing: no script can name it. */
    if (!mValue || !other || other->getType() != SCRIPT_LISTENER)
        return false;
    return static_cast<JsEventListener *>(other)->mValue == mValue;
}
