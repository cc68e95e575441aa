/* Input events and focus in a document: which elements an event reaches,
 * hit-testing by drawing in picking mode, and the focus ring.
 *
 * Everything relies on the document's event-target list: in drawing order
 * (topmost last) every shown element that has listeners, or an event-target
 * proxy standing for one. The render walk lists them again when the list is
 * stale; an element belongs to the focus ring when its list holds the
 * focusable marker (code Event::FOCUSABLE_MARKER without a listener), which
 * the walk adds and removes through applyFocusable (document/focusmarker.h,
 * with the focus directions, below the render walk that calls it).
 *
 * The Document members (processEvent, setFocus, moveFocus, getNextFocus,
 * getNextFocusedElement) are declared in document.h. */
#ifndef SVG_CORE_FOCUS_FOCUS_H
#define SVG_CORE_FOCUS_FOCUS_H

#include "svg/namespaces/core/document/focusmarker.h"
#include "svg/namespaces/core/status/enginestatus.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;
struct Event;
struct Renderer;
class ReceiverFrame;

/* Statuses of Document::getNextFocus. */
enum FocusStatus {
    FOCUS_OK = 0 /* else ST_DECLINED, ST_NO_NAVIGATION or ST_NO_SUCH_ELEMENT (status/enginestatus.h) */
};

/* The nav-* opcode of a direction 0 to 9, 0xFF for any other. */
uint32_t navAttributeOf(uint32_t direction);

/* Lists the event targets again when they are stale (not for load): a walk
 * that draws nothing, after sampling animations. Answers whether the list
 * is fresh (a stale one may hold destroyed elements and must not be read). */
bool refreshEventTargets(Document *document, uint32_t eventCode);

/* Hit-tests the event's pointer position in root's subtree, topmost first;
 * on a hit the event's target is the element hit and it and its ancestors
 * go to receivers. Answers whether something was hit. */
bool processMouseEvent(Renderer *renderer, XML::XMLElement *root, Event *event, ReceiverFrame *receivers);

/* Whether the pointer position (the context's pick point) is covered by
 * element drawn in picking mode; the element is applied. */
bool checkMouseEvent(Renderer *renderer, XML::XMLElement *element);

/* Runs fn with the document's renderer, or with a walk made for the call
 * over the document's context when it has none (the root's marks are kept
 * as they were). Answers fn's answer, false without any context. */
bool withRenderer(Document *document, bool (*fn)(Renderer *renderer, void *data), void *data);

} // namespace MMS
} // namespace TIRN

#endif
