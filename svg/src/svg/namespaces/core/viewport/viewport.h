/* Viewports: the rectangle of user space that an svg element's content is
 * laid into, the fitting of its viewBox by preserveAspectRatio, and the svg
 * element's step of the render walk.
 *
 * The visible and working viewports live in EngineStyle; the fitting is
 * composed onto the context's viewMatrix, and ctm is recomputed as viewMatrix
 * followed by viewportMatrix. */
#ifndef SVG_CORE_VIEWPORT_VIEWPORT_H
#define SVG_CORE_VIEWPORT_VIEWPORT_H

#include "svg/namespaces/core/style/stylestate.h"

namespace TIRN {
namespace MMS {

/* preserveAspectRatio bits. */
enum AspectRatioBits {
    AR_X_MAX = 0x1,
    AR_Y_MAX = 0x2,
    AR_X_MID = 0x4,
    AR_Y_MID = 0x8,
    AR_MEET = 0x40,
    AR_SLICE = 0x80
};

/* Bit of the context's errors: a viewBox too small to fit (a whole-number
 * width or height of 0). */
static constexpr uint16_t InvalidViewBoxError = 0x4;

/* Status of Svg::apply when the svg's content must not be drawn. */
static constexpr int SkipContent = 0x40000;

struct Viewport {
    /* The AspectRatioBits of a preserveAspectRatio value word. */
    static uint32_t aspectBits(uint32_t word);

    /* Sets the visible viewport's corner to (x, y) and its size: a kept
     * dimension writes the current size back to the caller; otherwise a
     * non-zero size replaces it (a percentage of the current size), and 0
     * leaves it. The working viewport becomes a copy. With clip, the device
     * clip is narrowed to the viewport's device box, except in a kept
     * dimension (keep flag or exactly 100%). */
    static void setViewport(StyleContext *context, Graphics2D::MMFixed x, Graphics2D::MMFixed y,
                            Graphics2D::MMFixed *width, Graphics2D::MMFixed *height, bool keepWidth, bool keepHeight,
                            bool clip);

    /* Fits the viewBox (vx, vy, vw, vh) into the working viewport by the
     * aspect bits and composes it onto viewMatrix. A whole-number width or
     * height below 1 sets InvalidViewBoxError and changes nothing: answers
     * false. extent (or null) receives the part of the viewBox that stays
     * visible, relative to its corner. */
    static bool applyAspectRatio(StyleContext *context, Graphics2D::MMFixed vx, Graphics2D::MMFixed vy,
                                 Graphics2D::MMFixed vw, Graphics2D::MMFixed vh, uint32_t aspect, SVGViewport *extent);
};

struct Svg {
    /* The svg element's step: its viewport, clip and viewBox fitting.
     * Answers 0, or SkipContent when nothing inside is drawn. */
    static int apply(StyleContext *context, XML::XMLElement *svg);

    /* The width and height words of an svg record (kept between walks). */
    static Graphics2D::MMFixed *sizeWords(XML::XMLElement *svg);
};

} // namespace MMS
} // namespace TIRN

#endif
