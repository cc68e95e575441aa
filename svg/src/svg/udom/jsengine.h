/* JsEngine: the script engine of one SVG document.
 *
 * The document creates it at its first script or handler element, hands it
 * every script and handler text, and destroys it with itself. A handler text
 * becomes the body of a function of one parameter, evt, wrapped in an
 * EventListener object whose handleEvent is that function.
 *
 * Each engine has a KJS interpreter of its own, whose global object carries
 * "println", "print", "document", "parent" (null), "dm" and "AsyncURLStatus"
 * besides KJS's own globals, and the EventListener constructor that handler texts use.
 * Everything runs under the interpreter lock, in the GUI thread; a script or
 * handler that runs on while an interruption is requested (ScriptInterrupt)
 * is given up. */
#ifndef SVG_UDOM_JSENGINE_H
#define SVG_UDOM_JSENGINE_H

#include "svg/namespaces/core/document/scripthooks.h"

#include <stdint.h>

#include <memory>
#include <vector>

namespace KJS {
class Interpreter;
class JSValue;
} // namespace KJS

namespace UDom {
class NativeWrapperList;
class ScriptErrorPlace;
} // namespace UDom

class SVGDocument;
class SVGNode;

struct JsEngine {
    /* Evaluated once by every new engine, so that handler texts can make
     * EventListener objects. */
    static const char LISTENER_CONSTRUCTOR[];
    static const char LISTENER_CONSTRUCTOR_NAME[];
    /* A handler text goes between these two. */
    static const char HANDLER_PREFIX[];
    static const char HANDLER_SUFFIX[];

    enum { SCRIPT_OK = 0, SCRIPT_FAILED = 2 };

    /* A skin is not trusted (it comes from a theme or a download): each entry
     * into its scripts (its load, a handler, a timer firing) is given up past
     * SCRIPT_SECONDS, and every entry once its document's entries made the
     * process take SCRIPT_MEMORY bytes more than it ever held (both far above
     * what real skins take). The error is printed as script errors are; the
     * document stays as the scripts left it. */
    static const unsigned SCRIPT_SECONDS = 5;
    static const uint64_t SCRIPT_MEMORY = 256ull << 20;

    /* The engine of document, or null when memory runs out (the document
     * then ignores that element's script). */
    static JsEngine *create(TIRN::MMS::Document *document);

    /* Runs text (length UTF-16 units) in the engine's global context; with
     * handler set, runs it wrapped as a listener and stores the listener
     * object in *result. name is the source name. Answers SCRIPT_OK, or
     * SCRIPT_FAILED with *error filled from a thrown exception (texts the
     * caller frees; both null and line 0 for a failure that threw nothing,
     * an interrupted script among them). */
    int addScriptToContext(const uint16_t *text, int length, unsigned char handler, const char *name,
                           KJS::JSValue **result, TIRN::XML::JsErrorInfo_ *error);

    /* The wrapped form of a handler text, UTF-16 and zero-terminated, in a
     * new malloc'd array of length + 38 units plus the 0; *wrappedLength
     * receives length + 38. Null when memory runs out or length < 0. */
    static uint16_t *wrapHandler(const uint16_t *text, int length, int *wrappedLength);

    /* Holds the interpreter's interrupt check across the scripts of a tick
     * (hold) or lets it go; holds nest. Arming costs a handful of system calls,
     * so a tick arms it once, at its first script, and not at all when it runs
     * none. */
    void holdInterruptCheck(bool hold);

    /* Making an engine's interpreter (KJS's global object, the guards of the
     * skins' budgets) is most of what making an engine costs, and a screen
     * whose skin has a script waits for it. One is made ahead, while nothing
     * waits, once an engine took the last one made ahead (or made its own):
     * the host asks whether one is wanted after it showed a frame and prepares
     * it when its event loop is idle. Nothing runs in it before an engine
     * takes it, so the engine is the same as with an interpreter of its own.
     * At most one is kept; drop lets it go (the host's end). */
    static bool spareInterpreterWanted();
    static void prepareSpareInterpreter();
    static void dropSpareInterpreter();
    /* How many interpreters the engines made in this process, ahead or not. */
    static unsigned long interpretersMade();

    /* Lets go of the interpreter and collects garbage once; the script
     * objects over this document's timers and global object lose their
     * pointers. */
    ~JsEngine();
    /* How many garbage collections the engines asked for in this process. */
    static unsigned long collections();

    KJS::Interpreter *mInterpreter; /* owned (one reference) */
    /* The host's three script words, filled from the document right after
     * creation (the bindings' create hook): the custom-event factory, the
     * data-model read and the data-model test. */
    void *mCustomEventFactory;
    void *mDataModelGet;
    void *mDataModelHasProperty;
    /* Script objects whose native object dies with the document. */
    UDom::NativeWrapperList *mWrappers;
    /* Elements scripts made or removed, outside the tree (looseelements.h);
     * null until the first. */
    std::vector<SVGNode *> *mLooseElements;
    /* Tells the source name and line of a runtime error (scripterrorplace.h);
     * owned; null until the first script, and when memory runs out. */
    UDom::ScriptErrorPlace *mErrorPlace = nullptr;

private:
    static void collectGarbage();
};

/* Installs the document's globals on the engine's global object, in order and
 * without attribute flags: "println", "print", "document" (the document
 * object over the document and its root element), "parent" (null), "dm" (the
 * data-model object over this engine), "AsyncURLStatus". */
void udom_init(JsEngine *engine, SVGDocument *document);

#endif
