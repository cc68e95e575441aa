/* The work an element's end tag and its destruction set off in the feature
 * folders above document/, as a table: one row per element type for what
 * that type owns (a font's table entry, a text's cached layout, a layout
 * group's slots, a style sheet's class rules) and the steps every element of
 * a kind takes (a timed element's animation, its off-screen buffer, its
 * the animations that name it; its script object and a handler's script
 * listener are the script bindings' share, document/scripthooks.h).
 * Document::postProcessElement and Element::destroy run the table; the
 * feature folders own the functions it names, and the table is gathered
 * above them all (elementrows/elementrows.cpp), so the element record and
 * the document include none of the features. */
#ifndef SVG_CORE_DOCUMENT_ELEMENTROWS_H
#define SVG_CORE_DOCUMENT_ELEMENTROWS_H

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

namespace KJS {
class JSValue;
} // namespace KJS

struct JsEngine;

namespace TIRN {
namespace XML {
class EventListener;
struct XMLClassMap;
}
namespace MMS {
struct Document;

/* What one element type's end tag sets off and its destruction releases.
 * Any step may be null. */
struct ElementRow {
    /* The element's end tag was read (its subtree is complete). */
    void (*endTag)(Document *document, XML::XMLElement *element);
    /* Runs before the element's attribute values go; document is null
     * when the element is in no document. */
    void (*release)(XML::XMLElement *element, Document *document);
};

struct ElementRowTable {
    ElementRow row[DTD::ElementCount];
    /* The end tag of a timed element (DTD::EF_TIMED) outside a subtree
     * with animation off: its animation joins the document's list. */
    void (*startAnimation)(Document *document, XML::XMLElement *element);
    /* Every element in a document, before its type's row: its off-screen
     * buffer goes, so a later element at the same address cannot find it. */
    void (*releaseBuffer)(Document *document, const XML::XMLElement *element);
    /* Every element in a document, after its attribute values went:
     * animations stop naming it, and a timed element's own animation goes
     * with its event-time log entries. */
    void (*forgetAnimations)(Document *document, XML::XMLElement *element);
    /* Subtrees that go together (every element marked F_GOING, none freed
     * yet): the same for all their elements in one pass over the animation
     * list, which then holds no entry that names one. */
    void (*forgetGoingAnimations)(Document *document);

    /* ---- the document record's own share ---- */

    /* The CSS class map a new document starts with (null when memory runs
     * out), and its release when the document goes. */
    XML::XMLClassMap *(*createClassMap)(Document *document);
    void (*destroyClassMap)(XML::XMLClassMap *map);
    /* The state of an animation entry (AnimationEntry::ANIMATION) whose
     * document goes. */
    void (*destroyAnimation)(void *animation);
    /* What the document's off-screen buffers and its list of upcoming
     * interval ends hold, when the document goes. */
    void (*releaseAllBuffers)(Document *document);
    void (*releaseUpcomingEndTimes)(Document *document);
    /* The uses of the documents it referenced, when the document goes
     * (the referenced documents belong to the host's cache). */
    void (*releaseSubDocuments)(Document *document);
    /* A text of the document's scrolling list at a tick of its clock. */
    void (*scrollText)(XML::XMLElement *text, uint32_t now);
    /* What parsing a value of the document may call on it
     * (elementrows/parsehooks.cpp). */
    const XML::XMLParseHooks *parseHooks;
};

extern const ElementRowTable aElementRows;

} // namespace MMS
} // namespace TIRN

#endif
