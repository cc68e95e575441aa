/* The focusable marker in an element's listener list, and the focus found
 * again after the walk listed the event targets (document/focusmarker.h). */
#include "svg/namespaces/core/document/focusmarker.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

namespace {

bool isEditableText(const XMLElement *element)
{
    if (element->type != ELEM_text && element->type != ELEM_textArea)
        return false;
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_editable);
    return pair && pair->kind == XML::VK_KEYWORD && XML::valueWord(*element->getAttribute(ATTR_editable)) == KW_simple;
}

} // namespace

bool isFocusable(const XMLElement *element)
{
    const Graphics2D::MMVector *list = element ? representedElementOf(const_cast<XMLElement *>(element))->listeners : nullptr;
    if (!list)
        return false;
    for (uint16_t i = 0; i < list->count; ++i) {
        const Element::EventItem *item = static_cast<const Element::EventItem *>(list->items) + i;
        if (item->code == Event::FOCUSABLE_MARKER && !item->listener)
            return true;
    }
    return false;
}

void applyFocusable(XMLElement *element, Document *document, uint32_t focusableKeyword)
{
    if (!element || !document || (element->flags & XMLElement::F_PROXY))
        return;
    bool wanted;
    if (focusableKeyword == KW_auto)
        wanted = element->type == ELEM_a || isEditableText(element) ||
                 (!document->noImplicitFocus && Element::hasUserFocusListener(element->listeners));
    else
        wanted = focusableKeyword == KW_true;
    if (wanted == isFocusable(element))
        return;
    const bool listing = (document->documentFlags & Document::DF_TARGETS_STALE) != 0;
    if (wanted) {
        Element::addEventListener(element, Event::FOCUSABLE_MARKER, nullptr, nullptr, 0, 0);
    } else {
        Element::removeEventListener(element, Event::FOCUSABLE_MARKER, nullptr, nullptr, 0);
        /* The focus itself left the ring: after the listing it moves on
         * from here. */
        XMLElement *focused = document->focusedElement;
        if (listing && focused && element->isAnAncestor(focused))
            document->focusIndex = document->eventTargets.count;
    }
    if (!listing)
        document->documentFlags |= Document::DF_FOCUS_LOST;
}

void eventTargetsListed(Document *document)
{
    if (document->focusIndex >= 0 && document->focusedElement &&
        !(document->documentFlags & Document::DF_TARGETS_STALE))
        document->moveFocus(FOCUS_REFIND, false);
}

} // namespace MMS
} // namespace TIRN
