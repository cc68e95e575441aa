/* XHTML documents: html, body, paragraphs, headings, lists, emphasis and
 * the rest of the subset are drawn as flowing text, not as SVG geometry.
 *
 * The three steps run beside the walk's own for every element of an XHTML
 * document: preAction sets the text style of the element (size, weight,
 * slant, decoration, colour), action moves the pen and draws (text, list
 * markers, rules, indents), postAction ends blocks. The pen is the graphics
 * context's; text starts at the pen offset by the working viewport's origin
 * and wraps at its width, each wrapped text ending its last line.
 *
 * List depth, kind and counter live in the engine style, so that the walk's
 * style stack gives back the outer list's state when a list ends; only the
 * counter outlives the item that raised it, so that the items of one list
 * number 1, 2, 3. */
#ifndef SVG_CORE_XHTML_XHTML_H
#define SVG_CORE_XHTML_XHTML_H

#include "svg/namespaces/core/style/stylestate.h"

#include "graphics2d/strings/mmwstring.h"

namespace TIRN {
namespace MMS {

struct Xhtml {
    enum ListKind : uint8_t { LIST_NONE = 0, LIST_ORDERED = 1, LIST_UNORDERED = 2 };
    /* No-break spaces that indent each list level. */
    static constexpr unsigned IndentPerLevel = 5;
    /* The deepest indent drawn, in no-break spaces. */
    static constexpr unsigned IndentLimit = 60;

    /* Whether e belongs to an XHTML document. */
    static bool isXhtml(const XML::XMLElement *e);

    /* The marker that starts a list item, zero-terminated into out (room
     * for IndentLimit + 8 characters): five no-break spaces per level of depth, then
     * "%d. " of the item's number (its low 8 bits) in an ordered list, or
     * "-" and a no-break space in an unordered one. Answers its length. */
    static uint32_t listMarker(uint8_t depth, uint8_t kind, uint8_t number, Graphics2D::MMWChar *out);

    /* Where a text starts drawing: past its leading line feeds, spaces,
     * carriage returns and tabs when a block starts (the flag is then
     * cleared), else at its start. */
    static const Graphics2D::MMWChar *textStart(const Graphics2D::MMWChar *text, uint32_t *documentFlags);

    /* The walk's steps; action answers whether it drew text. counterBefore
     * is the list counter as it was before the element's style was given
     * back. */
    static void preAction(StyleContext *context, XML::XMLElement *e);
    static bool action(StyleContext *context, XML::XMLElement *e, bool changed);
    static void postAction(StyleContext *context, XML::XMLElement *e, uint8_t counterBefore);
};

} // namespace MMS
} // namespace TIRN

#endif
