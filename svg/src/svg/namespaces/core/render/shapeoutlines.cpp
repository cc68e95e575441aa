/* A shape drawn through the document's outline cache: the key of what its
 * outlines are computed from, and the stored outlines filled again while
 * that key holds. */
#include "svg/namespaces/core/render/renderer.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/outlines/outlinecache.h"

#include "graphics2d/path/mmpath.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;

namespace {

/* The key of the shape's outlines as the context would draw them now;
 * false when they are not to be kept: in bounds mode (no polygon is made),
 * inside another recording, when each polygon's box does not simply join the
 * element's box, or for dashes whose boxes are merged on their own. */
bool outlineKeyOf(const XML::XMLElement *e, const Graphics2D::MMContext2D &c, const Graphics2D::MMPath *path,
                  const XML::XMLNumberList *list, const MMFixed geometry[6], OutlineKey *key,
                  OutlinePieces *pieces)
{
    const Graphics2D::MMStyle &style = c.style;
    const bool fills = style.fillPaint.kind != Graphics2D::MM_PAINT_NONE;
    const bool strokes = style.strokePaint.kind != Graphics2D::MM_PAINT_NONE && style.halfStrokeWidth > 0;
    if (c.outlineRecorder || !c.accumulateBBox || (style.drawFlags & Graphics2D::MM_DRAW_BOUNDS))
        return false;
    if (strokes && style.dashArray && style.dashBoxMerge)
        return false;
    memset(key, 0, sizeof *key);
    pieces->count = 0;
    key->ctm = style.ctm;
    memcpy(key->geometry, geometry, sizeof key->geometry);
    key->type = e->type;
    key->fills = fills;
    key->strokes = strokes;
    if (strokes) {
        key->halfStrokeWidth = style.halfStrokeWidth;
        key->miterLimit = style.miterLimit;
        key->lineJoin = style.lineJoin;
        key->lineCap = style.lineCap;
        key->nonScalingStroke = style.nonScalingStroke;
        if (style.dashArray) {
            key->dashed = 1;
            key->dashOffset = style.dashOffset;
            pieces->add(style.dashArray, (size_t)style.dashCount * sizeof(MMFixed));
        }
    }
    if (path) {
        pieces->add(path->commands, (size_t)path->commandCount * sizeof(Graphics2D::MMPathCommand));
        pieces->add(path->points, (size_t)path->pointCount * sizeof(Graphics2D::MMPoint2D));
    }
    if (list)
        pieces->add(list->numbers, (size_t)list->count * sizeof(MMFixed));
    return true;
}

} // namespace

void Renderer::findOutlines(XML::XMLElement *e, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                            const MMFixed geometry[6], ShapeOutlines *outlines)
{
    outlines->entry = nullptr;
    outlines->keyed = document && outlineKeyOf(e, *context, path, list, geometry, &outlines->key, &outlines->pieces);
    if (outlines->keyed)
        outlines->entry = document->outlines.find(e, outlines->key, outlines->pieces);
}

void Renderer::drawOutlines(XML::XMLElement *e, const Graphics2D::MMPath *path, const XML::XMLNumberList *list,
                            const MMFixed geometry[6], ShapeOutlines &outlines)
{
    Graphics2D::MMContext2D &c = *context;
    if (outlines.entry) {
        document->outlines.replay(outlines.entry, c);
        return;
    }
    const MMFixed x = geometry[0], y = geometry[1], w = geometry[2], h = geometry[3], rx = geometry[4],
                  ry = geometry[5];
    if (!outlines.keyed) {
        drawGeometry(e, path, list, x, y, w, h, rx, ry);
        return;
    }
    document->outlines.startRecording(c);
    drawGeometry(e, path, list, x, y, w, h, rx, ry);
    document->outlines.finishRecording(e, outlines.key, outlines.pieces, c);
}

} // namespace MMS
} // namespace TIRN
