/* The Base64 decoder of inline data (data: URIs of images and fonts). */
#ifndef GRAPHICS2D_MMBASE64_H
#define GRAPHICS2D_MMBASE64_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* Decodes length characters of Base64 text into out and answers the bytes
 * written. Characters outside the standard alphabet (A-Z, a-z, 0-9, +, /),
 * the padding = and white space among them, are skipped; a final group of
 * two or three characters gives one or two bytes, a single leftover none.
 * Writes at most length * 3 / 4 bytes: that is the room out needs. */
size_t MMdecodeBase64(const char *text, size_t length, uint8_t *out);

} // namespace Graphics2D
} // namespace TIRN

#endif
