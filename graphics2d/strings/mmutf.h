/* Conversions between UTF-8, UTF-16 wide strings and UCS-4.
 *
 * Every result is a new zero-terminated string allocated with malloc and
 * owned by the caller (free), or null when memory runs out.
 *
 * UTF-8 is written in the original six-byte scheme: code points up to
 * 0x10FFFF as in today's UTF-8, 0x200000 to 0x7FFFFFFF in five or six bytes;
 * 0x110000 to 0x1FFFFF and 0x80000000 up have no form and are skipped.
 * UTF-16 in error (a lone surrogate) is reported on standard error and its
 * unit carried through unchanged. */
#ifndef GRAPHICS2D_MMUTF_H
#define GRAPHICS2D_MMUTF_H

#include "graphics2d/strings/mmwstring.h"

namespace TIRN {
namespace Graphics2D {

/* Decodes count bytes of UTF-8 into a wide string of at most count units.
 * One- to three-byte sequences decode without checking their continuation
 * bytes (a lead byte below 0xE0 starts two bytes, 0xE0 and up three); a lead
 * of 0xF0 to 0xF7 starts a four-byte sequence that becomes a surrogate pair,
 * or U+FFFD when it names no code point above 0xFFFF. A sequence cut off by
 * the count becomes U+FFFD and ends the string; no byte at or past count is
 * read. count 0 (bytes may then be null) gives the empty string. */
MMWChar *MMstrUtf8ToWs(const char *bytes, size_t count);

/* The first count units of s as UCS-4: surrogate pairs combine; a lone
 * surrogate prints "The sequence of UTF-16 string is in error" (perror) and
 * is copied unchanged. Never reads past s[count - 1]. */
uint32_t *MMutf16ToUcs4(const MMWChar *s, size_t count);

/* Code points before the terminator. */
uint32_t MMucs4Strlen(const uint32_t *s);

/* Bytes the UTF-8 form of the zero-terminated s needs (no terminator). */
size_t getUcs4ToUtf8Size(const uint32_t *s);

/* The UTF-8 form of the first count code points of s (fewer when a 0 comes
 * first). A failed allocation prints "Unable to allocate memory for
 * utf8String" (perror) and answers null. */
char *MMucs4ToUtf8(const uint32_t *s, size_t count);

/* The UTF-8 form of the wide string s: the bytes MMucs4ToUtf8 gives for
 * its MMutf16ToUcs4 form, lone surrogates reported alike. */
char *MMutf16ToUtf8(const MMWChar *s);

} // namespace Graphics2D
} // namespace TIRN

#endif
