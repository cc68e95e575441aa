/* Copying one attribute value with everything it owns. */
#include "svg/namespaces/core/serialize/copying.h"
#include "svg/namespaces/core/model/element.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/wstring.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/path/mmpath.h"

#include <new>
#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace XML;
using Graphics2D::mmAlloc;
using Graphics2D::mmFree;

namespace {

void *copyBytes(const void *source, size_t bytes)
{
    void *copy = mmAlloc(bytes);
    if (copy)
        memcpy(copy, source, bytes);
    return copy;
}

char *duplicateNarrow(const char *text)
{
    return text ? (char *)copyBytes(text, strlen(text) + 1) : nullptr;
}

/* One block: the record, then the items up to and including the closing
 * zero length. */
XMLStringList *copyStringList(const XMLStringList *list)
{
    size_t units = 0;
    while (list->items[units] != 0)
        units += (size_t)list->items[units] + 2; /* length, characters, zero */
    units += 1;                                  /* the closing zero length */
    size_t itemsAt = (sizeof(XMLStringList) + alignof(uint16_t) - 1) & ~(alignof(uint16_t) - 1);
    char *block = (char *)mmAlloc(itemsAt + units * sizeof(uint16_t));
    if (!block)
        return nullptr;
    XMLStringList *copy = (XMLStringList *)block;
    copy->count = list->count;
    copy->items = (uint16_t *)(block + itemsAt);
    memcpy(copy->items, list->items, units * sizeof(uint16_t));
    return copy;
}

Graphics2D::MMPath *copyPath(const Graphics2D::MMPath *path)
{
    void *memory = mmAlloc(sizeof(Graphics2D::MMPath));
    if (!memory)
        return nullptr;
    Graphics2D::MMPath *copy = new (memory) Graphics2D::MMPath(*path);
    /* The path's copy is empty when its arrays could not be made. */
    if (copy->pointCount != path->pointCount || copy->commandCount != path->commandCount) {
        copy->~MMPath();
        mmFree(copy);
        return nullptr;
    }
    return copy;
}

XMLBeginEndList *copyBeginEnd(const XMLBeginEndList *list)
{
    XMLBeginEndList *copy = createBeginEndList(list->timeCount, list->eventTimeCount);
    if (!copy)
        return nullptr;
    memcpy(copy->times, list->times, (list->timeCount ? list->timeCount : 1) * sizeof(int32_t));
    for (uint32_t i = 0; i < list->eventTimeCount; ++i) {
        copy->eventTimes[i] = list->eventTimes[i];
        /* A name that cannot be duplicated is left out rather than shared. */
        copy->eventTimes[i].name = duplicateNarrow(list->eventTimes[i].name);
    }
    copy->set = list->set;
    return copy;
}

/* A deep copy: each value copied by its own kind, and the motion path. Null
 * when any part cannot be made (what was made is released). */
XMLAnimatedValues *copyAnimatedValues(const XMLAnimatedValues *values)
{
    XMLAnimatedValues *copy = createAnimatedValues(values->count);
    if (!copy)
        return nullptr;
    bool complete = true;
    for (uint32_t i = 0; i < values->count; ++i) {
        copy->kinds[i] = values->kinds[i];
        copy->values[i] = Element::copyAttribute(values->kinds[i], values->values[i], 0);
        complete = complete && (copy->values[i] || !values->values[i]);
    }
    if (values->path) {
        copy->path = copyPath(values->path);
        complete = complete && copy->path;
    }
    if (!complete) {
        releaseValue(VK_ANIMATION_VALUES, pointerData(copy));
        return nullptr;
    }
    return copy;
}

} // namespace

XMLAttrData Element::copyAttribute(uint32_t kind, XMLAttrData value, uint32_t dataType)
{
    if (!value || !valueKindOwnsStorage(kind))
        return value;
    void *made = nullptr;
    switch (kind) {
    case VK_STRING:
        if (DTD::isNarrowString(dataType)) {
            made = duplicateNarrow(valuePointer<const char>(value));
        } else {
            const uint16_t *text = valuePointer<const uint16_t>(value);
            made = copyBytes(text, (wstringLength(text) + 1) * sizeof(uint16_t));
        }
        break;
    case VK_NUMBER_LIST: {
        const XMLNumberList *list = valuePointer<const XMLNumberList>(value);
        XMLNumberList *copy = createNumberList(list->count);
        if (copy)
            memcpy(copy->numbers, list->numbers, list->count * sizeof(list->numbers[0]));
        made = copy;
        break;
    }
    case VK_STRING_LIST:
        made = copyStringList(valuePointer<const XMLStringList>(value));
        break;
    case VK_PATH:
        made = copyPath(valuePointer<const Graphics2D::MMPath>(value));
        break;
    case VK_MATRIX:
        made = createMatrix(*valuePointer<const Graphics2D::MMMatrix2D>(value));
        break;
    case VK_BEGIN_END:
        made = copyBeginEnd(valuePointer<const XMLBeginEndList>(value));
        break;
    case VK_ANIMATION_VALUES:
        /* Copied deeply, so that the clones of a list's template item keep
         * their focus and selection animations. The message stays the one
         * the engine has always printed here. */
        fputs("DATATYPE_ANIMATEDVALUES Not implemented yet\n", stdout);
        made = copyAnimatedValues(valuePointer<const XMLAnimatedValues>(value));
        break;
    default:
        break;
    }
    return pointerData(made);
}

} // namespace MMS
} // namespace TIRN
