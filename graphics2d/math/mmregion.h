/* The two rectangle types of the rasteriser. */
#ifndef GRAPHICS2D_MMREGION_H
#define GRAPHICS2D_MMREGION_H

#include "graphics2d/math/mmfixed.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* A rectangle of 16.16 values (bounding boxes). */
struct MMFixedRegion {
    MMFixed x1;
    MMFixed y1;
    MMFixed x2;
    MMFixed y2;
};

/* A rectangle of device pixels; x2 and y2 are exclusive. */
struct MMRegion {
    int16_t x1;
    int16_t y1;
    int16_t x2;
    int16_t y2;
};

} // namespace Graphics2D
} // namespace TIRN

#endif
