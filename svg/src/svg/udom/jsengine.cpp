#include "svg/udom/jsengine.h"

#include <stdlib.h>
#include <string.h>

const char JsEngine::LISTENER_CONSTRUCTOR[] = "function EventListener(handler) { this.handleEvent = handler; }";
const char JsEngine::LISTENER_CONSTRUCTOR_NAME[] = "Dummy Listener";
const char JsEngine::HANDLER_PREFIX[] = "new EventListener(function(evt) { ";
const char JsEngine::HANDLER_SUFFIX[] = " });";

namespace {

const int kPrefixLength = sizeof(JsEngine::HANDLER_PREFIX) - 1;
const int kSuffixLength = sizeof(JsEngine::HANDLER_SUFFIX) - 1;

uint16_t *widen(uint16_t *to, const char *ascii, int length)
{
    for (int i = 0; i < length; ++i)
        *to++ = (uint8_t)ascii[i];
    return to;
}

char *copyText(const char *text)
{
    return strdup(text ? text : "");
}

} // namespace

JsEngine *JsEngine::create(TIRN::MMS::Document *)
{
    return nullptr;
}

int JsEngine::addScriptToContext(const uint16_t *, int, unsigned char, const char *name, KJS::JSValue **result,
                                 TIRN::XML::JsErrorInfo_ *error)
{
    /* Without an interpreter nothing can run: every text fails alike. */
    if (result)
        *result = nullptr;
    if (error) {
        error->message = copyText("no script interpreter");
        error->line = 0;
        error->sourceName = copyText(name);
    }
    return SCRIPT_FAILED;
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
    /* The interpreter arrives with the script bindings; none is ever made
     * before then. */
}
