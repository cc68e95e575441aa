/* Glyph outlines of the font scaler as the rasteriser's paths. */
#ifndef GRAPHICS2D_MMEXTENDEDFONT_H
#define GRAPHICS2D_MMEXTENDEDFONT_H

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmstack.h"
#include "graphics2d/path/mmpath.h"

#include "fontscaler.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

struct MMExtendedFont {
    /* Appends outline to path: every point (x, y) becomes (x - 0.5,
     * 0.5 - y), y turned downward and moved by half a pixel so that the
     * glyph's origin falls on a pixel corner once the pen is on a pixel
     * centre. Moves start contours (the one before is closed), lines and
     * quadratics follow; a quadratic whose control point lies on the curve
     * becomes two lines. A path that received commands is closed and ended.
     * Points the outline promises but does not hold end the conversion. */
    static void ConvertPath(const FS_OUTLINE &outline, MMPath *path);

    /* The outline of c under the glyph matrix (xx, xy, yx, yy, pixels per
     * em, y up) with the emboldening given; null when the engine has none.
     * Release it with FS_free_char. */
    static FS_OUTLINE *GetOutline(FS_STATE *engine, uint32_t c, const FS_FIXED matrix[4], FS_FIXED emboldening);

    /* Test hook: outlines fetched by GetOutline since the process started. */
    static uint64_t OutlineFetches();
};

} // namespace Graphics2D
} // namespace TIRN

#endif
