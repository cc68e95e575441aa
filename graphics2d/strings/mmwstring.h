/* Wide strings: zero-terminated arrays of 16-bit UTF-16 units, the form in
 * which the SVG engine, the text layout and the widgets exchange text.
 *
 * Length, comparison, copying and search, in the manner of the C library's
 * narrow functions. Every string argument must be zero-terminated unless a
 * count says how far the function reads. */
#ifndef GRAPHICS2D_MMWSTRING_H
#define GRAPHICS2D_MMWSTRING_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

typedef uint16_t MMWChar;

/* Units before the terminator. */
uint32_t MMwsstrlen(const MMWChar *s);

/* 0 when equal. When a ends first: -1 if b goes on. Otherwise a[i] - b[i] at
 * the first difference (so the first extra unit of a when b ends first). */
int MM_wstrcmp(const MMWChar *a, const MMWChar *b);

/* MM_wstrcmp over at most n units: 0 when n is 0; when a ends within the n
 * units, -1 if b goes on and 0 otherwise. */
int MM_wstrncmp(const MMWChar *a, const MMWChar *b, uint32_t n);

/* Copies src until its terminator or n units. When src ends first the rest
 * up to n is zero-filled (n units written); when n units were copied a
 * terminator follows them (n + 1 units written, so dst needs room for n + 1);
 * n = 0 writes one terminator. Answers dst. */
MMWChar *MM_wstrncpy(MMWChar *dst, const MMWChar *src, uint32_t n);

/* Widens the bytes of src (each byte one unit) until its terminator or n
 * units, zero-filling up to n; writes no terminator beyond n. Answers dst. */
MMWChar *MM_stowstrncpy(MMWChar *dst, const char *src, uint32_t n);

/* The first unit of s equal to c (the terminator itself when c is 0), or
 * null when there is none. */
const MMWChar *MM_wstrchr(const MMWChar *s, MMWChar c);

/* Same length and the same units. */
bool wideStringCompare(const MMWChar *a, const MMWChar *b);

/* When a has at least n units: whether b's first n units equal a's;
 * otherwise whether a and b are equal. */
bool wideStringNCompare(const MMWChar *a, const MMWChar *b, uint32_t n);

} // namespace Graphics2D
} // namespace TIRN

#endif
