#include "zscript/zscript_kjs.h"

#include "core/logmgr.h"
#include "core/node.h"
#include "zscript/global_kjs.h"
#include "zscript/interruptibleinterpreter.h"
#include "zscript/jsnode_kjs.h"
#include "zscript/jsnodeclass_kjs.h"
#include "zscript/periodicgc.h"
#include "zscript/printlnmethod.h"
#include "zscript/scriptinterrupt.h"
#include "zscript/valueconversion_kjs.h"

#include <kjs/completion.h>
#include <kjs/interpreter.h>
#include <kjs/JSLock.h>
#include <kjs/list.h>
#include <kjs/protect.h>

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// The error-log entry for a script given up at an interruption's request.
void logInterrupted(const QString &what)
{
    VLOG_ERROR(QStringLiteral("Script interrupted: an interruption was requested (the player is "
                              "stopping); ") + what + QStringLiteral(" was given up"));
}

void applyPeriodicGC(ZScriptContext *context)
{
    const PeriodicGC::Setting setting = PeriodicGC::parse(std::getenv("PERIODIC_GC"));
    if (setting.whenUnloading) {
        context->mGcWhenUnloading = true;
        std::printf("Garbage collection after unloading scripts enabled.\n");
        std::fflush(stdout);
    } else if (setting.period != 0) {
        context->mPeriodicGC = new PeriodicGC(setting.period);
    }
}

// Writes the exception that the call left on the execution state to the error
// log and clears it.
void logAndClearException(KJS::ExecState *exec, const QString &name)
{
    KJS::JSValue *exception = exec->exception();
    // Cleared first: reading the exception's properties runs script code.
    exec->clearException();
    QString url = QStringLiteral("undefined");
    unsigned int line = 0;
    if (KJS::JSObject *object = KJS::JSValue::getObject(exception)) {
        url = toQString(KJS::JSValue::toString(object->get(exec, "sourceURL"), exec));
        line = KJS::JSValue::toUInt32(object->get(exec, "line"), exec);
    }
    const QString text = toQString(KJS::JSValue::toString(exception, exec));
    exec->clearException();
    VLOG_ERROR(QStringLiteral("Exception while executing method ") + name + QStringLiteral(" in file ")
               + url + QStringLiteral(" at line ") + QString::number(line)
               + QStringLiteral("\nError message: ") + text);
}

} // namespace

ZScript *ZScript::bridge()
{
    // Never destroyed: nodes held by statics are released after every other
    // static is gone, and still reach their bridge.
    static ZScript *const binding = new ZScript;
    return binding;
}

ZScriptContext *ZScript::initContext()
{
    KJS::JSLock lock;
    auto *context = new ZScriptContext;
    context->mInterpreter = new InterruptibleInterpreter(new Global);
    context->mInterpreter->ref();

    KJS::ExecState *exec = context->mInterpreter->globalExec();
    context->mInterpreter->globalObject()->put(exec, "println", new PrintlnMethod);
    initJSNodeClass(context->mInterpreter);
    ScriptPeerBridge::install(bridge());
    applyPeriodicGC(context);
    return context;
}

void ZScript::destroyContext(ZScriptContext *context)
{
    if (!context)
        return;
    KJS::JSLock lock;
    KJS::Interpreter::collect();
    delete context->mPeriodicGC;
    context->mPeriodicGC = nullptr;
    // Nodes that native code still holds keep their wrappers protected, and
    // through them the functions that scripts stored there and the global
    // object in those functions' scopes: let go of them while the interpreter
    // still exists, for the native code that releasing them may run.
    JSNode::releaseNodesOf(context->mInterpreter);
    context->mInterpreter->deref();
    // The interpreter's destructor left the global object's address in the
    // frames that the collections are about to reuse.
    clearStackBelowCaller();
    // Until nothing is left: each collection releases nodes, and a released
    // node may have held the last reference to more script objects.
    while (KJS::Interpreter::collect()) {
    }
    delete context;
}

void *ZScript::loadScript(ZScriptContext *, const char *text, int length, const char *sourceUrl,
                          int firstLine)
{
    if (!text || length < 0)
        return nullptr;
    auto *script = new KjsScript;
    // Each byte one character: the engine's own char* forms do not read Latin-1.
    script->mText = toUString(QString::fromLatin1(text, length));
    script->mSourceUrl = toUString(QString::fromLatin1(sourceUrl ? sourceUrl : ""));
    script->mFirstLine = firstLine;
    return script;
}

void ZScript::eval(ZScriptContext *context, void *handle, variant &result)
{
    if (!context || !handle) {
        qWarning("ZScript::eval: No NULL arguments allowed!");
        return;
    }
    const auto *script = static_cast<const KjsScript *>(handle);
    KJS::JSLock lock;
    KJS::Interpreter *interpreter = context->mInterpreter;
    KJS::Completion completion;
    bool interrupted = false;
    {
        InterruptCheck check(interpreter);
        completion = interpreter->evaluate(script->mSourceUrl, script->mFirstLine, script->mText);
        interrupted = check.interrupted();
    }
    if (interrupted) {
        const QString url = toQString(script->mSourceUrl);
        logInterrupted(url.isEmpty() ? QStringLiteral("a script") : QStringLiteral("the script of ") + url);
        result = VARIANT_INVALID;
        return;
    }
    if (completion.complType() != KJS::Normal) {
        result = VARIANT_INVALID;
        return;
    }
    result = completion.value() ? Value2variant(interpreter->globalExec(), completion.value())
                                : VARIANT_NULL;
}

void *ZScript::loadAndEval(ZScriptContext *context, const char *text, int length, variant &result,
                           const char *sourceUrl, int firstLine)
{
    if (!context || !text || length < 0) {
        qWarning("ZScript::eval: Invalid argument");
        return nullptr;
    }
    void *handle = loadScript(context, text, length, sourceUrl, firstLine);
    eval(context, handle, result);
    return handle;
}

void ZScript::unloadScript(ZScriptContext *context, void *handle)
{
    delete static_cast<KjsScript *>(handle);
    if (context && context->mGcWhenUnloading)
        forceGC(context);
}

variant ZScript::callScriptMethod(void *peer, const QString &name, int argc, variant *argv)
{
    if (!peer)
        return VARIANT_INVALID;
    KJS::JSLock lock;
    auto *wrapper = static_cast<JSNode *>(peer);
    KJS::Interpreter *interpreter = wrapper->interpreter();
    if (!interpreter)
        return VARIANT_INVALID;
    KJS::ExecState *exec = interpreter->globalExec();
    if (!exec)
        return VARIANT_INVALID;

    // Nothing left over from an earlier use of the global execution state.
    exec->clearException();
    KJS::JSValue *member = wrapper->get(exec, toIdentifier(name));
    KJS::JSObject *function = KJS::JSValue::getObject(member);
    if (!function || !function->implementsCall()) {
        exec->clearException();
        return VARIANT_INVALID;
    }
    KJS::List args;
    for (int i = 0; i < argc && argv; ++i)
        args.append(variant2Value(exec, argv[i]));
    KJS::JSValue *answer = nullptr;
    bool interrupted = false;
    {
        InterruptCheck check(interpreter);
        answer = function->call(exec, wrapper, args);
        interrupted = check.interrupted();
    }
    if (interrupted) {
        exec->clearException();
        logInterrupted(QStringLiteral("the method ") + name);
        return VARIANT_INVALID;
    }
    if (exec->hadException()) {
        logAndClearException(exec, name);
        return VARIANT_INVALID;
    }
    return Value2variant(exec, answer);
}

variant ZScript::getScriptProperty(void *peer, const QString &name)
{
    if (!peer)
        return VARIANT_NULL;
    KJS::JSLock lock;
    auto *wrapper = static_cast<JSNode *>(peer);
    KJS::Interpreter *interpreter = wrapper->interpreter();
    if (!interpreter || !interpreter->globalExec())
        return VARIANT_INVALID;
    KJS::ExecState *exec = interpreter->globalExec();
    const variant value = Value2variant(exec, wrapper->get(exec, toIdentifier(name)));
    exec->clearException();
    return value;
}

void ZScript::setScriptProperty(void *peer, const QString &name, const variant &value)
{
    if (!peer)
        return;
    KJS::JSLock lock;
    auto *wrapper = static_cast<JSNode *>(peer);
    KJS::Interpreter *interpreter = wrapper->interpreter();
    if (!interpreter || !interpreter->globalExec())
        return;
    KJS::ExecState *exec = interpreter->globalExec();
    wrapper->put(exec, toIdentifier(name), variant2Value(exec, value), KJS::None);
    exec->clearException();
}

void ZScript::protect(void *peer)
{
    jsnoderef(peer);
}

void ZScript::unprotect(void *peer)
{
    jsnodederef(peer);
}

bool ZScript::defineGlobalProperty(ZScriptContext *context, const char *name, Node *node)
{
    if (!context || !name || !node)
        return false;
    KJS::JSLock lock;
    KJS::ExecState *exec = context->mInterpreter->globalExec();
    context->mInterpreter->globalObject()->put(exec, KJS::Identifier(name),
                                               variantnode2Value(exec, variant(node)));
    return true;
}

void ZScript::forceGC(ZScriptContext *)
{
    KJS::JSLock lock;
    KJS::Interpreter::collect();
}

bool jsnoderef(void *peer)
{
    if (peer) {
        KJS::JSLock lock;
        KJS::gcProtect(static_cast<JSNode *>(peer));
    }
    return true;
}

bool jsnodederef(void *peer)
{
    if (peer) {
        KJS::JSLock lock;
        KJS::gcUnprotect(static_cast<JSNode *>(peer));
    }
    return true;
}

__attribute__((noinline)) void clearStackBelowCaller()
{
    volatile char area[64 * 1024];
    for (size_t i = 0; i < sizeof area; ++i)
        area[i] = 0;
}
