/* Bidirectional classes: ICU's UCharDirection, folded into the sixteen
 * classes of the library. The first sixteen are the same in both; the later
 * ones of ICU take the class that behaves the same in a layout. */
#include "textlayout.h"

#include <unicode/uchar.h>

namespace {

static_assert((int)U_RIGHT_TO_LEFT_OVERRIDE == (int)TS_BIDI_RLO, "ICU's first sixteen classes are the library's");
static_assert(U_POP_DIRECTIONAL_ISOLATE == 22, "ICU's classes end with the isolates");

const int8_t kClassOfDirection[23] = {
    TS_BIDI_L, TS_BIDI_R, TS_BIDI_EN, TS_BIDI_ES, TS_BIDI_ET, TS_BIDI_AN, TS_BIDI_CS, TS_BIDI_B,
    TS_BIDI_S, TS_BIDI_WS, TS_BIDI_ON, TS_BIDI_LRE, TS_BIDI_LRO, TS_BIDI_AL, TS_BIDI_RLE, TS_BIDI_RLO,
    /* PDF (pop directional format): ends an embedding, sets no direction. */
    TS_BIDI_ON,
    /* NSM (non-spacing mark): takes its neighbour's direction, sets none. */
    TS_BIDI_ON,
    /* BN (boundary neutral: joiners, format controls): ignored, sets none. */
    TS_BIDI_ON,
    /* FSI, LRI, RLI, PDI: isolates are neutral to the text around them. */
    TS_BIDI_ON, TS_BIDI_ON, TS_BIDI_ON, TS_BIDI_ON,
};

} // namespace

int32_t TsUnicode_getBidiCharType(uint32_t c)
{
    const int direction = (int)u_charDirection((UChar32)c);
    if (direction < 0 || direction >= (int)(sizeof kClassOfDirection))
        return TS_BIDI_ON;
    return kClassOfDirection[direction];
}
