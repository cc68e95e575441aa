/* What the text and text-area drawing share: reading their attributes,
 * a renderer for questions asked outside a walk, and drawing one character
 * with the editing decorations. */
#ifndef SVG_CORE_TEXT_TEXTINTERNAL_H
#define SVG_CORE_TEXT_TEXTINTERNAL_H

#include "svg/namespaces/core/text/text.h"

#include "svg/namespaces/core/walk/walkstate.h"
#include "svg/namespaces/core/style/stylestate.h"

#include <stdint.h>

namespace TIRN {
namespace MMS {

/* A renderer over e's document with e's ancestors and e applied, for
 * questions asked outside a walk; everything is undone when it goes. */
struct StandaloneText {
    explicit StandaloneText(XML::XMLElement *e);
    ~StandaloneText();
    StandaloneText(const StandaloneText &) = delete;
    StandaloneText &operator=(const StandaloneText &) = delete;

    XML::XMLElement *element;
    WalkState renderer;
    Graphics2D::MMStyle savedStyle;
    bool initialized = false;
    bool ancestors = false;
    bool applied = false; /* e is applied: the renderer may be used */
};

/* One coordinate list of a text: its words (unit tags kept) or one number. */
struct CoordinateList {
    const uint32_t *words;
    uint32_t count;
    uint32_t single;

    void read(const XML::XMLElement *e, uint32_t opcode);
    /* Item i resolved against reference (percentages), origin added to
     * percentages. */
    Graphics2D::MMFixed at(uint32_t i, Graphics2D::MMFixed reference, Graphics2D::MMFixed origin) const;
};

/* The keyword of opcode on e, or 0xFF. */
uint32_t keywordOf(const XML::XMLElement *e, uint32_t opcode);
/* The number of opcode on e (unit tag dropped) into *out; false when absent. */
bool numberAttribute(const XML::XMLElement *e, uint32_t opcode, Graphics2D::MMFixed *out);
/* zind:bidi "true". */
bool followsDocumentDirection(const XML::XMLElement *e);
/* Whether the document's language is right to left. */
bool documentIsRightToLeft(const XML::XMLElement *e);

/* The state of one text's drawing that the characters share. */
struct GlyphPainter {
    WalkState *renderer;
    XML::XMLElement *element;
    TextState *state;
    Graphics2D::MMTextLayout *layout;
    const Graphics2D::MMWChar *buffer; /* the layout's characters */
    int32_t length;
    bool editing;                      /* the cursor is visible */
    /* The editing indexes clamped into the text: the cursor, the input
     * range's length before it and the predictive range's after it. */
    int32_t cursor;
    int32_t input;
    int32_t predict;
    Graphics2D::MMFixed lineHeight;    /* the first line's */
    Graphics2D::MMFixedRegion box;     /* what was drawn, merged */

    void begin(WalkState *r, XML::XMLElement *e, TextState *s);
    /* Draws character index at (x, y), rotated by *rotation when given;
     * Thai adjustment, input underline, predictive highlight and the cursor
     * included. */
    void drawCharacter(int32_t index, Graphics2D::MMFixed x, Graphics2D::MMFixed y,
                       const Graphics2D::MMFixed *rotation);
    /* One character (or the ellipsis) at (x, y) in the context's style. */
    void drawGlyph(Graphics2D::MMWChar c, Graphics2D::MMFixed x, Graphics2D::MMFixed y);
    /* The merged box becomes the context's box. */
    void finish();

private:
    void drawCursor(Graphics2D::MMFixed x, Graphics2D::MMFixed y);
    void merge(const Graphics2D::MMFixedRegion &b);
};

/* The SVG-font branch of text drawing: draws c at (x, y) with the style's
 * SVG font (style.svgFont) and answers true, or answers false when it did
 * not draw, so that the font engine draws instead. */
bool drawWithSvgFont(Graphics2D::MMContext2D *c, Graphics2D::MMWChar ch, Graphics2D::MMFixed x,
                     Graphics2D::MMFixed y);

/* What of a run's style the characters take (paints, font). */
void takeRunStyle(Graphics2D::MMStyle *style, const Graphics2D::MMStyle &run);
/* Narrows the context's device clip to the user rectangle; false when
 * nothing is left. */
bool clipTo(WalkState *r, Graphics2D::MMFixed x, Graphics2D::MMFixed y, Graphics2D::MMFixed width,
            Graphics2D::MMFixed height);

/* v limited to the 16.16 range. */
inline Graphics2D::MMFixed saturated(int64_t v)
{
    return (Graphics2D::MMFixed)(v > INT32_MAX ? INT32_MAX : v < -INT32_MAX ? -INT32_MAX : v);
}

/* fixMul(speed, seconds) of an elapsed time in ms, without overflow. */
Graphics2D::MMFixed scrollDistance(Graphics2D::MMFixed speed, uint32_t elapsedMs);

} // namespace MMS
} // namespace TIRN

#endif
