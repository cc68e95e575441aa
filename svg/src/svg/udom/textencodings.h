/* The text encodings of the global object's "binaryToString" and
 * "stringToBinary".
 *
 * A byte string is one 8-bit character per byte and ends at its first zero
 * byte; a text is UTF-16 code units. Names are compared whole and
 * case-sensitively: "UTF-8", "UTF-16" (big-endian), "UTF-16BE" and
 * "UTF-16LE" are known; "ISO-10646-UCS-2", "ISO-10646-UCS-4" and every name
 * beginning with "x-" are unsupported; anything else is invalid. A refused
 * name prints "Unsupported encoding: " or "Invalid encoding: " through
 * perror and gives an empty result. */
#ifndef SVG_UDOM_TEXTENCODINGS_H
#define SVG_UDOM_TEXTENCODINGS_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace UDom {

enum TextEncoding { ENCODING_UTF8, ENCODING_UTF16BE, ENCODING_UTF16LE, ENCODING_UNSUPPORTED, ENCODING_INVALID };

/* The encoding of a name of length units. */
TextEncoding encodingNamed(const uint16_t *name, size_t length);

/* Decodes count bytes (stopping early at a zero byte). UTF-8 gives at most
 * one unit per byte, the UTF-16 names ceil(count / 2) units, an odd last
 * byte paired with a zero byte. The result is cut at its first zero unit.
 * A refused encoding prints its message and gives "". */
std::u16string decodeBytes(const char *bytes, size_t count, TextEncoding encoding);

/* Encodes count units (stopping early at a zero unit): UTF-8 at most three
 * bytes per unit, the UTF-16 names two. The result is cut at its first zero
 * byte (so ASCII in big-endian UTF-16 gives ""). A refused encoding prints
 * its message and gives "". */
std::string encodeUnits(const uint16_t *units, size_t count, TextEncoding encoding);

} // namespace UDom

#endif
