/* The parser's limits: their words and what a failure met. */
#include "svg/namespaces/core/parser/parselimits.h"

#include "svg/namespaces/core/model/xmlidmap.h"
#include "svg/namespaces/core/parser/xmlparser.h"

namespace TIRN {
namespace XML {

bool ParseLimits::isLimit(int status)
{
    return status == ST_TOO_MANY_ELEMENTS || status == ST_TOO_MANY_IDS || status == ST_VALUE_TOO_LARGE;
}

bool ParseLimits::discards(int status)
{
    return status == ST_TOO_MANY_ELEMENTS;
}

const char *ParseLimits::text(int status)
{
    switch (status) {
    case ST_TOO_MANY_ELEMENTS:
        return "more than 250000 elements in the document";
    case ST_TOO_MANY_IDS:
        return "more ids and references than the 65535 the document can hold";
    case ST_VALUE_TOO_LARGE:
        return "an id or reference longer than 65535 characters";
    default:
        return nullptr;
    }
}

int ParseLimits::ofValueFailure(const XMLIdmap &ids, size_t valueLength)
{
    if (ids.isFull())
        return ST_TOO_MANY_IDS;
    if (valueLength > XMLIdmap::MaxKeyLength)
        return ST_VALUE_TOO_LARGE;
    return XP_NO_MEMORY;
}

} // namespace XML
} // namespace TIRN
