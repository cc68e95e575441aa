/* DOM exceptions of the micro-DOM's script objects.
 *
 * Misuse of a script object becomes a script error whose message is the
 * code's text, and one line "Runtime Error: <text>" on standard output. The
 * error object carries no code: scripts tell codes apart by message. */
#ifndef SVG_UDOM_DOMEXCEPTION_H
#define SVG_UDOM_DOMEXCEPTION_H

namespace KJS {
class ExecState;
class JSValue;
} // namespace KJS

namespace UDom {

/* The codes the bindings raise themselves, beside the engine's (SVGDomError). */
enum BindingError : unsigned int {
    HIERARCHY_REQUEST_ERR = 3,
    WRONG_DOCUMENT_ERR = 4,
    NOT_FOUND_ERR = 8,
    INVALID_STATE_ERR = 11
};

/* The text of a code; codes without a text of their own (0 included) read
 * "DOMException ". A constant, never null. */
const char *domExceptionMessage(unsigned int code);

/* Makes the code's error the pending exception, replacing any earlier one,
 * and prints its line. */
void reportError(unsigned int code, KJS::ExecState *exec);

/* reportError, then the undefined value: the answer of a failed check. */
KJS::JSValue *reportErrorAndReturn(unsigned int code, KJS::ExecState *exec);

/* 0 does nothing and answers false; any other code is reported and answers
 * true. */
bool isError(unsigned int code, KJS::ExecState *exec);

} // namespace UDom

#endif
