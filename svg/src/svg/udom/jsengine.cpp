#include "svg/udom/jsengine.h"

#include "svg/udom/asyncurlstatus.h"
#include "svg/udom/datamodelimp.h"
#include "svg/udom/elementimp.h"
#include "svg/udom/jseventlistener.h"
#include "svg/udom/looseelements.h"
#include "svg/udom/methodobjects.h"
#include "svg/udom/nativewrappers.h"
#include "svg/udom/scripterrorplace.h"
#include "svg/udom/scriptthread.h"
#include "svg/udom/scriptvalues.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"
#include "zscript/interruptibleinterpreter.h"
#include "zscript/jsnode_kjs.h"
#include "zscript/printlnmethod.h"

#include "svg/namespaces/core/document/document.h"

#include <kjs/JSLock.h>
#include <kjs/JSVariableObject.h>
#include <kjs/collector.h>
#include <kjs/completion.h>
#include <kjs/interpreter.h>

#include <atomic>
#include <libgen.h>
#include <new>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

const char JsEngine::LISTENER_CONSTRUCTOR[] = "function EventListener(handler) { this.handleEvent = handler; }";
const char JsEngine::LISTENER_CONSTRUCTOR_NAME[] = "Dummy Listener";
const char JsEngine::HANDLER_PREFIX[] = "new EventListener(function(evt) { ";
const char JsEngine::HANDLER_SUFFIX[] = " });";

namespace {

std::atomic<unsigned long> gCollections{0};
std::atomic<unsigned long> gInterpretersMade{0};

/* The interpreter made ahead for the next engine (one reference held), and
 * whether one should be made: only after an engine was made, so that a
 * process whose skins have no scripts keeps none. Script thread only. */
KJS::Interpreter *gSpareInterpreter = nullptr;
bool gSpareWanted = false;

/* A skin's interpreter with the budgets on it, one reference held; null when
 * memory runs out. Called with the interpreter lock held. */
KJS::Interpreter *makeSkinInterpreter()
{
    InterruptibleInterpreter *interpreter = new (std::nothrow) InterruptibleInterpreter();
    if (!interpreter)
        return nullptr;
    interpreter->ref();
    interpreter->setBudgets(JsEngine::SCRIPT_SECONDS, JsEngine::SCRIPT_MEMORY);
    gInterpretersMade.fetch_add(1, std::memory_order_relaxed);
    return interpreter;
}

/* The interpreter made ahead, else a new one. Called with the lock held. */
KJS::Interpreter *takeSkinInterpreter()
{
    gSpareWanted = true;
    KJS::Interpreter *interpreter = gSpareInterpreter;
    gSpareInterpreter = nullptr;
    return interpreter ? interpreter : makeSkinInterpreter();
}

const int kPrefixLength = sizeof(JsEngine::HANDLER_PREFIX) - 1;
const int kSuffixLength = sizeof(JsEngine::HANDLER_SUFFIX) - 1;

uint16_t *widen(uint16_t *to, const char *ascii, int length)
{
    for (int i = 0; i < length; ++i)
        *to++ = (uint8_t)ascii[i];
    return to;
}

/* A text as 8-bit bytes in a new malloc'd array; empty for a null text. */
char *mallocCopy(const KJS::UString &text)
{
    char *bytes = UDom::asciiCopy(text);
    char *copy = strdup(bytes);
    delete[] bytes;
    return copy;
}

/* The record of a thrown value: its text, and the source name and line
 * that it carries (a syntax error), else those of the place where it was
 * thrown. */
void fillErrorRecord(KJS::ExecState *exec, KJS::JSValue *value, const UDom::ScriptErrorPlace *place,
                     TIRN::XML::JsErrorInfo_ *error)
{
    KJS::JSObject *thrown = KJS::JSValue::toObject(value, exec);
    if (!thrown || exec->hadException())
        return;
    error->message = mallocCopy(KJS::JSValue::toString(thrown, exec));
    KJS::JSValue *url = thrown->get(exec, KJS::Identifier("sourceURL"));
    KJS::JSValue *line = thrown->get(exec, KJS::Identifier("line"));
    KJS::UString placeName;
    unsigned int placeLine = 0;
    /* Mend: a runtime error says where it happened, as a syntax error does. */
    const bool placed = KJS::JSValue::isUndefined(line) && place && place->placeOf(value, &placeName, &placeLine);
    if (placed) {
        error->sourceName = mallocCopy(placeName);
        error->line = placeLine;
        return;
    }
    error->sourceName =
        mallocCopy(KJS::JSValue::isUndefined(url) ? KJS::UString("") : KJS::JSValue::toString(url, exec));
    error->line = KJS::JSValue::toUInt32(line, exec);
}

/* A pending exception of the global execution state is printed and
 * cleared, so that later calls do not see it. */
void reportLeftOverException(KJS::ExecState *exec, int line)
{
    if (!exec->hadException())
        return;
    char *text = UDom::asciiCopy(KJS::JSValue::toString(exec->exception(), exec));
    char file[] = __FILE__;
    fprintf(stderr, "Exception while executing event handler %s %s:%d\n", text, basename(file), line);
    delete[] text;
    exec->clearException();
}

} // namespace

void udom_init(JsEngine *engine, SVGDocument *document)
{
    KJS::JSObject *global = engine->mInterpreter->globalObject();
    KJS::ExecState *exec = engine->mInterpreter->globalExec();
    global->put(exec, KJS::Identifier("println"), new PrintlnMethod());
    global->put(exec, KJS::Identifier("print"), new PrintMethod());
    /* The document object holds a reference of its own on both nodes. */
    SVGNode *root = document ? document->documentElement() : nullptr;
    SVGNode *self = document ? SVGNode::addRef(document->element()) : nullptr;
    global->put(exec, KJS::Identifier("document"), new DocumentImp(root, self));
    global->put(exec, KJS::Identifier("parent"), KJS::jsNull());
    global->put(exec, KJS::Identifier("dm"), new DataModelImp(engine));
    global->put(exec, KJS::Identifier("AsyncURLStatus"), new AsyncURLStatusConstructor());
}

JsEngine *JsEngine::create(TIRN::MMS::Document *document)
{
    JsEngine *engine = new (std::nothrow) JsEngine();
    if (!engine)
        return nullptr;
    UDOM_ASSERT_SCRIPT_THREAD();
    KJS::JSLock lock;
    UDom::initMethodObjects();
    engine->mWrappers = new (std::nothrow) UDom::NativeWrapperList();
    engine->mInterpreter = engine->mWrappers ? takeSkinInterpreter() : nullptr;
    if (!engine->mInterpreter) {
        delete engine;
        return nullptr;
    }
    SVGNode *node = SVGNode::addRef(static_cast<TIRN::XML::XMLElement *>(document));
    udom_init(engine, static_cast<SVGDocument *>(node));
    SVGNode::deleteRef(node);
    const int length = sizeof(LISTENER_CONSTRUCTOR) - 1;
    KJS::UChar bootstrap[sizeof(LISTENER_CONSTRUCTOR)];
    for (int i = 0; i < length; ++i)
        bootstrap[i] = KJS::UChar((unsigned short)(uint8_t)LISTENER_CONSTRUCTOR[i]);
    engine->mInterpreter->evaluate(KJS::UString(LISTENER_CONSTRUCTOR_NAME), 0, bootstrap, length);
    return engine;
}

bool JsEngine::spareInterpreterWanted()
{
    return gSpareWanted && !gSpareInterpreter;
}

void JsEngine::prepareSpareInterpreter()
{
    UDOM_ASSERT_SCRIPT_THREAD();
    if (gSpareInterpreter)
        return;
    KJS::JSLock lock;
    gSpareInterpreter = makeSkinInterpreter();
}

void JsEngine::dropSpareInterpreter()
{
    UDOM_ASSERT_SCRIPT_THREAD();
    if (!gSpareInterpreter)
        return;
    KJS::JSLock lock;
    gSpareInterpreter->deref();
    gSpareInterpreter = nullptr;
}

unsigned long JsEngine::interpretersMade()
{
    return gInterpretersMade.load(std::memory_order_relaxed);
}

int JsEngine::addScriptToContext(const uint16_t *text, int length, unsigned char handler, const char *name,
                                 KJS::JSValue **result, TIRN::XML::JsErrorInfo_ *error)
{
    /* The record starts empty, so that every failure can be printed and freed. */
    if (result)
        *result = nullptr;
    if (error) {
        error->message = nullptr;
        error->line = 0;
        error->sourceName = nullptr;
    }
    uint16_t *wrapped = nullptr;
    if (handler) {
        wrapped = wrapHandler(text, length, &length);
        if (!wrapped)
            return SCRIPT_FAILED;
        text = wrapped;
    }
    UDOM_ASSERT_SCRIPT_THREAD();
    int status = SCRIPT_FAILED;
    auto *budgeted = dynamic_cast<InterruptibleInterpreter *>(mInterpreter);
    if (budgeted && budgeted->memoryBudgetSpent()) {
        if (error)
            error->message = mallocCopy(KJS::UString(InterruptibleInterpreter::kNotRunPastMemoryBudget));
        free(wrapped);
        return status;
    }
    {
        KJS::JSLock lock;
        KJS::ExecState *exec = mInterpreter->globalExec();
        KJS::Completion completion;
        bool interrupted;
        /* Attached for the interpreter's whole life: code compiled with the
         * hooks must always find them. */
        if (!mErrorPlace && !mInterpreter->debugger()) {
            mErrorPlace = new (std::nothrow) UDom::ScriptErrorPlace();
            if (mErrorPlace)
                mErrorPlace->attach(mInterpreter);
        }
        if (mErrorPlace)
            mErrorPlace->clearException();
        {
            InterruptCheck check(mInterpreter);
            completion = mInterpreter->evaluate(KJS::UString(name ? name : ""), 0,
                                                reinterpret_cast<const KJS::UChar *>(text), length);
            interrupted = check.interrupted();
        }
        /* Mend: a script that never returns is given up when an interruption
         * is requested; it fails with an empty record and the document goes
         * on. */
        if (interrupted) {
            exec->clearException();
            if (budgeted && budgeted->budgetExceeded() && error)
                error->message = mallocCopy(KJS::UString(budgeted->budgetExceeded()));
        } else if (completion.complType() == KJS::Normal) {
            if (result)
                *result = completion.value();
            status = SCRIPT_OK;
        } else if (completion.complType() == KJS::Throw && error && completion.value()) {
            fillErrorRecord(exec, completion.value(), mErrorPlace, error);
        }
        reportLeftOverException(exec, __LINE__);
    }
    free(wrapped);
    return status;
}

void JsEngine::holdInterruptCheck(bool hold)
{
    /* Only our own interpreters take the check (as InterruptCheck does). */
    auto *interpreter = dynamic_cast<InterruptibleInterpreter *>(mInterpreter);
    if (!interpreter)
        return;
    UDOM_ASSERT_SCRIPT_THREAD();
    KJS::JSLock lock;
    if (hold)
        interpreter->holdCheck();
    else
        interpreter->releaseCheck();
}

uint16_t *JsEngine::wrapHandler(const uint16_t *text, int length, int *wrappedLength)
{
    if (length < 0 || (length > 0 && !text) || length > 0x7FFFFFFF - (kPrefixLength + kSuffixLength + 1))
        return nullptr;
    const int total = length + kPrefixLength + kSuffixLength;
    uint16_t *wrapped = static_cast<uint16_t *>(malloc(((size_t)total + 1) * sizeof(uint16_t)));
    if (!wrapped)
        return nullptr;
    uint16_t *at = widen(wrapped, HANDLER_PREFIX, kPrefixLength);
    if (length > 0)
        memcpy(at, text, (size_t)length * sizeof(uint16_t));
    at = widen(at + length, HANDLER_SUFFIX, kSuffixLength);
    *at = 0;
    if (wrappedLength)
        *wrappedLength = total;
    return wrapped;
}

JsEngine::~JsEngine()
{
    UDOM_ASSERT_SCRIPT_THREAD();
    KJS::JSLock lock;
    if (mErrorPlace && mInterpreter)
        mErrorPlace->detach(mInterpreter);
    delete mErrorPlace;
    releaseLooseElements(this);
    if (mWrappers)
        mWrappers->release();
    delete mWrappers;
    if (!mInterpreter)
        return;
    /* Nodes the scripts reached through "dm" outlive the document: their
     * script objects made here let go of them before the interpreter goes. */
    JSNode::releaseNodesOf(mInterpreter);
    /* Listeners this document's scripts put on other documents' elements and
     * timers stay there: they go quiet now rather than reach into a freed
     * interpreter on the next event. */
    JsEventListener::forgetInterpreter(mInterpreter);
    mInterpreter->deref();
    /* The global object and everything the scripts made (the document object
     * with its references on the document's nodes among them) go now, while
     * the nodes' elements still exist. One collection serves: each pass marks
     * every other interpreter's objects and the stack again. */
    collectGarbage();
}

void JsEngine::collectGarbage()
{
    gCollections.fetch_add(1, std::memory_order_relaxed);
    KJS::Collector::collect();
}

unsigned long JsEngine::collections()
{
    return gCollections.load(std::memory_order_relaxed);
}

/* ---- the document's calls into its engine (document/scripthooks.h) ---- */

namespace {

/* The engine carries the host's script words from its creation on. */
JsEngine *createBindingsEngine(TIRN::MMS::Document *document)
{
    JsEngine *engine = JsEngine::create(document);
    if (!engine)
        return nullptr;
    engine->mCustomEventFactory = document->host.dataModelWords[0];
    engine->mDataModelGet = document->host.dataModelWords[1];
    engine->mDataModelHasProperty = document->host.dataModelWords[2];
    return engine;
}

int addBindingsScript(JsEngine *engine, const uint16_t *text, int length, unsigned char handler, const char *name,
                      KJS::JSValue **result, TIRN::XML::JsErrorInfo_ *error)
{
    return engine->addScriptToContext(text, length, handler, name, result, error);
}

void destroyBindingsEngine(JsEngine *engine)
{
    delete engine;
}

void holdBindingsInterruptCheck(JsEngine *engine, int hold)
{
    engine->holdInterruptCheck(hold != 0);
}

TIRN::XML::EventListener *makeBindingsListener(JsEngine *engine, KJS::JSValue *function)
{
    return new (std::nothrow) JsEventListener(engine->mInterpreter, function);
}

/* A wrapper outlives its element while someone holds it: it only loses the
 * element, and its last reference deletes it. */
void detachBindingsWrapper(TIRN::XML::XMLElement *element)
{
    element->wrapper->detach();
}

} // namespace

const TIRN::MMS::ScriptHooks TIRN::MMS::ScriptHooks::bindings = {createBindingsEngine,       addBindingsScript,
                                                               destroyBindingsEngine,      holdBindingsInterruptCheck,
                                                               makeBindingsListener,       detachBindingsWrapper};
