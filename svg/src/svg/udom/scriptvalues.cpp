#include "svg/udom/scriptvalues.h"

#include <kjs/ExecState.h>
#include <kjs/object.h>
#include <kjs/ustring.h>

#include <float.h>
#include <math.h>
#include <string.h>

namespace UDom {

double fixedToNumber(int32_t value)
{
    return (double)(float)((double)value * (1.0 / 65536.0));
}

int32_t numberToFixed(double number)
{
    if (isnan(number))
        return 0;
    /* Out-of-range conversions are undefined in C++: every step saturates
     * explicitly instead of relying on the hardware's answer. */
    float single;
    if (number > FLT_MAX)
        single = INFINITY;
    else if (number < -FLT_MAX)
        single = -INFINITY;
    else
        single = (float)number;
    const float scaled = single * 65536.0f;
    if (scaled >= 2147483648.0f)
        return INT32_MAX;
    if (scaled <= -2147483648.0f)
        return INT32_MIN;
    return (int32_t)scaled;
}

KJS::JSValue *numberValue(double number)
{
    return number < 0 ? KJS::jsNumberCell(number) : KJS::jsNumber(number);
}

KJS::JSValue *fixedValue(int32_t value)
{
    return numberValue(fixedToNumber(value));
}

int32_t valueToFixed(KJS::ExecState *exec, KJS::JSValue *value)
{
    return numberToFixed(KJS::JSValue::toNumber(value, exec));
}

uint16_t *v2ws(KJS::ExecState *exec, KJS::JSValue *value)
{
    const KJS::UString text = KJS::JSValue::toString(value, exec);
    const int length = text.size();
    uint16_t *units = new uint16_t[(size_t)length + 1];
    const KJS::UChar *data = text.data();
    for (int i = 0; i < length; ++i)
        units[i] = data[i].uc;
    units[length] = 0;
    return units;
}

char *asciiCopy(const KJS::UString &text)
{
    /* The library's own 8-bit form shares one buffer between all callers:
     * each unit's low byte is taken here instead, into a copy of our own. */
    const int length = text.size();
    char *bytes = new char[(size_t)length + 1];
    const KJS::UChar *data = text.data();
    for (int i = 0; i < length; ++i)
        bytes[i] = (char)(data[i].uc & 0xFF);
    bytes[length] = 0;
    return bytes;
}

char *valueToAscii(KJS::ExecState *exec, KJS::JSValue *value)
{
    if (!value || KJS::JSValue::isNull(value))
        return nullptr;
    return asciiCopy(KJS::JSValue::toString(value, exec));
}

KJS::JSValue *asciiValue(const char *text)
{
    /* Each byte as one character, unsigned: the library's own 8-bit
     * conversion widens bytes with their sign. */
    const size_t length = text ? strlen(text) : 0;
    KJS::UChar *units = new KJS::UChar[length + 1];
    for (size_t i = 0; i < length; ++i)
        units[i] = KJS::UChar((unsigned short)(unsigned char)text[i]);
    KJS::JSValue *value = KJS::jsString(KJS::UString(units, (int)length));
    delete[] units;
    return value;
}

} // namespace UDom
