/* The declarations of a class rule ("name: value; ..."): read as attribute
 * values of an element and recorded, and copied to each member. */
#ifndef SVG_CORE_STYLE_DECLARATIONS_H
#define SVG_CORE_STYLE_DECLARATIONS_H

#include "graphics2d/memory/mmvector.h"
#include "svg/namespaces/core/model/xmlattribute.h"

namespace TIRN {
namespace XML {

struct XMLElement;

/* Parses each declaration of text (UTF-8) as e's value of the attribute it
 * names and appends a new value word and pair for it to values and pairs.
 * A declaration whose name is not an attribute of e, names style, class or
 * id, or whose value does not parse refuses the rule: XC_REFUSED, with the
 * declarations before it recorded. XC_NO_MEMORY when memory runs out. */
int recordDeclarations(XMLElement *e, const char *text, Graphics2D::MMVector *values, Graphics2D::MMVector *pairs);

/* A copy of a recorded value for element e, which then owns it. False when
 * memory runs out. */
bool copyRecordedValue(const XMLElement *e, const XMLAttribute &pair, XMLAttrData value, XMLAttrData *copy);

} // namespace XML
} // namespace TIRN

#endif
