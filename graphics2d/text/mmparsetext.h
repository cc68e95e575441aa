/* White-space normalisation of text before it is laid out or drawn. */
#ifndef GRAPHICS2D_MMPARSETEXT_H
#define GRAPHICS2D_MMPARSETEXT_H

#include "graphics2d/strings/mmwstring.h"

namespace TIRN {
namespace Graphics2D {

/* Copies src to dst (which may be src itself) with its white space
 * normalised, zero-terminated, and answers the units written.
 * With preserve: tab, line feed and no-break space become spaces and carriage
 * returns are dropped. Without: leading carriage returns, line feeds, spaces
 * and tabs are skipped, carriage returns and line feeds dropped, and a run of
 * spaces and tabs becomes one space. */
uint32_t MMParseText(MMWChar *dst, const MMWChar *src, bool preserve);

} // namespace Graphics2D
} // namespace TIRN

#endif
