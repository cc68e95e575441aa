/* getAbsoluteURI: the engine's rule for making a reference absolute. */
#include "svg/namespaces/core/references/references.h"

#include "svg/namespaces/core/syntax/strings.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

/* A scheme or a drive letter: ':' right after the leading letters. */
bool isAbsolute(const char *r, size_t n)
{
    size_t i = 0;
    while (i < n && isLetter(r[i]))
        ++i;
    return i < n && r[i] == ':';
}

bool isHttpBase(const char *b, size_t m)
{
    return b && m > 6 && memcmp(b, "http://", 7) == 0;
}

/* The base's scheme and host (up to its first '/' after "http://")
 * followed by a path from the root. */
char *joinHost(const char *b, size_t m, const char *r, size_t n)
{
    const char *slash = (const char *)memchr(b + 7, '/', m - 7);
    if (!slash)
        return copyNarrow(r, n);
    size_t host = (size_t)(slash - b);
    char *out = (char *)Graphics2D::mmAlloc(host + n + 1);
    if (!out)
        return nullptr;
    memcpy(out, b, host);
    memcpy(out + host, r, n);
    out[host + n] = 0;
    return out;
}

bool endsWith(const char *text, size_t length, const char *tail)
{
    size_t n = strlen(tail);
    return length >= n && memcmp(text + length - n, tail, n) == 0;
}

/* Takes the last segment (and its trailing separator) off the answer.
 * Answers false when no separator is left before it: the answer is then
 * empty. */
bool dropLastSegment(char *answer, size_t *length)
{
    size_t at = *length;
    if (at > 0 && isSeparator(answer[at - 1]))
        --at;
    while (at > 0 && !isSeparator(answer[at - 1]))
        --at;
    *length = at;
    return at > 0;
}

} // namespace

char *getAbsoluteURI(const char *b, size_t m, const char *r, size_t n)
{
    if (!r)
        return nullptr;
    if (!b)
        m = 0;
    bool http = isHttpBase(b, m);
    if (isAbsolute(r, n) || (n > 0 && r[0] == '/' && !http))
        return copyNarrow(r, n);
    if (n > 0 && r[0] == '/')
        return joinHost(b, m, r, n);
    if (!b)
        return nullptr;
    char *answer = (char *)Graphics2D::mmAlloc(m + n + 2);
    if (!answer)
        return nullptr;
    memcpy(answer, b, m);
    size_t length = m;
    if (m >= 2 && b[m - 1] != '/')
        answer[length++] = '/';
    while (n > 0 && r[0] == '.') {
        if (n >= 2 && r[1] == '.') {
            if (m >= 2 && endsWith(answer, length, "../"))
                break;
            size_t taken = n >= 3 && isSeparator(r[2]) ? 3 : 2;
            r += taken;
            n -= taken;
            if (!dropLastSegment(answer, &length))
                break;
        } else if (n >= 2 && isSeparator(r[1])) {
            r += 2;
            n -= 2;
        } else {
            break;
        }
    }
    memcpy(answer + length, r, n);
    answer[length + n] = 0;
    return answer;
}

} // namespace XML
} // namespace TIRN
