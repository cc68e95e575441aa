/* What a host's element wrappers read and change of one element, on the
 * opaque element and document records: the kind of element as a host tells
 * them apart, the walk over parents and children, copies and their removal,
 * the redraw mark and the change notice, the transform a layout sets, and
 * the editing state of texts (cursor, input and prediction offsets, glyph
 * boxes). A change to the element model changes these calls, not their
 * callers. Every call accepts a null element and then does nothing
 * (answering null, false, 0 or MMG_TEXT_FAILED). */
#ifndef SVG_CORE_HOST_MMGELEMENTS_H
#define SVG_CORE_HOST_MMGELEMENTS_H

#include "graphics2d/math/mmfixed.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMFixedRegion;
}
namespace XML {
struct XMLElement;
}
namespace MMS {
struct Document;
}
} // namespace TIRN

/* The kinds of element a host fills or hosts something in; every other
 * element is MMG_ELEMENT_OTHER. */
enum MMGElementKind {
    MMG_ELEMENT_OTHER = 0,
    MMG_ELEMENT_TEXT,
    MMG_ELEMENT_TEXT_AREA,
    MMG_ELEMENT_IMAGE,
    MMG_ELEMENT_FOREIGN_OBJECT,
    MMG_ELEMENT_USE,
    MMG_ELEMENT_DOCUMENT
};
MMGElementKind MMG_elementKind(const TIRN::XML::XMLElement *element);
/* A text or a textArea: the elements with an editing state. */
bool MMG_isTextElement(const TIRN::XML::XMLElement *element);

/* ---- the tree ---- */

TIRN::XML::XMLElement *MMG_parentElement(const TIRN::XML::XMLElement *element);
TIRN::XML::XMLElement *MMG_firstChildElement(const TIRN::XML::XMLElement *element);
TIRN::XML::XMLElement *MMG_nextSiblingElement(const TIRN::XML::XMLElement *element);
/* The document holding the element, or null. */
TIRN::MMS::Document *MMG_elementDocument(const TIRN::XML::XMLElement *element);
/* The document's root element, or null. */
TIRN::XML::XMLElement *MMG_documentRoot(const TIRN::MMS::Document *document);
/* The element the document's focus is on, or null. */
TIRN::XML::XMLElement *MMG_focusedElement(const TIRN::MMS::Document *document);
/* Takes the element out of its parent (it stays alive, detached). */
void MMG_detachElement(TIRN::XML::XMLElement *element);
/* Destroys detached subtrees of one document together. */
void MMG_destroyTrees(TIRN::XML::XMLElement *const *roots, size_t count);
/* A detached deep copy whose ids, and the inner references that name
 * elements of the subtree, carry the suffix; marked to be drawn whole, its
 * animations set up like the document's own. Null for a document, an
 * element outside a document, or when the copy cannot be made. */
TIRN::XML::XMLElement *MMG_cloneElement(TIRN::XML::XMLElement *element, const char *suffix, size_t length);
/* The element and its subtree as text the caller frees with mmFree, or
 * null. */
char *MMG_elementToString(const TIRN::XML::XMLElement *element);

/* ---- changes ---- */

/* The element changed (to be redrawn when redraw is set): the document
 * and its host hear of it as of any change made through the element
 * model. */
void MMG_elementChanged(TIRN::XML::XMLElement *element, bool redraw);
/* The element's mark to be drawn whole. */
bool MMG_isRedrawMarked(const TIRN::XML::XMLElement *element);
void MMG_setRedrawMark(TIRN::XML::XMLElement *element, bool on);
/* The element's "transform" becomes [sx 0 0 sy tx ty] (16.16), added when
 * missing; the element is marked changed only when it held another. Not
 * for a document. */
void MMG_scaleAndTranslate(TIRN::XML::XMLElement *element, TIRN::Graphics2D::MMFixed sx,
                           TIRN::Graphics2D::MMFixed sy, TIRN::Graphics2D::MMFixed tx, TIRN::Graphics2D::MMFixed ty);
/* The element names the element whose size is its document's size in a
 * box layout. */
bool MMG_hasLayoutBox(const TIRN::XML::XMLElement *element);
/* A length as a trait stores it (a rectangle trait's width or height),
 * without the low bits that say its unit. */
TIRN::Graphics2D::MMFixed MMG_withoutUnit(TIRN::Graphics2D::MMFixed length);

/* ---- the editing state of a text or textArea ---- */

/* Answers of the text calls. */
enum { MMG_TEXT_OK = 0, MMG_TEXT_FAILED = 2 };
/* The user-space box of one character: MMG_TEXT_OK, or MMG_TEXT_FAILED for
 * another element, a null region or an index that has no glyph. */
int MMG_glyphBox(TIRN::XML::XMLElement *element, int index, TIRN::Graphics2D::MMFixedRegion *out);
/* The setters clamp into the text and answer MMG_TEXT_FAILED when they had
 * to (or for another element); the getters answer 0 for another element. */
void MMG_setCursorVisible(TIRN::XML::XMLElement *element, bool visible);
bool MMG_isCursorVisible(TIRN::XML::XMLElement *element);
int MMG_setCursorPosition(TIRN::XML::XMLElement *element, int index);
int MMG_cursorPosition(TIRN::XML::XMLElement *element);
int MMG_setInputOffset(TIRN::XML::XMLElement *element, int offset);
int MMG_inputOffset(TIRN::XML::XMLElement *element);
int MMG_setPredictOffset(TIRN::XML::XMLElement *element, int offset);
int MMG_predictOffset(TIRN::XML::XMLElement *element);

#endif
