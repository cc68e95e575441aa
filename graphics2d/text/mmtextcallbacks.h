/* The callback tables through which the text layout library measures the
 * characters of a layout's runs. */
#ifndef GRAPHICS2D_MMTEXTCALLBACKS_H
#define GRAPHICS2D_MMTEXTCALLBACKS_H

#include "graphics2d/text/mmtextlayout.h"

namespace TIRN {
namespace Graphics2D {

/* What a run's font style knows: malloc'd per run, freed by the style's
 * release callback. */
struct MMTextStyleContext {
    MMContext2D *context;
    const MMTextRun *run;
};

const TsFontCallbacks *MMTextFontCallbacks();
const TsStyleCallbacks *MMTextStyleCallbacks();

/* The advance of c in run's style, measured with context (which may be
 * null: the run's style alone then decides). */
MMFixed MMMeasureRunGlyph(MMContext2D *context, const MMTextRun *run, MMWChar c);

} // namespace Graphics2D
} // namespace TIRN

#endif
