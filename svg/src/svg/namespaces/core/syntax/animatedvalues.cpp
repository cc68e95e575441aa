/* Animation values: from, to, by and values, read with the syntax of the
 * attribute the animation targets. The target may come later in the
 * document, so these values are postponed until its end. */
#include "svg/namespaces/core/syntax/animatedvalues.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/syntax/parsecontext.h"
#include "svg/namespaces/core/syntax/strings.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/path/mmpath.h"

#include <string.h>

namespace TIRN {
namespace XML {

using MMS::DTD;
using namespace MMS::DTDNumbers;

namespace {

typedef XMLTextItem Item;

} // namespace

XMLElement *animationTargetOf(const XMLElement *e)
{
    const XMLAttribute *pair = e->getAttributePair(ATTR_xlink_href);
    const XMLAttrData *value = e->getAttribute(ATTR_xlink_href);
    if (!pair || pair->kind != VK_KEY_INDEX || valueWord(*value) == XMLIdmap::NoIndex)
        return e->parent;
    const XMLParseContext *context = parseContextOf(e);
    const XMLIdmapEntry *entry = context ? context->idMap.getEntry(valueWord(*value)) : nullptr;
    if (!entry || entry->kind != XMLIdmapEntry::ELEMENT)
        return nullptr;
    return (XMLElement *)entry->object;
}

uint32_t animationTargetAttributeOf(const XMLElement *e)
{
    if (e->type == ELEM_animateTransform || e->type == ELEM_animateMotion)
        return ATTR_transform;
    const XMLAttribute *pair = e->getAttributePair(ATTR_attributeName);
    if (!pair || pair->kind != VK_OPCODE)
        return DTD::None;
    return valueWord(*e->getAttribute(ATTR_attributeName));
}

namespace {

/* Up to three numbers; a scale's single number is used twice. */
int readTransformValue(const XMLElement *e, const Item &item, uint32_t *kind, XMLAttrData *value)
{
    MMFixed numbers[3];
    uint32_t n = readRealList(item.text, item.length, numbers, 3);
    if (n == 0 || skipWS(item.text, item.text + item.length) == item.text + item.length)
        return ST_INVALID_VALUE;
    const XMLAttribute *type = e->getAttributePair(ATTR_type);
    bool scale = type && type->kind == VK_KEYWORD && valueWord(*e->getAttribute(ATTR_type)) == KW_scale;
    if (scale && n == 1)
        numbers[n++] = numbers[0];
    XMLNumberList *list = createNumberList(n);
    if (!list)
        return XS_NO_MEMORY;
    memcpy(list->numbers, numbers, n * sizeof(MMFixed));
    *kind = VK_NUMBER_LIST;
    *value = pointerData(list);
    return XS_OK;
}

/* A coordinate pair of a motion path. */
int readMotionValue(const Item &item, uint32_t *kind, XMLAttrData *value)
{
    MMFixed xy[2];
    if (readRealList(item.text, item.length, xy, 2) != 2)
        return ST_INVALID_VALUE;
    XMLNumberList *list = createNumberList(2);
    if (!list)
        return XS_NO_MEMORY;
    list->numbers[0] = xy[0];
    list->numbers[1] = xy[1];
    *kind = VK_NUMBER_LIST;
    *value = pointerData(list);
    return XS_OK;
}

int readAnimatedValue(XMLElement *e, XMLElement *target, uint32_t opcode, const Item &item, uint32_t *kind,
                      XMLAttrData *value)
{
    if (e->type == ELEM_animateTransform)
        return readTransformValue(e, item, kind, value);
    if (e->type == ELEM_animateMotion)
        return readMotionValue(item, kind, value);
    XMLAttribute pair = {(uint8_t)opcode, VK_UNDEFINED};
    XMLAttrData parsed = 0;
    int status = target->parseValue(parseContextOf(e), item.text, item.length, &parsed, &pair);
    if (status != XS_OK) {
        releaseValue(pair.kind, parsed);
        return status == XS_NO_MEMORY ? status : ST_INVALID_VALUE;
    }
    *kind = pair.kind;
    *value = parsed;
    return XS_OK;
}

/* The motion path through the values' points. */
bool makeMotionPath(XMLAnimatedValues *values)
{
    values->path = createPath(values->count, 2);
    if (!values->path)
        return false;
    for (uint32_t i = 0; i < values->count; ++i) {
        const XMLNumberList *xy = valuePointer<XMLNumberList>(values->values[i]);
        Graphics2D::MMPoint2D point = {xy->numbers[0], xy->numbers[1]};
        if (i == 0)
            values->path->MoveTo(point);
        else
            values->path->BezierTo(Graphics2D::MM_PATH_LINE, &point, 1);
    }
    return true;
}

} // namespace

int parseAnimatedValue(XMLElement *e, uint32_t opcode, const char *text, size_t length, uint32_t *kind,
                       XMLAttrData *value)
{
    const XMLParseContext *context = parseContextOf(e);
    if (!context || !context->immediateLoad)
        return ST_DECLINED;
    if (e->flags & XMLElement::F_ANIMATION_OFF) {
        *kind = VK_UNDEFINED;
        *value = 0;
        return XS_OK;
    }
    XMLElement *target = animationTargetOf(e);
    uint32_t targetAttribute = animationTargetAttributeOf(e);
    if (!target || targetAttribute == DTD::None)
        return ST_ANIMATION_OFF;

    size_t count = opcode == ATTR_values ? splitTrimmedItems(text, length, ';', nullptr, 0) : 1;
    if (count == 0 || count > 0xFFFF)
        return ST_ANIMATION_OFF;
    XMLAnimatedValues *values = createAnimatedValues((uint32_t)count);
    if (!values)
        return XS_NO_MEMORY;
    Item *items = (Item *)Graphics2D::mmAlloc(count * sizeof(Item));
    if (!items) {
        releaseValue(VK_ANIMATION_VALUES, pointerData(values));
        return XS_NO_MEMORY;
    }
    if (opcode == ATTR_values)
        splitTrimmedItems(text, length, ';', items, count);
    else
        items[0] = {text, length};
    int status = XS_OK;
    for (size_t i = 0; i < count && status == XS_OK; ++i) {
        uint32_t itemKind = VK_UNDEFINED;
        status = readAnimatedValue(e, target, targetAttribute, items[i], &itemKind, &values->values[i]);
        values->kinds[i] = (uint8_t)itemKind;
    }
    Graphics2D::mmFree(items);
    if (status == XS_OK && e->type == ELEM_animateMotion && !makeMotionPath(values))
        status = XS_NO_MEMORY;
    if (status != XS_OK) {
        releaseValue(VK_ANIMATION_VALUES, pointerData(values));
        return status == XS_NO_MEMORY ? status : (opcode == ATTR_values ? status : (int)ST_ANIMATION_OFF);
    }
    *kind = VK_ANIMATION_VALUES;
    *value = pointerData(values);
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
