#include "svg/namespaces/core/syntax/timing.h"

#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/charclasses.h"
#include "svg/namespaces/core/syntax/parsecontext.h"
#include "svg/namespaces/core/syntax/strings.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

/* The table a caller (a test) installed in place of each context's own. */
XMLEventNameTable gInstalled;
bool gTableInstalled = false;

bool isLower(char c)
{
    return c >= 'a' && c <= 'z';
}

/* "(x)" at p: the parameter text and its length; false when absent. */
bool parameter(const char **position, const char *end, const char **text, size_t *length)
{
    const char *p = *position;
    if (p >= end || *p != '(')
        return false;
    const char *close = (const char *)memchr(p, ')', (size_t)(end - p));
    if (!close)
        return false;
    *text = p + 1;
    *length = (size_t)(close - p - 1);
    *position = close + 1;
    return true;
}

} // namespace

void setEventNameTable(const XMLEventNameTable *table)
{
    gTableInstalled = table != nullptr;
    gInstalled = table ? *table : XMLEventNameTable{};
}

const XMLEventNameTable *eventNameTable(const XMLParseContext *context)
{
    if (gTableInstalled)
        return &gInstalled;
    return context && context->hooks ? context->hooks->eventNames : nullptr;
}

int readEventTime(XMLParseContext *context, const char *text, size_t length, EventTime *out)
{
    const char *end = text + length;
    const char *p = text;
    *out = EventTime{0, nullptr, XMLIdmap::NoIndex, 0, -1};
    /* [id.]: the first '.' followed by a lower-case letter ends an id. */
    const char *nameStart = p;
    for (const char *q = p; q + 1 < end; ++q) {
        if (*q == '.' && isLower(q[1])) {
            if (q == p || !context)
                return ST_INVALID_VALUE;
            out->elementIndex = context->idMap.addId(p, (uint32_t)(q - p));
            if (out->elementIndex == XMLIdmap::NoIndex)
                return XS_NO_MEMORY;
            nameStart = q + 1;
            break;
        }
    }
    const char *nameEnd = nameStart;
    while (nameEnd < end && *nameEnd != '-' && XMLCharClasses::isClass(*nameEnd, XMLCharClasses::CC_NAME))
        ++nameEnd;
    /* A name starts as names do; "0-0" is no event. */
    if (nameEnd == nameStart || !XMLCharClasses::isClass(*nameStart, XMLCharClasses::CC_NAME_START))
        return ST_INVALID_VALUE;
    size_t nameLength = (size_t)(nameEnd - nameStart);
    /* "indefinite" is a time of the list, never an event's name. */
    if (nameLength == 10 && memcmp(nameStart, "indefinite", 10) == 0)
        return ST_INVALID_VALUE;
    const XMLEventNameTable *names = eventNameTable(context);
    uint32_t code = names && names->codeOf ? names->codeOf(nameStart, nameLength) : 0;
    out->eventCode = code ? code : (uint32_t)EVENT_CUSTOM;
    bool hasId = out->elementIndex != XMLIdmap::NoIndex;
    p = nameEnd;

    const char *param;
    size_t paramLength;
    bool keyEvent = code == EVENT_ACCESS_KEY || code == EVENT_KEY_UP;
    if ((code == EVENT_BEGIN || code == EVENT_END) && !hasId)
        return ST_INVALID_VALUE;
    if (keyEvent) {
        if (hasId || !parameter(&p, end, &param, &paramLength) || paramLength != 1)
            return ST_INVALID_VALUE;
        out->parameter = (uint8_t)param[0];
    } else if (code == EVENT_REPEAT && parameter(&p, end, &param, &paramLength)) {
        int32_t count;
        bool negative;
        if (readInt(param, param + paramLength, &count, &negative) != paramLength || negative)
            return ST_INVALID_VALUE;
        out->parameter = count;
    }
    p = skipWhite(p, end);
    if (p < end) {
        bool minus = *p == '-';
        if (*p != '-' && *p != '+')
            return ST_INVALID_VALUE;
        int32_t ms;
        if (parseTime(p + 1, (size_t)(end - p - 1), &ms) != XS_OK)
            return ST_INVALID_VALUE;
        out->offset = minus ? -ms : ms;
    }
    if (out->eventCode == EVENT_CUSTOM) {
        out->name = copyNarrow(nameStart, nameLength);
        if (!out->name)
            return XS_NO_MEMORY;
    }
    return XS_OK;
}

int parseBeginEnd(XMLParseContext *context, const char *text, size_t length, XMLBeginEndList **out)
{
    /* Items beyond the limit are only counted; a list that long is refused. */
    XMLTextItem items[2 * XMLMaxBeginEndItems + 1];
    size_t n = splitTrimmedItems(text, length, ';', items, sizeof items / sizeof items[0]);
    if (n == 0 || n > sizeof items / sizeof items[0])
        return ST_INVALID_VALUE;
    uint32_t times = 0, events = 0;
    int32_t ms;
    for (size_t i = 0; i < n; ++i) {
        bool isTime = (items[i].length == 10 && memcmp(items[i].text, "indefinite", 10) == 0) ||
                      parseTime(items[i].text, items[i].length, &ms) == XS_OK;
        isTime ? ++times : ++events;
    }
    if (times > XMLMaxBeginEndItems || events > XMLMaxBeginEndItems)
        return ST_INVALID_VALUE;
    XMLBeginEndList *list = createBeginEndList(times, events);
    if (!list)
        return XS_NO_MEMORY;
    uint32_t t = 0, e = 0;
    for (size_t i = 0; i < n; ++i) {
        const XMLTextItem &item = items[i];
        if (item.length == 10 && memcmp(item.text, "indefinite", 10) == 0) {
            list->times[t++] = XMLIndefiniteTime;
        } else if (parseTime(item.text, item.length, &ms) == XS_OK) {
            list->times[t++] = ms;
        } else {
            int status = readEventTime(context, item.text, item.length, &list->eventTimes[e]);
            if (status != XS_OK) {
                list->eventTimeCount = (uint8_t)e; /* release only what was made */
                releaseValue(VK_BEGIN_END, pointerData(list));
                return status;
            }
            ++e;
        }
    }
    *out = list;
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
