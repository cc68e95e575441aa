/* Anti-aliased scan conversion of polygons.
 *
 * In:  a closed device-space polygon (16.16, pixel centres at integer
 *      coordinates; the last point joins the first) with its fill rule, an
 *      optional clip polygon with its own rule, the anti-aliasing mode and the
 *      rectangle of device pixels to paint.
 * Out: the covered pixels, row by row from the top, as spans (mmspan.h).
 *
 * An active-edge converter: the polygon's and the clip's local minima (where
 * the outline turns from rising to falling, y growing downwards) are sorted
 * by y; each starts two chains of edges that walk down the outline, forward
 * and backward, until it turns up again. The active edges are kept sorted by
 * x; walking them with one winding count for the polygon and one for the clip
 * gives the spans where both cover. Edge positions carry 32 fraction bits
 * beyond 16.16, so no error accumulates down a long edge. Polygons reaching
 * far outside the surface are first brought to its edge (mmguard.h); the
 * rows and columns of bounds are then painted, those around them gathered
 * but not handed on.
 *
 * Sub-scanline mode (antiAliasing n = 1 to 8) samples 2^n lines per pixel
 * row, at the row top and every 1/2^n below it, in the 16.16 arithmetic the
 * system's drawings have always been made with (mmscan.cpp), and each span
 * adds its share, truncated to 16.16 per sample, to the coverage line.
 * Without anti-aliasing (n = 0) the one sample line is the row's top and a
 * pixel is painted whole when its centre column lies in a span. Exact mode
 * (0xFF) cuts the plane into bands that end at every row boundary, vertex
 * and start of a chain. Across each edge the coverage rises or falls by one
 * or stays (the edge's role, from the windings on its two sides), so each
 * edge adds its exact trapezoid area times its role (MMCoverageLine); where
 * two edges cross inside a band, the roles of those two change at the
 * crossing, and their areas are added in pieces on either side of it. Rows
 * crossed only by edges that keep their x, between events, are alike: one is
 * gathered and the rest repeat its spans (vertical edges, and in sub-scanline
 * mode edges leaning too little to move by a unit per sample).
 *
 * Memory pressure is a state, not a crash: every scratch block (the clamped
 * copies of polygons reaching far outside, the minima, the edge pool, the
 * active list and the crossings of a band) comes from the caller's stack
 * before the first row is painted; when one cannot be had the call answers
 * MM_NO_MEMORY and nothing is painted. The work of one row is bounded (see
 * MM_SCAN_ROW_WORK): a row of n active edges costs at most a fixed number of
 * bands or samples of n log n each, plus MM_SCAN_ROW_WORK crossings. The
 * active list is kept in order by insertion sort (in sub-scanline mode,
 * where many edges cross from sample to sample, by moves without jumps of
 * the edges that go back one to three places, found in a pass without
 * jumps), which hands over to a stable merge sort when edges overtake each
 * other in bulk. */
#ifndef GRAPHICS2D_MMSCAN_H
#define GRAPHICS2D_MMSCAN_H

#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/math/mmpoint.h"
#include "graphics2d/math/mmregion.h"
#include "graphics2d/scan/mmspan.h"
#include "graphics2d/memory/mmstack.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* The largest surface the converter paints, in pixels each way: coordinates
 * of pixels beyond it do not fit its 16.16 arithmetic with room to spare. */
const int32_t MM_MAX_SURFACE_SIZE = 16384;

/* Edge crossings within one band of exact mode, at most, that are worked out
 * exactly; a row works out MM_SCAN_ROW_WORK crossings at most over all its
 * bands. A band past either (only tangles of many crossing edges reach
 * them) is taken as if its edges kept their roles from its top: the
 * coverage of the pixels its crossing edges pass through may then be off by
 * up to the band's height (never outside 0 to 1), every other pixel is
 * exact. */
const uint32_t MM_SCAN_MAX_BAND_CROSSINGS = 1024;

/* The work of one pixel row, in visits of active edges, beyond which the row
 * is simplified: every band (exact mode) or sample (sub-scanline mode) walks
 * and sorts all active edges, and a polygon of thousands of vertices packed
 * into a few rows would otherwise cost the square of its size. In exact mode
 * a row gets MM_SCAN_ROW_WORK / (active edges) bands, between 4 and
 * MM_SCAN_MAX_BANDS_PER_ROW, and then goes on in bands of a fixed height (a
 * sixteenth of a row, or more for rows of thousands of edges) that gather
 * the events inside them at their end: an edge ending inside such a band
 * runs straight from the band's top to its end vertex, and one starting in
 * it starts at the band's bottom, so the pixels those edges pass through may
 * be off by up to the band's height; so a row with more than
 * MM_SCAN_MAX_BANDS_PER_ROW events is exact only up to that. In sub-scanline
 * mode a row crossed by that many edges is sampled fewer times, four at the
 * least, on lines of the row's own grid (the default of four samples is
 * never reduced). Ordinary shapes, with tens of edges in a row, never come
 * near it. */
const uint32_t MM_SCAN_ROW_WORK = 1u << 16;
const int MM_SCAN_MAX_BANDS_PER_ROW = 256;

/* antiAliasing value that selects exact area coverage. */
const uint8_t MM_ANTIALIAS_EXACT = 0xFF;
/* The largest sub-scanline shift (256 lines per row). */
const uint8_t MM_ANTIALIAS_MAX_SHIFT = 8;

enum MMFillRule {
    MM_FILL_NONZERO = 0,
    MM_FILL_EVENODD = 1
};

struct MMScanPolygon {
    const MMPoint2D *points; /* null for none */
    uint32_t count;
};

struct MMScanJob {
    MMScanPolygon shape;
    MMScanPolygon clip; /* points null: no clip polygon */
    uint8_t fillRule;   /* MMFillRule */
    uint8_t clipRule;   /* MMFillRule */
    uint8_t antiAliasing;
    /* The device pixels painted: non-empty, within 0..MM_MAX_SURFACE_SIZE. */
    MMRegion bounds;
    /* The device pixels of the whole surface drawn on, holding bounds: the
     * polygons are brought to within a pixel of it (mmguard.h), not of
     * bounds, so that they are cut the same whichever part of the surface
     * bounds is, and a redraw of a small rectangle gives its pixels what a
     * redraw of everything does. Empty (all zero): bounds. */
    MMRegion surface;
    /* An image pattern is painted: the shape's last row, when it ends within
     * a row, is left unpainted, and so in sub-scanline mode is the column
     * of each row's right end, unless that lies within the last pixel of
     * the surface. Their coverage is cleared all the same. */
    uint8_t imagePattern;
    /* hasShapeBox: shapeBox is the box of the shape's points (device space),
     * which the caller found already; the converter then knows from it
     * whether the shape lies within the guard box (mmguard.h) without a
     * pass over the points. */
    uint8_t hasShapeBox;
    MMFixedRegion shapeBox;
};

/* Scan-converts job and hands each row's spans to sink. line must have been
 * reserved for the width of job.surface (of job.bounds without one); it is empty again afterwards.
 * Answers MM_OK (also when nothing is covered) or MM_NO_MEMORY (nothing was
 * painted), or MM_BAD_ARGUMENT for bounds outside the limits or an
 * anti-aliasing value that is neither 0 to 8 nor 0xFF, or a surface that
 * does not hold bounds (nothing painted). */
int mmScanConvert(const MMScanJob &job, MMStackContext *scratch, MMCoverageLine *line, const MMSpanSink &sink);

/* An upper bound of the largest scratch block mmScanConvert takes for a
 * polygon of points points (without a clip polygon), in stack words: a
 * polygon whose bound exceeds MMStackContext::MaxBlockWords may fail. */
uint64_t mmScanLargestBlockWords(uint64_t points);
/* The same for a polygon known to lie within the guard box of the surface
 * (mmguard.h), which is scanned as it is, without a clamped copy. */
uint64_t mmScanLargestBlockWordsInside(uint64_t points);

} // namespace Graphics2D
} // namespace TIRN

#endif
