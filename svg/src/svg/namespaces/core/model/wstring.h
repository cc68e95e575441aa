/* The two wide-string operations the element model needs: zero-terminated
 * UTF-16 strings of 16-bit units. */
#ifndef SVG_CORE_MODEL_WSTRING_H
#define SVG_CORE_MODEL_WSTRING_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

inline size_t wstringLength(const uint16_t *s)
{
    size_t n = 0;
    while (s[n])
        ++n;
    return n;
}

inline bool wstringEqual(const uint16_t *a, const uint16_t *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

} // namespace XML
} // namespace TIRN

#endif
