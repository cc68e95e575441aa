/* Animation values (from, to, by, values) of timed elements. */
#ifndef SVG_CORE_SYNTAX_ANIMATEDVALUES_H
#define SVG_CORE_SYNTAX_ANIMATEDVALUES_H

#include "svg/namespaces/core/model/xmlelement.h"

namespace TIRN {
namespace XML {

/* Reads opcode's text on the animation element e into animated values
 * (*kind 13): values is a ';' list, the others one value, each read with the
 * syntax of the attribute the animation targets (for animateTransform up to
 * three numbers, for animateMotion a point of the motion path). Until the
 * document reads postponed values the answer is 0xF0; an animation already
 * switched off keeps nothing (0, kind undefined). Answers 0, 1, 0xF0, 0xE0
 * (no target or target attribute, or a from, to or by that does not read)
 * or the failing item's status. */
int parseAnimatedValue(XMLElement *e, uint32_t opcode, const char *text, size_t length, uint32_t *kind,
                       XMLAttrData *value);

/* The element the animation e targets (its xlink:href's element, else its
 * parent; null for a reference to no element) and the attribute it changes
 * (0xFF when none). */
XMLElement *animationTargetOf(const XMLElement *e);
uint32_t animationTargetAttributeOf(const XMLElement *e);

} // namespace XML
} // namespace TIRN

#endif
