/* Element: the engine's element behaviour over the plain record. It adds no
 * fields to XMLElement; per-type behaviour is chosen by the type byte. */
#ifndef SVG_CORE_MODEL_ELEMENT_H
#define SVG_CORE_MODEL_ELEMENT_H

#include "svg/namespaces/core/model/xmlelement.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/math/mmregion.h"

namespace TIRN {
namespace XML {
class EventListener;
}
namespace MMS {
struct Event;
struct Document;
struct KeywordParams;

struct Element : XML::XMLElement {
    /* initialize answers ST_UNKNOWN_ELEMENT when the type's namespace is not
     * allowed in the document (status/enginestatus.h). */

    /* Bytes of the record of an element type: the plain record plus the
     * type's extra words. */
    static size_t recordSize(uint32_t type);

    /* Fills a zeroed record as an element of type t in document d. When the
     * type's namespace byte fixes the document's word and the document has no
     * child yet, the document's word becomes that byte without 0x80. Answers
     * 0, or ST_UNKNOWN_ELEMENT when the byte shares no bit with the document's
     * word (the caller destroys the element). An a element hears activate
     * and click through the document's hyperlink listener. */
    int initialize(uint8_t t, Document *d);

    /* Releases the element and everything it owns (subtree, wrapper,
     * attribute values and block, listener list) and frees the record; its
     * document forgets it (event receivers, focus and pointer, discard and
     * animation lists) and a foreignObject's host hears of it. */
    static void destroy(XML::XMLElement *element);
    /* Destroys detached subtrees of one document together, as destroy does
     * each: what the document forgets of their elements (its animation,
     * event-target and discard lists) is found in one pass over each list
     * for them all, where destroy walks the lists once per element. */
    static void destroyTrees(XML::XMLElement *const *roots, size_t count);

    /* Whether the attribute is valid on this element: the namespace bits,
     * then the type's valid list. */
    bool isValidAttribute(uint32_t opcode) const;
    /* Whether this element's type may contain an element of childType. */
    bool isValidParent(uint32_t childType) const;
    /* The data type word of an attribute on this element (the table marks
     * some as depending on the element). */
    uint32_t resolvePolymorphicAttribute(uint32_t opcode) const;

    /* ---- listener lists (events/elementevents.h) ---- */
    struct EventItem;
    struct EventItemList;
    static void addEventListener(XML::XMLElement *element, uint32_t code, XML::EventListener *listener,
                                 const char *name, unsigned char useCapture, unsigned char owned);
    static void removeEventListener(XML::XMLElement *element, uint32_t code, XML::EventListener *listener,
                                    const char *name, unsigned char useCapture);
    static void executeListeners(XML::XMLElement *element, Event *event);
    static void dispatchEvent(XML::XMLElement *element, Event *event, bool bubble);
    static bool hasListener(uint32_t code, Graphics2D::MMVector *list, const char *name);
    static bool hasUserFocusListener(Graphics2D::MMVector *list);
    static EventItemList *listOf(XML::XMLElement *element);
    static void releaseListeners(XML::XMLElement *element);

    /* The listener a handler (its script listener) or an ev:listener (its
     * handler object) owns in its first extra word (document/postprocess.cpp):
     * taken off the list of the element it listens on, and deleted. */
    static void releaseHandlerListener(XML::XMLElement *handler);

    /* ---- animations on their target (svgext/animation/) ---- */

    /* Applies the element's active and frozen animations in priority order
     * (apply non-zero), or takes them back in reverse order. */
    static void executeAnimations(XML::XMLElement *element, int apply);
    /* Drops the timing listeners and animation entries of the element's
     * list and clears its animated flag. */
    static void removeAnimations(XML::XMLElement *element);
    /* Script control of an animation element: begin (0x200000) or end
     * (0x400000) offset ms after the current document time. Nothing is
     * logged for a replay. */
    static void controlAnimation(XML::XMLElement *element, uint32_t command, int32_t offset);
    /* A script replaced from, to, by or values of an animation element: the
     * animation lets go of the old values at once and is set up again with
     * the new ones at the document's next animation step. */
    static void animationValuesChanged(XML::XMLElement *element);

    /* ---- copying and writing (serialize/) ---- */

    /* A value word owning its own copy of everything value owns; the width
     * of a string comes from the attribute's data type. 0 for a null value
     * or when memory runs out. */
    static XML::XMLAttrData copyAttribute(uint32_t kind, XML::XMLAttrData value, uint32_t dataType);

    /* Replaces *index by the index of the document's key with suffix
     * appended (the new entry takes the old entry's kind). An index outside
     * the table, or memory running out, leaves it unchanged. */
    static void addSuffixToId(Document *document, uint32_t *index, const char *suffix, size_t suffixLength);

    /* A detached copy of element in its document (its subtree too when
     * deep). Ids of the copies get the suffix and name the copies; other key
     * references get it when they name an element inside cloneRoot's
     * subtree, so that they name its copy. Null when the copy cannot be
     * made. */
    static XML::XMLElement *clone(XML::XMLElement *element, const char *suffix, size_t suffixLength, bool deep,
                                  const XML::XMLElement *cloneRoot);

    /* Writes one piece at the write position, growing the buffer: format
     * with narrow (or format alone), a UTF-16 text unit by unit as low
     * bytes, or the value of pair on element. Answers 0, or 1 when memory
     * runs out (the buffer is released then). */
    static int keywordToString(KeywordParams *params, const char *format, const char *narrow, const uint16_t *wide,
                               const XML::XMLElement *element, const XML::XMLAttribute *pair,
                               const XML::XMLAttrData *value);

    /* The element and its subtree (for a document, its root element's) as
     * a new zero-terminated 8-bit text the caller frees with mmFree; null
     * when memory runs out. Nothing is escaped. */
    static char *toString(const XML::XMLElement *element);

    /* ---- boxes and box layout (bbox/, layout/); measuring and laying out
     * need the walk, and are the renderer's (render/renderer.h) ---- */

    /* Replaces region by the axis-aligned box of its four corners mapped
     * by matrix. */
    static void getDeviceRegion(Graphics2D::MMFixedRegion *region, const Graphics2D::MMMatrix2D *matrix);

    /* Sets element's matrix attribute opcode to [sx 0 0 sy tx ty], adding
     * it when missing; marks the element changed with redraw unless it held
     * these values already. Answers 0, or 1 when memory runs out (nothing
     * changes then). */
    static int scaleAndTranslate(XML::XMLElement *element, long sx, long sy, long tx, long ty,
                                 unsigned char attribute);
};

} // namespace MMS
} // namespace TIRN

#endif
