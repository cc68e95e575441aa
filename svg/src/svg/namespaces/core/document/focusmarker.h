/* The focusable marker and the focus directions: what the render walk and
 * the focus share. An element belongs to the focus ring when its listener
 * list holds the marker (code Event::FOCUSABLE_MARKER without a listener);
 * the walk adds and removes it as it applies elements, and after it listed
 * the event targets a focus that stopped being focusable moves on along the
 * ring. They read and mark only the document record, so they live with it,
 * below the walk; moving the focus itself (Document::moveFocus, hit tests)
 * is focus/'s, above the walk. */
#ifndef SVG_CORE_DOCUMENT_FOCUSMARKER_H
#define SVG_CORE_DOCUMENT_FOCUSMARKER_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;

/* Focus directions. NEXT to UP_LEFT read the nav-* attribute of the same
 * place in navAttributeOf (focus/focus.h); ACTIVATE sends activate to the
 * focused element; RING searches the ring without a direction, REFIND finds
 * the focus again after the event-target list was rebuilt. */
enum MMFocusType : uint32_t {
    FOCUS_NEXT = 0,
    FOCUS_PREVIOUS = 1,
    FOCUS_UP = 2,
    FOCUS_UP_RIGHT = 3,
    FOCUS_RIGHT = 4,
    FOCUS_DOWN_RIGHT = 5,
    FOCUS_DOWN = 6,
    FOCUS_DOWN_LEFT = 7,
    FOCUS_LEFT = 8,
    FOCUS_UP_LEFT = 9,
    FOCUS_ACTIVATE = 10,
    FOCUS_RING = 11,
    FOCUS_REFIND = 12
};

/* Whether element's listener list holds the focusable marker. */
bool isFocusable(const XML::XMLElement *element);

/* The walk's focus step for element with its focusable keyword (false for
 * an element not shown): adds or removes the marker. auto is true for a
 * elements, editable text and textArea, and elements listening to focus
 * events (unless the document's noImplicitFocus is set). */
void applyFocusable(XML::XMLElement *element, Document *document, uint32_t focusableKeyword);

/* What the walk calls after it listed the event targets: a focus that
 * stopped being focusable during the listing moves on along the ring. */
void eventTargetsListed(Document *document);

} // namespace MMS
} // namespace TIRN

#endif
