/* What the element record's own operations ask of the document it belongs
 * to: the key table its id values bind in, the class map its class values
 * leave, the report of a changed attribute, and the graphics context whose
 * stack ancestor lists are taken from. The document record is built on the
 * element record and sits above it, so these are declared here and built
 * with it (document/document.cpp; leaving a class with the class map, in
 * style/classmap.cpp). For an element in no document each does nothing or
 * answers null. */
#ifndef SVG_CORE_MODEL_DOCUMENTLINK_H
#define SVG_CORE_MODEL_DOCUMENTLINK_H

#include "svg/namespaces/core/model/xmlattribute.h"

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
}
namespace XML {

struct XMLElement;
struct XMLIdmap;

/* The key table of element's document. */
XMLIdmap *keyTableOf(const XMLElement *element);

/* The class item of element's class value (pair) leaves its class in the
 * document's class map: the item belongs to the map, the element only
 * stops being a member, so that no item keeps a dead member. */
void leaveClass(XMLElement *element, XMLAttrData *value, XMLAttribute *pair);

/* The root of element's document is redrawn (a paint server changed: what
 * uses it is somewhere under the root). */
void redrawDocumentRoot(XMLElement *element);

/* An attribute of element changed: the document is marked mutated and the
 * host's mutation callback told whether it must redraw. */
void reportAttributeMutation(XMLElement *element, bool redraw);

/* The graphics context of element's document (its stack). */
Graphics2D::MMContext2D *graphicsContextOf(const XMLElement *element);

} // namespace XML
} // namespace TIRN

#endif
