/* Storage of the owning value kinds: making it and releasing it. */
#include "svg/namespaces/core/model/xmlattribute.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/path/mmpath.h"

#include <new>
#include <string.h>

namespace TIRN {
namespace XML {

using Graphics2D::mmAlloc;
using Graphics2D::mmFree;
using Graphics2D::MMFixed;
using Graphics2D::MMMatrix2D;
using Graphics2D::MMPath;

namespace {

/* Limits that keep every size computation below far inside size_t. */
constexpr uint32_t MaxListItems = 1u << 26;
constexpr uint32_t MaxBeginEndItems = 255; /* the counts are 8-bit */

size_t alignUp(size_t n, size_t alignment)
{
    return (n + alignment - 1) & ~(alignment - 1);
}

void destroyPath(MMPath *path)
{
    if (!path)
        return;
    path->~MMPath();
    mmFree(path);
}

void releaseBeginEnd(XMLBeginEndList *list)
{
    for (uint32_t i = 0; i < list->eventTimeCount; ++i)
        mmFree(list->eventTimes[i].name);
    mmFree(list);
}

void releaseAnimatedValues(XMLAnimatedValues *values)
{
    for (uint32_t i = 0; i < values->count; ++i)
        releaseValue(values->kinds[i], values->values[i]);
    destroyPath(values->path);
    mmFree(values);
}

} // namespace

bool valueKindOwnsStorage(uint32_t kind)
{
    switch (kind) {
    case VK_STRING:
    case VK_NUMBER_LIST:
    case VK_STRING_LIST:
    case VK_PATH:
    case VK_MATRIX:
    case VK_BEGIN_END:
    case VK_ANIMATION_VALUES:
        return true;
    default:
        return false;
    }
}

XMLNumberList *createNumberList(uint32_t count)
{
    if (count > MaxListItems)
        return nullptr;
    XMLNumberList *list = (XMLNumberList *)mmAlloc(sizeof(XMLNumberList) + (size_t)count * sizeof(MMFixed));
    if (!list)
        return nullptr;
    list->count = count;
    list->numbers = (MMFixed *)(list + 1);
    return list;
}

XMLBeginEndList *createBeginEndList(uint32_t timeCount, uint32_t eventTimeCount)
{
    if (timeCount > MaxBeginEndItems || eventTimeCount > MaxBeginEndItems)
        return nullptr;
    uint32_t timeSlots = timeCount ? timeCount : 1;
    size_t timesAt = alignUp(sizeof(XMLBeginEndList), alignof(int32_t));
    size_t eventsAt = alignUp(timesAt + timeSlots * sizeof(int32_t), alignof(EventTime));
    size_t bytes = eventsAt + eventTimeCount * sizeof(EventTime);
    char *block = (char *)mmAlloc(bytes);
    if (!block)
        return nullptr;
    memset(block, 0, bytes);
    XMLBeginEndList *list = (XMLBeginEndList *)block;
    list->times = (int32_t *)(block + timesAt);
    list->eventTimes = (EventTime *)(block + eventsAt);
    list->timeCount = (uint8_t)timeCount;
    list->eventTimeCount = (uint8_t)eventTimeCount;
    list->set = 1;
    return list;
}

XMLAnimatedValues *createAnimatedValues(uint32_t count)
{
    if (count > MaxListItems)
        return nullptr;
    size_t valuesAt = alignUp(sizeof(XMLAnimatedValues), alignof(XMLAttrData));
    size_t kindsAt = valuesAt + (size_t)count * sizeof(XMLAttrData);
    size_t bytes = kindsAt + count;
    char *block = (char *)mmAlloc(bytes);
    if (!block)
        return nullptr;
    memset(block, 0, bytes);
    XMLAnimatedValues *values = (XMLAnimatedValues *)block;
    values->count = count;
    values->values = (XMLAttrData *)(block + valuesAt);
    values->kinds = (uint8_t *)(block + kindsAt);
    values->path = nullptr;
    return values;
}

MMPath *createPath(uint32_t pointRoom, uint32_t commandRoom)
{
    void *memory = mmAlloc(sizeof(MMPath));
    if (!memory)
        return nullptr;
    return new (memory) MMPath(pointRoom, commandRoom);
}

MMMatrix2D *createMatrix(const MMMatrix2D &matrix)
{
    MMMatrix2D *copy = (MMMatrix2D *)mmAlloc(sizeof(MMMatrix2D));
    if (copy)
        *copy = matrix;
    return copy;
}

void releaseValue(uint32_t kind, XMLAttrData value)
{
    if (!valueKindOwnsStorage(kind) || value == 0)
        return;
    switch (kind) {
    case VK_PATH:
        destroyPath(valuePointer<MMPath>(value));
        break;
    case VK_BEGIN_END:
        releaseBeginEnd(valuePointer<XMLBeginEndList>(value));
        break;
    case VK_ANIMATION_VALUES:
        releaseAnimatedValues(valuePointer<XMLAnimatedValues>(value));
        break;
    default: /* strings, lists and matrices are single blocks */
        mmFree(valuePointer<void>(value));
        break;
    }
}

} // namespace XML
} // namespace TIRN
