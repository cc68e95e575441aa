/* How numbers and texts cross between scripts and the engine.
 *
 * Numbers: the engine's 16.16 words go through single precision both ways,
 * so a script sees at most 24 significant bits. Texts: the engine's 8-bit
 * texts take each script character's low byte; element text content crosses
 * as UTF-16 unchanged. */
#ifndef SVG_UDOM_SCRIPTVALUES_H
#define SVG_UDOM_SCRIPTVALUES_H

#include <stdint.h>

namespace KJS {
class ExecState;
class JSValue;
class UString;
} // namespace KJS

namespace UDom {

/* value x 2^-16, rounded to single precision, widened back. */
double fixedToNumber(int32_t value);

/* number rounded to single precision, times 65536 in single precision,
 * truncated toward zero; beyond the 32-bit range the nearest limit, NaN 0. */
int32_t numberToFixed(double number);

/* A script number. Negative numbers are made on the collector's heap: the
 * library's inline small-integer form shifts negative values left, which is
 * undefined behaviour. */
KJS::JSValue *numberValue(double number);

/* A script number of a 16.16 word. */
KJS::JSValue *fixedValue(int32_t value);

/* The value's toNumber as a 16.16 word. */
int32_t valueToFixed(KJS::ExecState *exec, KJS::JSValue *value);

/* The value's string form as a new UTF-16 array (new[]) of length + 1 units,
 * the last one 0; the caller deletes it with delete[]. */
uint16_t *v2ws(KJS::ExecState *exec, KJS::JSValue *value);

/* The low byte of each unit of text, in a new zero-terminated array (new[]);
 * the caller deletes it with delete[]. */
char *asciiCopy(const KJS::UString &text);

/* The value's string form as asciiCopy; null for a null value or script null. */
char *valueToAscii(KJS::ExecState *exec, KJS::JSValue *value);

/* A script string of an 8-bit text, one character per byte; an empty string
 * for null. */
KJS::JSValue *asciiValue(const char *text);

} // namespace UDom

#endif
