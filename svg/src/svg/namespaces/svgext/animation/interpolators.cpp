#include "svg/namespaces/svgext/animation/interpolators.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/syntax/numbers.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using namespace XML;

namespace {

using Graphics2D::MM_FIX_ONE;

/* Sums of words wrap as unsigned 32-bit values: an animation may overflow
 * its attribute's range, but never into undefined behaviour. */
MMFixed wrapAdd(MMFixed a, MMFixed b)
{
    return (MMFixed)((uint32_t)a + (uint32_t)b);
}

MMFixed wrapTimes(uint32_t k, MMFixed a)
{
    return (MMFixed)(k * (uint32_t)a);
}

/* from, or from + f x (to - from). */
MMFixed between(MMFixed from, MMFixed to, MMFixed f, int mode)
{
    if (mode != INTERPOLATE)
        return from;
    return wrapAdd(from, Graphics2D::fixMul(Graphics2D::fixSub(to, from), f));
}

/* Completed iterations to accumulate: 0 unless accumulate "sum" is set and
 * the accumulated value is of the kind this interpolator handles. */
uint32_t accumulations(const AnimationValueContext *c, Interpolator self)
{
    if (!(c->flags & ANIM_ACCUMULATE_SUM) || c->completedIterations == 0)
        return 0;
    return interpolatorOf(c->accumulateKind) == self ? c->completedIterations : 0;
}

bool additive(const AnimationValueContext *c)
{
    return (c->flags & ANIM_ADDITIVE_SUM) != 0;
}

/* Allocation failed: the document learns it and the animation stops. */
void outOfMemory(AnimationValueContext *c)
{
    if (c->documentFlags)
        *c->documentFlags |= DocumentFlags::DF_OUT_OF_MEMORY;
    c->flags |= ANIM_SWITCHED_OFF;
}

bool isPlainColour(uint32_t word)
{
    return (word >> 24) == 0xFF;
}

int channel(uint32_t colour, int index)
{
    return (int)((colour >> (16 - 8 * index)) & 0xFF);
}

uint32_t countOf(const XMLNumberList *list)
{
    return list ? list->count : 0;
}

} // namespace

MMFixed resolvePercentage(const AnimationValueContext *c, MMFixed word)
{
    if (((uint32_t)word & UNIT_BITS) != (UNIT_PERCENT | UNIT_FLAG))
        return word;
    MMFixed p = (MMFixed)((uint32_t)word & ~(uint32_t)UNIT_BITS) / 100;
    const MMFixed *v = c->viewport;
    switch (c->attributeFlags & (DTD::AF_HORIZONTAL_COORDINATE | DTD::AF_VERTICAL_COORDINATE |
                                 DTD::AF_HORIZONTAL_LENGTH | DTD::AF_VERTICAL_LENGTH)) {
    case DTD::AF_HORIZONTAL_COORDINATE:
        return wrapAdd(v[0], Graphics2D::fixMul(p, v[2]));
    case DTD::AF_VERTICAL_COORDINATE:
        return wrapAdd(v[1], Graphics2D::fixMul(p, v[3]));
    case DTD::AF_HORIZONTAL_LENGTH:
        return Graphics2D::fixMul(p, v[2]);
    case DTD::AF_VERTICAL_LENGTH:
        return Graphics2D::fixMul(p, v[3]);
    default:
        return word;
    }
}

void animateEnumerationOrString(AnimationValueContext *, int, XMLAttrData *out, XMLAttrData from, XMLAttrData,
                                MMFixed)
{
    *out = from;
}

void animateNumber(AnimationValueContext *c, int mode, XMLAttrData *out, XMLAttrData from, XMLAttrData to,
                   MMFixed f)
{
    MMFixed a = resolvePercentage(c, valueNumber(from));
    MMFixed result;
    if (mode == ADD_VALUES) {
        result = wrapAdd(a, resolvePercentage(c, valueNumber(to)));
    } else {
        MMFixed b = mode == INTERPOLATE ? resolvePercentage(c, valueNumber(to)) : a;
        result = between(a, b, f, mode);
        uint32_t k = accumulations(c, animateNumber);
        if (k)
            result = wrapAdd(result, wrapTimes(k, resolvePercentage(c, valueNumber(c->accumulateValue))));
        if (additive(c))
            result = wrapAdd(result, resolvePercentage(c, valueNumber(*out)));
    }
    *out = wordData((uint32_t)result & ~(uint32_t)UNIT_FLAG);
}

void animateColor(AnimationValueContext *c, int mode, XMLAttrData *out, XMLAttrData from, XMLAttrData to,
                  MMFixed f)
{
    uint32_t a = valueWord(from), b = valueWord(to);
    if (!isPlainColour(a) || (mode != SET_FROM && !isPlainColour(b))) {
        *out = mode == INTERPOLATE && f >= MM_FIX_ONE ? to : from;
        return;
    }
    /* The weight of to in 256ths; near the end of a segment to itself. */
    uint32_t w = f <= 0 ? 0 : f >= 0xFF56 ? 256 : (uint32_t)(f + 0x7F) >> 8;
    uint32_t k = mode == ADD_VALUES ? 0 : accumulations(c, animateColor);
    uint32_t accumulated = valueWord(c->accumulateValue);
    bool addUnderlying = mode != ADD_VALUES && additive(c) && isPlainColour(valueWord(*out));
    uint32_t underlying = valueWord(*out);
    uint32_t result = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        int64_t v = channel(a, i);
        if (mode == ADD_VALUES)
            v += channel(b, i);
        else if (mode == INTERPOLATE)
            v = ((int64_t)w * channel(b, i) + (int64_t)(256 - w) * channel(a, i)) >> 8;
        if (k && isPlainColour(accumulated))
            v += (int64_t)k * channel(accumulated, i);
        if (addUnderlying)
            v += channel(underlying, i);
        /* A sum past the channel's range stays at its end rather than
         * wrapping round to a dark or light colour. */
        if (v > 255)
            v = 255;
        result |= (uint32_t)v << (16 - 8 * i);
    }
    *out = wordData(result);
}

void animateNumberList(AnimationValueContext *c, int mode, XMLAttrData *out, XMLAttrData from, XMLAttrData to,
                       MMFixed f)
{
    const XMLNumberList *a = valuePointer<XMLNumberList>(from);
    const XMLNumberList *b = valuePointer<XMLNumberList>(to);
    const XMLNumberList *underlying =
        mode != ADD_VALUES && additive(c) && c->outKind == VK_NUMBER_LIST ? valuePointer<XMLNumberList>(*out)
                                                                          : nullptr;
    uint32_t n = countOf(a);
    bool fits = n != 0 && (mode == SET_FROM || countOf(b) == n) &&
                (mode == ADD_VALUES || !additive(c) || countOf(underlying) == n);
    if (!fits) {
        *out = mode == INTERPOLATE && f >= MM_FIX_ONE ? to : from;
        return;
    }
    XMLNumberList *result = createNumberList(n);
    if (!result) {
        outOfMemory(c);
        return;
    }
    const XMLNumberList *accumulated = valuePointer<XMLNumberList>(c->accumulateValue);
    uint32_t k = mode == ADD_VALUES || !accumulated ? 0 : accumulations(c, animateNumberList);
    for (uint32_t i = 0; i < n; ++i) {
        MMFixed v = resolvePercentage(c, a->numbers[i]);
        if (mode == ADD_VALUES) {
            v = wrapAdd(v, resolvePercentage(c, b->numbers[i]));
        } else {
            v = between(v, mode == INTERPOLATE ? resolvePercentage(c, b->numbers[i]) : v, f, mode);
            if (k && i < accumulated->count)
                v = wrapAdd(v, wrapTimes(k, resolvePercentage(c, accumulated->numbers[i])));
            if (underlying)
                v = wrapAdd(v, resolvePercentage(c, underlying->numbers[i]));
        }
        result->numbers[i] = v;
    }
    c->flags |= mode == ADD_VALUES ? ANIM_OWNS_BY_END : ANIM_OWNS_VALUE;
    *out = pointerData(result);
}

void animateTransform(AnimationValueContext *c, int mode, XMLAttrData *out, XMLAttrData from, XMLAttrData to,
                      MMFixed f)
{
    if (!c->documentFlags || !(*c->documentFlags & DocumentFlags::DF_APPLYING_TRANSFORM))
        return;
    /* The parameters alone: additive applies to the matrix, not to them. */
    AnimationValueContext parameters = *c;
    parameters.flags &= ~(ANIM_ADDITIVE_SUM | ANIM_OWNS_VALUE | ANIM_OWNS_BY_END);
    parameters.attributeFlags = 0;
    XMLAttrData list = 0;
    animateNumberList(&parameters, mode, &list, from, to, f);
    c->flags |= parameters.flags & ANIM_SWITCHED_OFF;
    bool owned = (parameters.flags & (ANIM_OWNS_VALUE | ANIM_OWNS_BY_END)) != 0;
    if (mode == ADD_VALUES) {
        c->flags |= parameters.flags & ANIM_OWNS_BY_END;
        *out = list;
        return;
    }
    if (parameters.flags & ANIM_SWITCHED_OFF)
        return;

    MMMatrix2D matrix = MMMatrix2D::identity();
    const MMMatrix2D *current = c->outKind == VK_MATRIX ? valuePointer<MMMatrix2D>(*out) : nullptr;
    if (current && !(*c->documentFlags & DocumentFlags::DF_FIRST_TRANSFORM))
        matrix = *current;
    if (!additive(c))
        *c->documentFlags &= ~DocumentFlags::DF_APPLYING_TRANSFORM;
    const XMLNumberList *numbers = valuePointer<XMLNumberList>(list);
    /* Room for a single translate or scale value to be completed. */
    MMFixed values[6] = {0, 0, 0, 0, 0, 0};
    uint32_t count = countOf(numbers) < 6 ? countOf(numbers) : 6;
    if (count)
        memcpy(values, numbers->numbers, count * sizeof(MMFixed));
    matrix.compose((int)c->transformType, values, count);
    if (owned)
        releaseValue(VK_NUMBER_LIST, list);
    MMMatrix2D *result = createMatrix(matrix);
    if (!result) {
        outOfMemory(c);
        return;
    }
    c->flags |= ANIM_OWNS_VALUE;
    *out = pointerData(result);
}

const Interpolator aAttributeAnimation[12] = {
    animateEnumerationOrString, /* 1 keyword */
    animateEnumerationOrString, /* 2 string */
    animateEnumerationOrString, /* 3 key-table index */
    animateNumber,              /* 4 number */
    animateColor,               /* 5 paint or colour */
    animateNumberList,          /* 6 number list */
    animateEnumerationOrString, /* 7 string list */
    animatePath,                /* 8 path */
    animateEnumerationOrString, /* 9 attribute opcode */
    animateNumber,              /* 10 time */
    animateTransform,           /* 11 every animateTransform */
    animateMotion,              /* 12 every animateMotion */
};

Interpolator interpolatorOf(uint32_t kind)
{
    return kind >= 1 && kind <= 12 ? aAttributeAnimation[kind - 1] : nullptr;
}

} // namespace MMS
} // namespace TIRN
