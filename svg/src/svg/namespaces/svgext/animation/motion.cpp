/* animateMotion: where the path comes from, how far along it each key point
 * lies, and the matrix of a position and direction on it. */
#include "svg/namespaces/svgext/animation/motion.h"
#include "graphics2d/math/mmfixed.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/svgext/animation/elementvalues.h"
#include "svg/namespaces/svgext/animation/interpolators.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/math/mmpoint.h"
#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/path/mmanimpath.h"
#include "graphics2d/path/mmpath.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using namespace XML;
using Graphics2D::MMAnimPath;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using Graphics2D::MMPath;
using Graphics2D::MMPoint2D;

namespace {

const MMFixed kHalfTurn = 180 << 16;

/* The point a from, to or by value holds, (0, 0) when there is none. */
MMPoint2D pointOf(const XMLAnimatedValues *values)
{
    const XMLNumberList *xy = values ? valuePointer<XMLNumberList>(values->values[0]) : nullptr;
    if (!xy || xy->count < 2)
        return {0, 0};
    return {xy->numbers[0], xy->numbers[1]};
}

/* The path of the first mpath child that names a path element. */
MMPath *mpathPath(const XMLElement *e)
{
    Document *document = e->ownerDocument;
    for (const XMLElement *child = e->firstChild; child && document; child = child->nextSibling) {
        if (child->type != ELEM_mpath)
            continue;
        const XMLAttrData *href = valueOfKind(child, ATTR_xlink_href, VK_KEY_INDEX);
        const XMLIdmapEntry *entry = href ? document->idMap.getEntry(valueWord(*href)) : nullptr;
        if (!entry || entry->kind != XMLIdmapEntry::ELEMENT || !entry->object)
            return nullptr;
        const XMLElement *path = static_cast<const XMLElement *>(entry->object);
        const XMLAttrData *d = path->type == ELEM_path ? valueOfKind(path, ATTR_d, VK_PATH) : nullptr;
        return d ? valuePointer<MMPath>(*d) : nullptr;
    }
    return nullptr;
}

MMFixed clampLength(MMFixed d, MMFixed total)
{
    return d < 0 ? 0 : d > total ? total : d;
}

/* A number word without its unit tag. */
MMFixed plainNumber(uint32_t word)
{
    return (MMFixed)(word & UNIT_FLAG ? word & ~(uint32_t)UNIT_BITS : word);
}

} // namespace

void releaseMotion(MotionState *motion, bool ownsPath)
{
    if (!motion)
        return;
    if (ownsPath)
        releaseValue(VK_PATH, pointerData(motion->path));
    Graphics2D::mmFree(motion->distances);
    Graphics2D::mmFree(motion->indexWords);
    Graphics2D::mmFree(motion);
}

int BaseAnimation::initializeAnimateMotion()
{
    MotionState *m = (MotionState *)Graphics2D::mmAlloc(sizeof(MotionState));
    if (!m) {
        switchOff();
        return 1;
    }
    memset((void *)m, 0, sizeof *m);
    motion = m;
    MMPath *path = mpathPath(element);
    if (!path) {
        const XMLAttrData *d = valueOfKind(element, ATTR_path, VK_PATH);
        path = d ? valuePointer<MMPath>(*d) : nullptr;
    }
    if (!path && !(flags() & ANIM_VALUES_GIVEN)) {
        const XMLAnimatedValues *from = animatedValuesOf(element, ATTR_from);
        const XMLAnimatedValues *to = animatedValuesOf(element, ATTR_to);
        const XMLAnimatedValues *by = animatedValuesOf(element, ATTR_by);
        if (!to && !by) {
            switchOff();
            return 1;
        }
        MMPoint2D first = pointOf(from), second = pointOf(to ? to : by);
        if (!to) {
            second.x = Graphics2D::fixAdd(first.x, second.x);
            second.y = Graphics2D::fixAdd(first.y, second.y);
        }
        path = createPath(2, 2);
        if (!path || !path->points || !path->commands) {
            releaseValue(VK_PATH, pointerData(path));
            switchOff();
            return 1;
        }
        path->MoveTo(first);
        path->BezierTo(Graphics2D::MM_PATH_LINE, &second, 1);
        flags() |= ANIM_OWNS_PATH;
    } else if (!path && values) {
        path = values->path;
    }
    if (!path) {
        switchOff();
        return 1;
    }
    m->path = path;

    MMAnimPath walker(path);
    uint32_t pathPoints = walker.getPathKeyPointCount();
    const XMLAttrData *keyPoints = valueOfKind(element, ATTR_keyPoints, VK_NUMBER_LIST);
    m->keyPoints = keyPoints ? valuePointer<XMLNumberList>(*keyPoints) : nullptr;
    uint32_t n = m->keyPoints ? m->keyPoints->count : pathPoints;
    MMFixed *lengths = (MMFixed *)Graphics2D::mmAlloc((pathPoints > 1 ? pathPoints - 1 : 1) * sizeof(MMFixed));
    m->distances = (MMFixed *)Graphics2D::mmAlloc((n ? n : 1) * sizeof(MMFixed));
    m->indexWords = (XMLAttrData *)Graphics2D::mmAlloc((n ? n : 1) * sizeof(XMLAttrData));
    if (!lengths || !m->distances || !m->indexWords || n == 0) {
        Graphics2D::mmFree(lengths);
        switchOff();
        return 1;
    }
    walker.getPathPos(0x7FFFFFFF, lengths, &m->totalLength);
    for (uint32_t i = 0; i < n; ++i) {
        if (m->keyPoints)
            m->distances[i] = clampLength(Graphics2D::fixMul(m->keyPoints->numbers[i], m->totalLength), m->totalLength);
        else
            m->distances[i] = i == 0 ? 0 : lengths[i - 1];
        m->indexWords[i] = wordData(i);
    }
    Graphics2D::mmFree(lengths);
    m->count = n;
    m->indexes = {n, nullptr, m->indexWords, nullptr};
    values = &m->indexes;
    flags() = (flags() & ~(uint32_t)(ANIM_FROM_GIVEN | ANIM_TO_GIVEN | ANIM_BY_GIVEN)) | ANIM_VALUES_GIVEN;

    const XMLAttribute *rotate = element->getAttributePair(ATTR_rotate);
    if (rotate && rotate->kind == VK_KEYWORD) {
        uint32_t keyword = valueWord(*element->getAttribute(ATTR_rotate));
        m->autoRotate = keyword == KW_auto || keyword == KW_auto_reverse;
        m->angle = keyword == KW_auto_reverse ? kHalfTurn : 0;
    } else if (rotate && rotate->kind == VK_NUMBER) {
        m->angle = plainNumber(valueWord(*element->getAttribute(ATTR_rotate)));
    }
    return 0;
}

const MMPoint2D *getLastPoint(const MMPath *path)
{
    if (!path || path->commandCount == 0 || path->pointCount == 0)
        return nullptr;
    const Graphics2D::MMPathCommand &last = path->commands[path->commandCount - 1];
    if (last.order == Graphics2D::MM_PATH_IMPLICIT_CLOSE) {
        uint32_t before = last.runCount;
        return before < path->pointCount ? &path->points[path->pointCount - before - 1] : nullptr;
    }
    /* A path that was never finished (the points of a values list) ends at
     * its last point. */
    return last.order == Graphics2D::MM_PATH_MOVE ? nullptr : &path->points[path->pointCount - 1];
}

void animateMotion(AnimationValueContext *c, int mode, XMLAttrData *out, XMLAttrData from, XMLAttrData, MMFixed f)
{
    if (mode == ADD_VALUES || !c->documentFlags || !(*c->documentFlags & DocumentFlags::DF_APPLYING_TRANSFORM))
        return;
    MotionState *m = c->motion;
    uint32_t j = valueWord(from);
    if (!m || !m->path || j >= m->count)
        return;
    MMFixed d = m->distances[j];
    if ((mode == INTERPOLATE || m->keyPoints) && j + 1 < m->count)
        d = clampLength(Graphics2D::fixAdd(d, Graphics2D::fixMul(Graphics2D::fixSub(m->distances[j + 1], d), f)),
                        m->totalLength);
    MMAnimPath walker(m->path);
    walker.getPathPos(d, nullptr, nullptr);
    MMPoint2D at = walker.position;
    MMPoint2D direction = walker.direction;
    if (direction.x || direction.y)
        Graphics2D::v2dNormalize(&direction);
    else
        direction.x = Graphics2D::MM_FIX_ONE;
    if ((c->flags & ANIM_ACCUMULATE_SUM) && c->completedIterations) {
        const MMPoint2D *last = getLastPoint(m->path);
        if (!last) {
            c->flags |= ANIM_SWITCHED_OFF;
            return;
        }
        at.x = (MMFixed)((uint32_t)at.x + c->completedIterations * (uint32_t)last->x);
        at.y = (MMFixed)((uint32_t)at.y + c->completedIterations * (uint32_t)last->y);
    }
    const MMMatrix2D *current = c->outKind == VK_MATRIX ? valuePointer<MMMatrix2D>(*out) : nullptr;
    MMMatrix2D matrix = current ? *current : MMMatrix2D::identity();
    if (!(c->flags & ANIM_ADDITIVE_SUM))
        *c->documentFlags &= ~DocumentFlags::DF_APPLYING_TRANSFORM;
    if (m->autoRotate) {
        matrix.a = direction.x;
        matrix.b = direction.y;
        matrix.c = -direction.y;
        matrix.d = direction.x;
    }
    if (m->angle)
        matrix.rotate(m->angle);
    matrix.translate(at.x, at.y);
    MMMatrix2D *result = createMatrix(matrix);
    if (!result) {
        *c->documentFlags |= DocumentFlags::DF_OUT_OF_MEMORY;
        c->flags |= ANIM_SWITCHED_OFF;
        return;
    }
    c->flags |= ANIM_OWNS_VALUE;
    *out = pointerData(result);
}

} // namespace MMS
} // namespace TIRN
