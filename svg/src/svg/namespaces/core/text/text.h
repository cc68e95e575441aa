/* The text and textArea elements: content (character data, tspan, tbreak)
 * turned into a cached multi-style layout, drawn character by character with
 * the context's text operations, and the state host editors drive: the
 * cursor, the input range before it and the predictive range after it.
 *
 * A text element is one line (tbreak is ignored); a text area breaks lines
 * at its width and at tbreak. Both know the zind extensions: a clip box
 * (text), truncation with an ellipsis (text), horizontal scrolling (text,
 * and text areas on one line) or vertical scrolling (text areas), direction
 * from the document's language, a line limit and alignment (text areas).
 *
 * The state lives in the element record's extra words (TextState). The
 * layout is built on first need and dropped whenever the element is marked
 * for redraw by a change, and when it is destroyed. */
#ifndef SVG_CORE_TEXT_TEXT_H
#define SVG_CORE_TEXT_TEXT_H

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/strings/mmwstring.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
class MMTextLayout;
}
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;
struct WalkState;

/* Scrolling states. */
enum TextScrollState {
    TSS_STOPPED = 0,
    TSS_WAITING = 2,
    TSS_SCROLLING = 3,
    TSS_AT_END = 4,
    TSS_PAUSED = 5
};

/* Results of the layout and editing operations. */
enum TextStatus {
    TXT_OK = 0,
    TXT_EXISTS = 1,   /* a layout was there already */
    TXT_FAILED = 2    /* no content, no memory, or a value clamped */
};

/* The element's text state, in the extra words of a text or textArea
 * record (zeroed at creation: stopped, no layout). */
struct TextState {
    uint32_t scrollState;           /* TextScrollState */
    Graphics2D::MMFixed scrollSpeed; /* user units per second */
    uint32_t scrollDelay;           /* ms */
    uint32_t lastScrollTime;        /* document time, ms */
    Graphics2D::MMFixed scrollOffset;
    uint8_t fits;                   /* no clip, or the first line fits it */
    uint8_t cursorVisible;
    uint16_t cursorPosition;        /* character indexes */
    uint16_t inputOffset;
    uint16_t predictOffset;
    Graphics2D::MMTextLayout *layout; /* owned, null when not built */
    uint8_t singleLine;             /* text area laid out on one scrolling line */
    struct TextLayoutKey *layoutKey; /* owned with the layout: what it was built from */
};

struct Text {
    /* The milliseconds a scrolling text waits at the start and at the end. */
    static const uint32_t ScrollDelay = 1000;
    /* The width a text without wrapping is laid out for. */
    static const Graphics2D::MMFixed NoWrap = 0x7FFF0000;

    /* Whether e is a text or textArea element. */
    static bool isText(const XML::XMLElement *e);
    /* The state of a text or textArea element, null for any other. */
    static TextState *stateOf(XML::XMLElement *e);

    /* Builds the layout of e in the renderer's current state (the element
     * and its ancestors applied), composed for width (16.16). TXT_OK,
     * TXT_EXISTS, or TXT_FAILED (no character data, no layout manager or no
     * memory; the latter two set the context's out-of-memory bit). */
    static int createCachedTextLayout(WalkState *r, XML::XMLElement *e, Graphics2D::MMFixed width);
    static int createCachedTextLayout(WalkState *r, XML::XMLElement *e) { return createCachedTextLayout(r, e, NoWrap); }
    /* Builds the layout the element's kind needs: wrapped for a text area
     * (TextArea::createCachedTextLayout), one line for a text. */
    static int buildLayout(WalkState *r, XML::XMLElement *e);

    /* Appends node's children to layout: character data in the current
     * style, tspans with their own style, line breaks for tbreak inside a
     * text area (textElement is the text or textArea). *pieces counts the
     * character data met. TXT_OK or TXT_FAILED. */
    static int buildTextLayoutFromDom(WalkState *r, Graphics2D::MMTextLayout *layout, XML::XMLElement *textElement,
                                      XML::XMLElement *node, uint32_t *pieces);

    static void destroyCachedTextLayout(XML::XMLElement *e);
    /* Before drawing: the layout goes when e is marked for redraw, when
     * what it took of the inherited style (font, size, paints, decoration,
     * white-space handling) is no longer the context's, or when it would now
     * be composed for another width than width (16.16; NoWrap for one line).
     * An ancestor's changed or animated font-size or fill marks only that
     * ancestor, not the text, and the runs of a layout keep the style they
     * were built in; a text area's width in percent follows a viewport that
     * may change without marking the text at all. */
    static void dropStaleLayout(WalkState *r, XML::XMLElement *e, Graphics2D::MMFixed width);

    /* The logical UTF-16 text of e's layout, building it when missing (the
     * element is then marked for redraw); null when it cannot be built. */
    static const Graphics2D::MMWChar *getLogicalBuffer(XML::XMLElement *e);

    /* Editing state. The setters mark the element changed when the value
     * changes, clamp into the text and answer TXT_FAILED when they had to
     * (also without a layout, which stores 0). */
    static uint8_t getCursorVisibility(XML::XMLElement *e);
    static void setCursorVisibility(XML::XMLElement *e, uint8_t visible);
    static uint16_t getCursorPosition(XML::XMLElement *e);
    static int setCursorPosition(XML::XMLElement *e, int32_t index);
    static uint16_t getInputOffset(XML::XMLElement *e);
    static int setInputOffset(XML::XMLElement *e, int32_t n);
    static uint16_t getPredictOffset(XML::XMLElement *e);
    static int setPredictOffset(XML::XMLElement *e, int32_t n);

    /* The user-space box of the character at index (the layout built when
     * missing, e's ancestors and e applied). TXT_OK or TXT_FAILED. */
    static int getGlyphBBox(XML::XMLElement *e, int32_t index, Graphics2D::MMFixedRegion *out);

    /* zind:scroll as the walk prepares the text, at document time now. */
    static void updateScrollState(XML::XMLElement *e, uint32_t now);
    /* One animation tick of a listed scrolling text at document time now. */
    static void scrollUpdate(XML::XMLElement *e, uint32_t now);
    /* Moves a scrolling text's offset on to now; it reaches the end once the
     * offset is at least range (state 4). A clock that went back restarts
     * the scroll (waiting at offset 0). */
    static void advanceScroll(TextState *s, uint32_t now, Graphics2D::MMFixed range);

    /* The vertical offset of the Thai character text[index] (the remaining
     * count counts it), added to its y; boxHeight is the height of its box
     * in the layout. */
    static Graphics2D::MMFixed performVerticalKerningForThai(int32_t index, Graphics2D::MMContext2D *c,
                                                            int32_t remaining, const Graphics2D::MMWChar *text,
                                                            Graphics2D::MMFixed boxHeight);

    /* Draws a text element in the renderer's current state; true when
     * something was drawn. */
    static bool draw(WalkState *r, XML::XMLElement *e);
};

struct TextArea {
    /* The width the layout of e is composed for in the renderer's current
     * state: its width in whole units, or NoWrap without one or for a
     * horizontally scrolling one-line area (*oneLine then set, when given). */
    static Graphics2D::MMFixed layoutWidth(WalkState *r, XML::XMLElement *e, bool *oneLine = nullptr);
    /* The layout wrapped to the width, or on one line for a horizontally
     * scrolling one-line area (singleLine then set). */
    static int createCachedTextLayout(WalkState *r, XML::XMLElement *e);
    static bool draw(WalkState *r, XML::XMLElement *e);
    static int getGlyphBBox(XML::XMLElement *e, int32_t index, Graphics2D::MMFixedRegion *out)
    {
        return Text::getGlyphBBox(e, index, out);
    }
};

} // namespace MMS
} // namespace TIRN

#endif
