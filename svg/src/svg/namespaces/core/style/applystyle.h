/* Applying an element's presentation attributes to the drawing state: what
 * each attribute writes into the style block (MMStyle and EngineStyle), the
 * paint-server references resolved after them, and the values in force on an
 * element read without drawing. */
#ifndef SVG_CORE_STYLE_APPLYSTYLE_H
#define SVG_CORE_STYLE_APPLYSTYLE_H

#include "svg/namespaces/core/style/stylestate.h"

namespace TIRN {
namespace MMS {

/* applyPresentationAttributes answers ST_SKIP (status/enginestatus.h) when a
 * conditional-processing attribute is not satisfied: the element is
 * skipped. */

/* Visits e's attributes in block order and writes their effect into the
 * style (second pass when color was set), then resolves a kept color
 * reference unless the document is measuring only. out receives what the
 * later steps of applying need, the fill and stroke references among them.
 * Answers 0 or ST_SKIP. */
int applyPresentationAttributes(StyleContext *context, XML::XMLElement *e, AppliedAttributes *out);

/* Resolves the fill and stroke references applyPresentationAttributes kept
 * in applied (paint servers), unless the document is measuring only. The
 * caller does so once e's own transform is in the context: a
 * userSpaceOnUse gradient is mapped through the context's ctm, the
 * element's own user space. */
void resolvePaintReferences(StyleContext *context, XML::XMLElement *e, const AppliedAttributes &applied);

/* A colour reference's answer: opacity 16.16 and colour ARGB. */
struct RefColor {
    Graphics2D::MMFixed opacity;
    uint32_t colour;
};

/* Resolves the paint reference at key-table index for opcode fill, stroke or
 * color of element e: follows solidColor chains (stopping at a cycle, a
 * missing or non-element entry) and, with a style context, writes the paint
 * record (fill, stroke) or the current colour (color); a gradient target
 * becomes the fill or stroke paint through applyGradient. pair is written
 * only when a solidColor was reached. context may be null (stop lists,
 * animations): then only pair is written. */
void applyRefColor(XML::XMLElement *e, StyleContext *context, uint32_t opcode, uint32_t index, RefColor *pair);

/* Makes the fill (opcode fill) or stroke paint the gradient at key-table
 * index; the paint is none when it is not a gradient or fails to apply.
 * Answers the gradient's status (0 gradient, 2 solid), or 2 when there is
 * none. Built by gradients/ (gradientpaint.cpp). */
int applyGradient(XML::XMLElement *e, StyleContext *context, uint32_t opcode, uint32_t index);

/* The values in force on e for each of count opcodes, gathered from the
 * outermost ancestor down to e (values other than inherit override; every
 * property is gathered this way), starting from each opcode's default. A
 * percentage of x, y, width or height is resolved against the context's
 * working viewport, which must be that of e's parent (the caller applies the
 * ancestors). Answers 0, or 1 when memory runs out. */
int getComputedValues(XML::XMLElement *e, StyleContext *context, const uint8_t *opcodes, XML::XMLAttrData *values,
                      uint8_t *kinds, unsigned count);

/* The text of e's xlink:href as its key-table entry names it: a new
 * zero-terminated copy the caller frees with mmFree, or null for another
 * opcode, a missing value or memory run out. The document has no base to
 * resolve against yet, so the IRI comes back as written. */
char *getComputedString(XML::XMLElement *e, uint32_t opcode);

/* Releases the gradient stop arrays that applying an element took from the
 * context's stack (drawFlags 0x2, 0x4), stroke first as it was taken last.
 * Built by gradients/ (gradientpaint.cpp). */
void releaseElementGradients(StyleContext *context);

} // namespace MMS
} // namespace TIRN

#endif
