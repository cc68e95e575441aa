/* Transform lists. The entries are read first and then composed last entry
 * first onto the identity, so that the leftmost entry is applied last, as
 * the list means. */
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "svg/namespaces/core/model/documentflags.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

using Graphics2D::MMMatrix2D;

namespace {

enum { RefEntry = 6, MaxValues = 6 };

struct TransformEntry {
    int type;
    uint32_t count;
    MMFixed values[MaxValues];
    bool svg; /* ref's svg word was read */
};

struct TransformName {
    const char *name;
    int type;
};

const TransformName kTransformNames[] = {
    {"matrix", MMMatrix2D::MATRIX},  {"translate", MMMatrix2D::TRANSLATE},
    {"scale", MMMatrix2D::SCALE},    {"rotate", MMMatrix2D::ROTATE},
    {"skewX", MMMatrix2D::SKEW_X},   {"skewY", MMMatrix2D::SKEW_Y},
    {"ref", RefEntry},
};

/* One entry at *p: a keyword, '(', up to six numbers separated by commas or
 * white space (for ref the word svg first), ')'. */
bool readEntry(const char **position, const char *end, TransformEntry *entry)
{
    const char *p = *position;
    const char *word = p;
    while (p < end && (((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z')))
        ++p;
    size_t n = (size_t)(p - word);
    entry->type = -1;
    for (const TransformName &t : kTransformNames) {
        if (strlen(t.name) == n && memcmp(t.name, word, n) == 0)
            entry->type = t.type;
    }
    if (entry->type < 0)
        return false;
    p = skipWhite(p, end);
    if (p >= end || *p != '(')
        return false;
    p = skipWhite(p + 1, end);
    entry->count = 0;
    entry->svg = false;
    if (entry->type == RefEntry) {
        if ((size_t)(end - p) < 3 || memcmp(p, "svg", 3) != 0)
            return false;
        entry->svg = true;
        p = skipWS(p + 3, end);
    }
    while (p < end && *p != ')') {
        if (entry->count == MaxValues || !ReadReal(&p, end, &entry->values[entry->count]))
            return false;
        ++entry->count;
    }
    if (p >= end)
        return false;
    *position = skipWS(p + 1, end);
    return true;
}

/* Composes one entry onto matrix; answers 0, or non-zero for a wrong
 * number of values. A scale by zero is no error here: the list is valid and
 * its matrix is singular, so whatever carries it is drawn nowhere, where
 * dropping the value would draw it untransformed. */
int composeEntry(MMMatrix2D *matrix, TransformEntry *entry)
{
    if (entry->type == MMMatrix2D::SCALE && (entry->count == 1 || entry->count == 2)) {
        const MMFixed sx = entry->values[0];
        const MMFixed sy = entry->count == 2 ? entry->values[1] : sx;
        if (sx == 0 || sy == 0) {
            MMFixed scaling[6] = {sx, 0, 0, sy, 0, 0};
            return matrix->compose(MMMatrix2D::MATRIX, scaling, 6);
        }
    }
    /* compose completes a single translate or scale value in place. */
    return matrix->compose(entry->type, entry->values, entry->count);
}

} // namespace

int parseTransform(XMLParseContext *context, const char *text, size_t length, uint32_t *kind, XMLAttrData *value)
{
    const char *end = text + length;
    const char *p = skipWS(text, end);
    /* A list has at most length / 3 entries ("f()"); reading them into a
     * small growing array keeps a long list cheap. */
    size_t capacity = 8, count = 0;
    TransformEntry *entries = (TransformEntry *)Graphics2D::mmAlloc(capacity * sizeof(TransformEntry));
    if (!entries)
        return XS_NO_MEMORY;
    int status = XS_OK;
    while (p < end && status == XS_OK) {
        if (count == capacity) {
            TransformEntry *grown = (TransformEntry *)Graphics2D::mmRealloc(entries, 2 * capacity * sizeof(TransformEntry));
            if (!grown) {
                status = XS_NO_MEMORY;
                break;
            }
            entries = grown;
            capacity *= 2;
        }
        if (!readEntry(&p, end, &entries[count]))
            status = ST_INVALID_VALUE;
        else
            ++count;
    }
    if (status == XS_OK && count == 0)
        status = ST_INVALID_VALUE;
    for (size_t i = 0; status == XS_OK && i + 1 < count; ++i) {
        if (entries[i].type == RefEntry)
            status = ST_INVALID_VALUE; /* ref(...) may only end the list */
    }
    if (status == XS_OK && entries[count - 1].type == RefEntry) {
        const TransformEntry &ref = entries[count - 1];
        XMLNumberList *list = ref.count == 0 || ref.count == 2 ? createNumberList(2) : nullptr;
        if (!list) {
            status = ref.count == 0 || ref.count == 2 ? XS_NO_MEMORY : int(ST_INVALID_VALUE);
        } else {
            /* Numbers of a list carry no unit: bit 0 stays clear. */
            list->numbers[0] = ref.count ? ref.values[0] & ~(MMFixed)UNIT_FLAG : 0;
            list->numbers[1] = ref.count ? ref.values[1] & ~(MMFixed)UNIT_FLAG : 0;
            if (context && context->hooks && context->hooks->setDocumentFlag)
                context->hooks->setDocumentFlag(context, MMS::DocumentFlags::DF_CONSTRAINED_TRANSFORM);
            *kind = VK_NUMBER_LIST;
            *value = pointerData(list);
        }
    } else if (status == XS_OK) {
        MMMatrix2D matrix = MMMatrix2D::identity();
        for (size_t i = count; status == XS_OK && i-- > 0;) {
            if (composeEntry(&matrix, &entries[i]) != 0)
                status = ST_INVALID_VALUE;
        }
        MMMatrix2D *stored = status == XS_OK ? createMatrix(matrix) : nullptr;
        if (status == XS_OK && !stored)
            status = XS_NO_MEMORY;
        if (stored) {
            *kind = VK_MATRIX;
            *value = pointerData(stored);
        }
    }
    Graphics2D::mmFree(entries);
    return status;
}

} // namespace XML
} // namespace TIRN
