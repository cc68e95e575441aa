/* ScriptHooks: the three calls a document makes into its script engine.
 *
 * They default to the script bindings (JsEngine). A test installs its own to
 * watch which scripts and handlers a document runs without an interpreter,
 * and restores the defaults afterwards. */
#ifndef SVG_CORE_DOCUMENT_SCRIPTHOOKS_H
#define SVG_CORE_DOCUMENT_SCRIPTHOOKS_H

#include "svg/udom/jsengine.h"

namespace TIRN {
namespace MMS {

struct ScriptHooks {
    JsEngine *(*create)(Document *document);
    int (*addScript)(JsEngine *engine, const uint16_t *text, int length, unsigned char handler, const char *name,
                     KJS::JSValue **result, XML::JsErrorInfo_ *error);
    void (*destroy)(JsEngine *engine);

    /* The hooks in use, and the bindings' own. */
    static ScriptHooks active;
    static const ScriptHooks bindings;
};

} // namespace MMS
} // namespace TIRN

#endif
