/* JsEngine: the script engine of one SVG document.
 *
 * The document creates it at its first script or handler element, hands it
 * every script and handler text, and destroys it with itself. A handler text
 * becomes the body of a function of one parameter, evt, wrapped in an
 * EventListener object whose handleEvent is that function.
 *
 * The script bindings are not built yet: create answers null, which makes a
 * document ignore its scripts. What does not need an interpreter (the texts
 * the engine evaluates, the wrapping of handler texts) is already real. */
#ifndef SVG_UDOM_JSENGINE_H
#define SVG_UDOM_JSENGINE_H

#include <stdint.h>

namespace KJS {
class Interpreter;
class JSValue;
} // namespace KJS

namespace TIRN {
namespace MMS {
struct Document;
}

namespace XML {

/* The error record of JsEngine::addScriptToContext; the caller frees both
 * texts (malloc'd). */
struct JsErrorInfo_ {
    char *message;
    uint32_t line;
    char *sourceName;
};

} // namespace XML
} // namespace TIRN

struct JsEngine {
    /* Evaluated once by every new engine, so that handler texts can make
     * EventListener objects. */
    static const char LISTENER_CONSTRUCTOR[];
    static const char LISTENER_CONSTRUCTOR_NAME[];
    /* A handler text goes between these two. */
    static const char HANDLER_PREFIX[];
    static const char HANDLER_SUFFIX[];

    enum { SCRIPT_OK = 0, SCRIPT_FAILED = 2 };

    /* The engine of document, or null when it cannot be made (for now
     * always: the document then ignores its scripts). */
    static JsEngine *create(TIRN::MMS::Document *document);

    /* Runs text (length UTF-16 units) in the engine's global context; with
     * handler set, runs it wrapped as a listener and stores the listener
     * object in *result. name is the source name. Answers SCRIPT_OK, or
     * SCRIPT_FAILED with *error filled (texts the caller frees). */
    int addScriptToContext(const uint16_t *text, int length, unsigned char handler, const char *name,
                           KJS::JSValue **result, TIRN::XML::JsErrorInfo_ *error);

    /* The wrapped form of a handler text, UTF-16 and zero-terminated, in a
     * new malloc'd array of length + 38 units plus the 0; *wrappedLength
     * receives length + 38. Null when memory runs out or length < 0. */
    static uint16_t *wrapHandler(const uint16_t *text, int length, int *wrappedLength);

    ~JsEngine();

    KJS::Interpreter *mInterpreter; /* owned */
    /* The host's three script words, filled by the document right after
     * creation: the custom-event factory, the data-model read and the
     * data-model test. */
    void *mCustomEventFactory;
    void *mDataModelGet;
    void *mDataModelHasProperty;
};

#endif
