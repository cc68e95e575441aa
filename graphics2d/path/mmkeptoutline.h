/* The device outline a path was last filled with, kept with the path so that
 * a path filled again under the same matrix is not flattened and transformed
 * again.
 *
 * In:  the path, the ctm and flatness tolerance it is drawn with, and the
 *      device polygon drawing made of it.
 * Out: that polygon again, for as long as the path's points, commands, the
 *      ctm and the tolerance stay what they were.
 *
 * The key is the path's content itself, compared byte for byte with a copy
 * kept beside the outline: code that writes into a path's arrays directly
 * (an animation morphing points in place) never gets a stale outline, and no
 * hash can collide. The building calls of MMPath drop the outline at once.
 *
 * Memory: one block from mmAlloc per path, reused in place while it fits;
 * outlines of more than MM_KEPT_OUTLINE_MAX_POINTS points are not kept, so a
 * path holds at most a bounded outline besides a copy of itself. A block
 * that cannot be had only means nothing is kept.
 *
 * Filling a path writes what it keeps, though the path is const to drawing:
 * a path is filled by one thread at a time, as the contexts drawing it are. */
#ifndef GRAPHICS2D_MMKEPTOUTLINE_H
#define GRAPHICS2D_MMKEPTOUTLINE_H

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* The largest outline kept, in points (8 KiB). */
const uint32_t MM_KEPT_OUTLINE_MAX_POINTS = 1024;

/* The outline kept for path under ctm and tolerance, or null when none is
 * (or the path has changed since); *count gets its number of points. */
const MMPoint2D *mmKeptOutline(const MMPath &path, const MMMatrix2D &ctm, uint32_t tolerance, uint32_t *count);

/* Keeps count device points as path's outline under ctm and tolerance,
 * replacing what it kept before; nothing is kept when the outline is too
 * large or memory runs out. */
void mmKeepOutline(const MMPath &path, const MMMatrix2D &ctm, uint32_t tolerance, const MMPoint2D *points,
                   uint32_t count);

/* Frees what path keeps. */
void mmDropKeptOutline(const MMPath &path);

} // namespace Graphics2D
} // namespace TIRN

#endif
