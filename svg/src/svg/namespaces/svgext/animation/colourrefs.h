/* Colours of from, to and by that stand for another colour: currentColor
 * (the target's color property, inherited) and references to a solidColor.
 * The animation keeps the words as given and resolves them against its
 * target whenever it applies, so that a change of the target's colour
 * shows in the animation. */
#ifndef SVG_SVGEXT_ANIMATION_COLOURREFS_H
#define SVG_SVGEXT_ANIMATION_COLOURREFS_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* Whether a paint word stands for another colour. */
bool isColourReference(uint32_t word);

/* The colour a paint word stands for on target for the attribute opcode:
 * currentColor is the color property of the target or its nearest
 * ancestor that gives one (opaque black when none does); a solidColor
 * reference is that colour; anything else (a gradient, a broken
 * reference) stays the word itself. */
uint32_t resolveColourReference(XML::XMLElement *target, uint32_t opcode, uint32_t word);

} // namespace MMS
} // namespace TIRN

#endif
