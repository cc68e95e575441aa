/* The font engine shared by every graphics context of the process: one
 * font scaler state with the rasteriser's default font (see mmfontpath.h)
 * and the installed faces styles name (see mmfontfaces.h), started
 * by the first context that takes a reference and stopped when the last
 * reference is given back (MMContext2D::initFontLib, releaseFontLib).
 *
 * Each context that holds a reference has its own copy of the font's
 * metrics (style.fontMetrics); a context without one draws no text.
 * Single-threaded, like the contexts: no locks. */
#ifndef GRAPHICS2D_MMFONTLIB_H
#define GRAPHICS2D_MMFONTLIB_H

#include "graphics2d/math/mmfixed.h"

#include "fontscaler.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {

/* A context's record of the default font's metrics. */
struct MMFontMetrics {
    FS_FONT_METRICS font;
};

/* The engine's state, null while no context holds a reference. */
FS_STATE *MMFontEngine();

/* Contexts holding a reference on the engine. */
uint32_t MMFontEngineUsers();

/* The emboldening (16.16 fraction of the em) of a style word: by the weight
 * class in its low four bits, 5 to 9 from 2556 up to 6556, 1966 (about 3%)
 * for every other weight. */
MMFixed MMEmboldeningOf(uint32_t fontStyle);

/* MMEmboldeningOf, or 0 while emboldening is switched off. */
MMFixed MMFontEngineEmboldening(uint32_t fontStyle);

/* The advance of c in context's style as the text layout library measures
 * it (getTextWidth); half the font size in a context without a font. */
MMFixed MMMeasureGlyphAdvance(struct MMContext2D *context, uint16_t c);

/* Test hooks. Emboldening switched off sets 0 whatever the weight, so that
 * outlines are the font's own (on by default). */
void MMFontEngineSetEmboldening(bool on);

} // namespace Graphics2D
} // namespace TIRN

#endif
