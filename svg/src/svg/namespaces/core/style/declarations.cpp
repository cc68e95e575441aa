/* Class rule declarations read as attribute values. */
#include "svg/namespaces/core/style/declarations.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/wstring.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

#include <string.h>

namespace TIRN {
namespace XML {

using namespace MMS::DTDNumbers;

namespace {

const char *trimEnd(const char *begin, const char *end)
{
    while (end > begin && isWhite(end[-1]))
        --end;
    return end;
}

/* The opcode a declaration may set on e, or 0xFF. */
uint32_t declarationOpcode(const XMLElement *e, const char *name, size_t length)
{
    const MMS::DTD::NameEntry *entry = MMS::DTD::mapKeyword(name, length);
    if (!entry || entry->attribute == 0xFF)
        return 0xFF;
    const uint32_t opcode = entry->attribute;
    /* A rule cannot name another rule, a class or an id. */
    if (opcode == ATTR_style || opcode == ATTR_class || opcode == ATTR_id)
        return 0xFF;
    if (!static_cast<const MMS::Element *>(e)->isValidAttribute(opcode))
        return 0xFF;
    return opcode;
}

/* Kinds whose values a member can be given a copy of. */
bool copyableKind(uint32_t kind)
{
    return kind != VK_PATH && kind != VK_BEGIN_END && kind != VK_ANIMATION_VALUES && kind != VK_KEY_INDEX;
}

int recordOne(XMLElement *e, uint32_t opcode, const char *text, size_t length, Graphics2D::MMVector *values,
              Graphics2D::MMVector *pairs)
{
    XMLAttribute parsed = {(uint8_t)opcode, VK_UNDEFINED};
    XMLAttrData value = 0;
    const int status = e->parseValue(XML::parseContextOf(e), text, length, &value, &parsed);
    if (status != 0 || !copyableKind(parsed.kind)) {
        releaseValue(parsed.kind, value);
        return status == 1 ? XC_NO_MEMORY : XC_REFUSED;
    }
    XMLAttrData *valueSlot = static_cast<XMLAttrData *>(Graphics2D::mmAlloc(sizeof(XMLAttrData)));
    XMLAttribute *pairSlot = static_cast<XMLAttribute *>(Graphics2D::mmAlloc(sizeof(XMLAttribute)));
    if (!valueSlot || !pairSlot || values->push(&valueSlot) != 0) {
        Graphics2D::mmFree(valueSlot);
        Graphics2D::mmFree(pairSlot);
        releaseValue(parsed.kind, value);
        return XC_NO_MEMORY;
    }
    if (pairs->push(&pairSlot) != 0) {
        values->count--;
        Graphics2D::mmFree(valueSlot);
        Graphics2D::mmFree(pairSlot);
        releaseValue(parsed.kind, value);
        return XC_NO_MEMORY;
    }
    *valueSlot = value;
    *pairSlot = parsed;
    return XC_OK;
}

void *copyBytes(const void *source, size_t bytes)
{
    void *copy = Graphics2D::mmAlloc(bytes);
    if (copy)
        memcpy(copy, source, bytes);
    return copy;
}

XMLStringList *copyStringList(const XMLStringList *list)
{
    /* The items follow the record: count items, each a length, its units
     * and a 0; then a zero length. */
    size_t units = 0;
    for (uint32_t i = 0; i < list->count; ++i)
        units += (size_t)list->items[units] + 2;
    units += 1;
    XMLStringList *copy =
        static_cast<XMLStringList *>(copyBytes(list, sizeof(XMLStringList) + units * sizeof(uint16_t)));
    if (copy)
        copy->items = reinterpret_cast<uint16_t *>(copy + 1);
    return copy;
}

} // namespace

int recordDeclarations(XMLElement *e, const char *text, Graphics2D::MMVector *values, Graphics2D::MMVector *pairs)
{
    const char *end = text + strlen(text);
    for (const char *p = text; p < end;) {
        const char *stop = static_cast<const char *>(memchr(p, ';', (size_t)(end - p)));
        if (!stop)
            stop = end;
        const char *begin = skipWhite(p, stop);
        if (begin < stop) {
            const char *colon = static_cast<const char *>(memchr(begin, ':', (size_t)(stop - begin)));
            if (!colon)
                return XC_REFUSED;
            const uint32_t opcode = declarationOpcode(e, begin, (size_t)(trimEnd(begin, colon) - begin));
            if (opcode == 0xFF)
                return XC_REFUSED;
            const char *valueBegin = skipWhite(colon + 1, stop);
            const int status =
                recordOne(e, opcode, valueBegin, (size_t)(trimEnd(valueBegin, stop) - valueBegin), values, pairs);
            if (status != XC_OK)
                return status;
        }
        p = stop < end ? stop + 1 : end;
    }
    return XC_OK;
}

bool copyRecordedValue(const XMLElement *e, const XMLAttribute &pair, XMLAttrData value, XMLAttrData *copy)
{
    *copy = value;
    if (!valueKindOwnsStorage(pair.kind) || !value)
        return true;
    void *made = nullptr;
    switch (pair.kind) {
    case VK_STRING:
        if (MMS::DTD::isNarrowString(e->dataTypeOf(pair.opcode))) {
            const char *s = valuePointer<const char>(value);
            made = copyBytes(s, strlen(s) + 1);
        } else {
            const uint16_t *s = valuePointer<const uint16_t>(value);
            made = copyBytes(s, (wstringLength(s) + 1) * sizeof(uint16_t));
        }
        break;
    case VK_NUMBER_LIST: {
        const XMLNumberList *list = valuePointer<const XMLNumberList>(value);
        XMLNumberList *listCopy = createNumberList(list->count);
        if (listCopy)
            memcpy(listCopy->numbers, list->numbers, list->count * sizeof(Graphics2D::MMFixed));
        made = listCopy;
        break;
    }
    case VK_STRING_LIST:
        made = copyStringList(valuePointer<const XMLStringList>(value));
        break;
    case VK_MATRIX:
        made = createMatrix(*valuePointer<const Graphics2D::MMMatrix2D>(value));
        break;
    default:
        return false; /* never recorded */
    }
    *copy = pointerData(made);
    return made != nullptr;
}

} // namespace XML
} // namespace TIRN
