/* XMLElement::valueToString: a value word written back as attribute text.
 * What is written reads back to a value that writes the same text again. */
#include "svg/namespaces/core/model/xmlelement.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/syntax/animatedvalues.h"
#include "svg/namespaces/core/syntax/numbers.h"
#include "svg/namespaces/core/syntax/parsecontext.h"
#include "svg/namespaces/core/syntax/timing.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/math/mmmatrix.h"
#include "graphics2d/path/mmpath.h"

#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace XML {

using MMS::DTD;
using namespace MMS::DTDNumbers;

namespace {

/* The least room the fixed-size serialisers ask for. */
constexpr size_t MinimumRoom = 20;

/* Text being written into the caller's buffer; overflow is remembered and
 * the length needed is still counted. */
struct Writer {
    char *buffer;
    size_t size;
    size_t length = 0;

    void put(const char *text, size_t n)
    {
        if (length + n < size)
            memcpy(buffer + length, text, n);
        length += n;
    }
    void put(const char *text) { put(text, strlen(text)); }
    void put(char c) { put(&c, 1); }
    /* Another value written here by its holder; false when it has no text
     * form. A value that does not fit still counts what it needs. */
    bool put(const XMLElement *holder, const XMLAttribute &pair, const XMLAttrData &value)
    {
        const size_t room = length < size ? size - length : 0;
        size_t used = 0;
        const int status = holder->valueToString(&pair, &value, buffer + (room ? length : 0), &used, room);
        if (status == XS_OK)
            length += used;
        else if (status == XS_NO_MEMORY)
            length += used ? used - 1 : 0;
        return status == XS_OK || status == XS_NO_MEMORY;
    }
    bool fits() const { return length < size; }
    void finish()
    {
        if (fits())
            buffer[length] = 0;
        else if (size)
            buffer[0] = 0;
    }
};

/* Ten-thousandths as text: the whole part, and four decimals when there
 * is a fraction; a minus sign only when something non-zero is written. */
void formatTenThousandths(int64_t d, const char *suffix, char *out, size_t size)
{
    uint64_t magnitude = d < 0 ? (uint64_t)-d : (uint64_t)d;
    const char *sign = d < 0 ? "-" : "";
    if (magnitude % 10000)
        snprintf(out, size, "%s%llu.%04llu%s", sign, (unsigned long long)(magnitude / 10000),
                 (unsigned long long)(magnitude % 10000), suffix);
    else
        snprintf(out, size, "%s%llu%s", sign, (unsigned long long)(magnitude / 10000), suffix);
}

/* 32767.9999, the largest number text that reads back positive. */
constexpr int64_t MaxTenThousandths = 327679999;

int64_t roundedQuotient(int64_t a, int64_t b)
{
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

/* One number with its unit, rounded to four decimals. A number with a unit
 * stands for the whole 32-value step its tag bits hide, so the middle of
 * that step is written; an absolute unit is divided by the very factor
 * reading multiplies by. Either way the text reads back into the same step,
 * which writes the same text again. */
void formatNumberOnce(MMFixed value, uint32_t pixelsPerInch, char *out, size_t size)
{
    uint32_t tag = (uint32_t)value & UNIT_BITS;
    if (!(tag & UNIT_FLAG)) {
        /* Rounding up to 32768 would read back as -32768: the largest
         * number keeps to 32767.9999. */
        int64_t d = roundedQuotient((int64_t)value * 10000, 65536);
        formatTenThousandths(d > MaxTenThousandths ? MaxTenThousandths : d, "", out, size);
        return;
    }
    int64_t middle = (int64_t)(MMFixed)((uint32_t)value & ~(uint32_t)UNIT_BITS) + 16;
    const XMLUnit *unit = unitOfTag(tag);
    const char *suffix = "";
    int64_t perUnit = 65536; /* pixels per unit, 16.16 */
    if ((tag & 0x1E) == UNIT_PERCENT) {
        suffix = "%";
    } else if (unit) {
        suffix = unit->letters;
        if (unit->unitsPerInch)
            perUnit = Graphics2D::fixDiv((MMFixed)(pixelsPerInch << 16), unit->unitsPerInch);
    }
    if (perUnit <= 0)
        perUnit = 65536;
    /* The step's own start is written when it reads back into the step
     * (so that 10% stays "10%"); otherwise its middle. */
    formatTenThousandths(roundedQuotient((middle - 16) * 10000, perUnit), suffix, out, size);
    MMFixed again;
    if (readNumber(out, strlen(out), &again, pixelsPerInch) != 0 &&
        ((uint32_t)again & ~(uint32_t)UNIT_FLAG) == ((uint32_t)value & ~(uint32_t)UNIT_FLAG))
        return;
    formatTenThousandths(roundedQuotient(middle * 10000, perUnit), suffix, out, size);
}

/* Writing rounds; a text that reads back to a value writing other text is
 * replaced by that text, until writing is stable (a few steps at most). */
void formatNumber(MMFixed value, uint32_t pixelsPerInch, char *out, size_t size)
{
    formatNumberOnce(value, pixelsPerInch, out, size);
    for (int step = 0; step < 4; ++step) {
        MMFixed again;
        if (readNumber(out, strlen(out), &again, pixelsPerInch) == 0)
            return;
        char next[48];
        formatNumberOnce(again, pixelsPerInch, next, sizeof next);
        if (strcmp(next, out) == 0)
            return;
        snprintf(out, size, "%s", next);
    }
}

/* A plain number as text with the given decimals, of scaled (the number
 * times 10^decimals). */
void formatScaled(const char *sign, uint64_t scaled, int decimals, uint64_t scale, char *out, size_t size)
{
    if (decimals == 0)
        snprintf(out, size, "%s%llu", sign, (unsigned long long)scaled);
    else
        snprintf(out, size, "%s%llu.%0*llu", sign, (unsigned long long)(scaled / scale), decimals,
                 (unsigned long long)(scaled % scale));
}

/* A plain number with the fewest decimals that read back as the very same
 * 16.16 value. Reading truncates each fraction digit's weight, so the
 * decimal just above the value is tried after the nearest one. A value no
 * text of up to nine decimals reaches gets the nearest five decimals. */
void formatExactReal(MMFixed value, char *out, size_t size)
{
    const uint64_t magnitude = value < 0 ? (uint64_t)(-(int64_t)value) : (uint64_t)value;
    const char *sign = value < 0 ? "-" : "";
    uint64_t scale = 1;
    for (int decimals = 0; decimals <= 9; ++decimals, scale *= 10) {
        const uint64_t candidates[2] = {(magnitude * scale + 32768) / 65536, magnitude * scale / 65536 + 1};
        for (uint64_t scaled : candidates) {
            formatScaled(sign, scaled, decimals, scale, out, size);
            MMFixed again;
            if (readReal(out, strlen(out), &again) != 0 && again == value)
                return;
        }
    }
    formatScaled(sign, (magnitude * 100000 + 32768) / 65536, 5, 100000, out, size);
    for (size_t n = strlen(out); n > 0 && (out[n - 1] == '0' || out[n - 1] == '.'); --n) {
        const bool point = out[n - 1] == '.';
        out[n - 1] = 0;
        if (point)
            break;
    }
}

void putExactReals(Writer &w, const MMFixed *numbers, uint32_t count)
{
    char number[48];
    for (uint32_t i = 0; i < count; ++i) {
        if (i > 0)
            w.put(' ');
        formatExactReal(numbers[i], number, sizeof number);
        w.put(number);
    }
}

/* Path data in absolute commands, each segment with its letter; the closes
 * that finishing a path adds for filling are not written, since reading the
 * text adds them again. */
void writePath(Writer &w, const Graphics2D::MMPath *path)
{
    static const char letters[] = {'M', 'L', 'Q', 'C'};
    uint32_t point = 0;
    bool first = true;
    for (uint32_t c = 0; path && c < path->commandCount; ++c) {
        const Graphics2D::MMPathCommand &command = path->commands[c];
        if (!Graphics2D::mmIsPathOrder(command.order))
            return;
        const uint32_t each = Graphics2D::mmPointsPerSegment(command.order);
        for (uint32_t s = 0; s < command.runCount && point + each <= path->pointCount; ++s, point += each) {
            if (command.order == Graphics2D::MM_PATH_IMPLICIT_CLOSE)
                continue;
            if (!first)
                w.put(' ');
            first = false;
            if (command.order == Graphics2D::MM_PATH_CLOSE) {
                w.put('Z');
                continue;
            }
            w.put(letters[command.order]);
            for (uint32_t k = 0; k < each; ++k) {
                if (k > 0)
                    w.put(' ');
                const MMFixed xy[2] = {path->points[point + k].x, path->points[point + k].y};
                putExactReals(w, xy, 2);
            }
        }
    }
}

/* from, to, by or values: each item as the targeted attribute writes it
 * (numbers for animateTransform and animateMotion), values joined by ';'.
 * False when an item has no text form. */
bool writeAnimatedValues(Writer &w, const XMLElement *e, const XMLAnimatedValues *values)
{
    const bool numbers = e->type == ELEM_animateTransform || e->type == ELEM_animateMotion;
    const XMLElement *target = numbers ? nullptr : animationTargetOf(e);
    const uint32_t targetOpcode = numbers ? uint32_t(DTD::None) : animationTargetAttributeOf(e);
    for (uint32_t i = 0; values && i < values->count; ++i) {
        if (i > 0)
            w.put(';');
        const uint32_t kind = values->kinds[i];
        if (kind == VK_UNDEFINED)
            continue;
        if (numbers) {
            const XMLNumberList *list = valuePointer<XMLNumberList>(values->values[i]);
            if (kind != VK_NUMBER_LIST || !list)
                return false;
            putExactReals(w, list->numbers, list->count);
            continue;
        }
        if (!target || targetOpcode == DTD::None)
            return false;
        const XMLAttribute pair = {(uint8_t)targetOpcode, (uint8_t)kind};
        if (!w.put(target, pair, values->values[i]))
            return false;
    }
    return true;
}

const char *colorName(uint32_t word)
{
    /* The reserved words by equality, colours by their red, green and blue:
     * a keyword's alpha is opaque, and the hash form writes no alpha. */
    for (const XMLColorName &color : aColors) {
        bool reserved = (color.word & 0xFF000000u) != 0xFF000000u;
        if (reserved ? color.word == word : (color.word & 0xFFFFFF) == (word & 0xFFFFFF))
            return color.name;
    }
    return nullptr;
}

/* False for a reference to no key-table entry. */
bool writePaint(Writer &w, uint32_t word, const XMLIdmap *ids)
{
    if (isPaintReference(word)) {
        const XMLIdmapEntry *entry = ids ? ids->getEntry(word & 0xFFFFFF) : nullptr;
        if (!entry)
            return false;
        w.put("url(#");
        w.put((const char *)entry->key, entry->keyLength);
        w.put(')');
        return true;
    }
    const char *name = colorName(word);
    if (name) {
        w.put(name);
        return true;
    }
    char hex[8];
    snprintf(hex, sizeof hex, "#%02X%02X%02X", (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
    w.put(hex);
    return true;
}

void writeAspectRatio(Writer &w, uint32_t bits)
{
    const char *align = nullptr;
    for (int i = 0; i < 10; ++i) {
        if ((bits & 0x3F0008) == aAlign[i].bits || (i == 0 && (bits & 0x3F000C) == 0x4))
            align = aAlign[i].name;
    }
    w.put(align ? align : "xMidYMid");
    if ((bits & 0xC00005) == 0x800005)
        w.put(" slice");
    if (bits & 0x1000000)
        w.put(" defer");
}

/* numbers is the list's count, or for keySplines four numbers a group. */
void writeNumberList(Writer &w, const XMLNumberList *list, uint32_t numbers, uint32_t dataType, uint32_t ppi)
{
    for (uint32_t i = 0; list && i < numbers; ++i) {
        if (i > 0) {
            if (dataType & DTD::DT_SEPARATOR_COMMA_OR_WHITE)
                w.put(i % 2 ? ',' : ' ');
            else if (dataType & DTD::DT_SEPARATOR_COMMA)
                w.put(',');
            else if (dataType & DTD::DT_SEPARATOR_SEMICOLON)
                w.put(';');
            else
                w.put(' ');
        }
        char number[48];
        formatNumber(list->numbers[i], ppi, number, sizeof number);
        w.put(number);
    }
}

/* A transform attribute holds a number list only for ref(svg, x, y). */
void writeConstrainedTransform(Writer &w, const XMLNumberList *list, uint32_t ppi)
{
    if (!list || list->count < 2 || (list->numbers[0] == 0 && list->numbers[1] == 0)) {
        w.put("ref(svg)");
        return;
    }
    char number[48];
    w.put("ref(svg, ");
    formatNumber(list->numbers[0], ppi, number, sizeof number);
    w.put(number);
    w.put(", ");
    formatNumber(list->numbers[1], ppi, number, sizeof number);
    w.put(number);
    w.put(')');
}

void writeStringList(Writer &w, const XMLStringList *list, uint32_t dataType)
{
    char separator = (dataType & DTD::DT_SEPARATOR_COMMA) ? ',' : (dataType & DTD::DT_SEPARATOR_SEMICOLON) ? ';' : ' ';
    const uint16_t *item = list ? list->items : nullptr;
    for (uint32_t i = 0; item && *item && i < list->count; ++i) {
        if (i > 0)
            w.put(separator);
        /* An item holding an apostrophe was read unquoted, so it has no
         * separator: written bare, it reads back whole. */
        bool apostrophe = false;
        for (uint16_t k = 0; k < item[0]; ++k)
            apostrophe = apostrophe || (item[1 + k] & 0xFF) == '\'';
        if (!apostrophe)
            w.put('\'');
        for (uint16_t k = 0; k < item[0]; ++k)
            w.put((char)(item[1 + k] & 0xFF));
        if (!apostrophe)
            w.put('\'');
        item += item[0] + 2;
    }
}

void writeBeginEnd(Writer &w, const XMLBeginEndList *list, const XMLParseContext *context)
{
    const XMLIdmap *ids = context ? &context->idMap : nullptr;
    if (!list)
        return;
    bool first = true;
    char text[48];
    for (uint32_t i = 0; i < list->timeCount; ++i) {
        if (!first)
            w.put(';');
        first = false;
        if (list->times[i] == XMLIndefiniteTime) {
            w.put("indefinite");
        } else {
            snprintf(text, sizeof text, "%ldms", (long)list->times[i]);
            w.put(text);
        }
    }
    for (uint32_t i = 0; i < list->eventTimeCount; ++i) {
        const EventTime &e = list->eventTimes[i];
        if (!first)
            w.put(';');
        first = false;
        const XMLIdmapEntry *entry = ids ? ids->getEntry(e.elementIndex) : nullptr;
        if (entry) {
            w.put((const char *)entry->key, entry->keyLength);
            w.put('.');
        }
        const XMLEventNameTable *table = eventNameTable(context);
        const char *name = e.name ? e.name : table ? table->nameOf(e.eventCode) : nullptr;
        if (name)
            w.put(name);
        if (e.eventCode == EVENT_ACCESS_KEY || e.eventCode == EVENT_KEY_UP) {
            w.put('(');
            w.put((char)e.parameter);
            w.put(')');
        } else if (e.eventCode == EVENT_REPEAT && e.parameter >= 0) {
            snprintf(text, sizeof text, "(%ld)", (long)e.parameter);
            w.put(text);
        }
        if (e.offset) {
            snprintf(text, sizeof text, "%c%ldms", e.offset < 0 ? '-' : '+', e.offset < 0 ? -(long)e.offset : (long)e.offset);
            w.put(text);
        }
    }
}

} // namespace

int XMLElement::valueToString(const XMLAttribute *pair, const XMLAttrData *value, char *buffer, size_t *length,
                              size_t bufferSize) const
{
    const uint32_t opcode = pair->opcode;
    const uint32_t kind = pair->kind;
    const XMLAttrData v = *value;
    const XMLParseContext *context = parseContextOf(this);
    const XMLIdmap *ids = context ? &context->idMap : nullptr;
    const uint32_t ppi = context && context->pixelsPerInch ? context->pixelsPerInch : 96;
    const uint32_t dataType = dataTypeOf(opcode);
    bool fixedSize = true;
    Writer w{buffer, bufferSize};
    char text[64];

    switch (kind) {
    case VK_UNDEFINED:
        break;
    case VK_PATH:
        fixedSize = false;
        writePath(w, valuePointer<Graphics2D::MMPath>(v));
        break;
    case VK_KEYWORD:
        if (opcode == ATTR_preserveAspectRatio) {
            writeAspectRatio(w, valueWord(v));
        } else if (opcode == ATTR_ev_event) {
            /* an event code without a name of its own writes nothing */
        } else {
            const char *name = DTD::keywordName(valueWord(v));
            if (!name)
                return ST_INVALID_VALUE;
            w.put(name);
        }
        break;
    case VK_STRING:
        fixedSize = false;
        if (v && DTD::isNarrowString(dataType)) {
            w.put(valuePointer<const char>(v));
        } else if (v) {
            for (const uint16_t *s = valuePointer<const uint16_t>(v); *s; ++s)
                w.put((char)(*s & 0xFF));
        }
        break;
    case VK_KEY_INDEX: {
        fixedSize = false;
        const XMLIdmapEntry *entry = ids ? ids->getEntry(valueWord(v)) : nullptr;
        if (!entry)
            return ST_INVALID_VALUE;
        /* A reference whose key itself begins with '#', "url" or "data:"
         * came from "#key": written bare it would read as another form. */
        const char *key = (const char *)entry->key;
        if ((dataType & DTD::DT_IRI) && (key[0] == '#' || strncmp(key, "url", 3) == 0 || strncmp(key, "data:", 5) == 0))
            w.put('#');
        w.put(key, entry->keyLength);
        break;
    }
    case VK_NUMBER:
        if (opcode == ATTR_class) {
            /* A registered class name is its class item: its name is the
             * text. */
            fixedSize = false;
            const uint16_t *name = v && context && context->hooks && context->hooks->className
                                       ? context->hooks->className(context, v)
                                       : nullptr;
            for (const uint16_t *s = name; s && *s; ++s)
                w.put((char)(*s & 0xFF));
            break;
        }
        formatNumber(valueNumber(v), ppi, text, sizeof text);
        w.put(text);
        break;
    case VK_PAINT:
        if (!writePaint(w, valueWord(v), ids))
            return ST_INVALID_VALUE;
        break;
    case VK_NUMBER_LIST:
        if (dataType & DTD::DT_TRANSFORM)
            writeConstrainedTransform(w, valuePointer<XMLNumberList>(v), ppi);
        else
            writeNumberList(w, valuePointer<XMLNumberList>(v),
                            v ? valuePointer<XMLNumberList>(v)->count * (opcode == ATTR_keySplines ? 4 : 1) : 0, dataType, ppi);
        break;
    case VK_STRING_LIST:
        writeStringList(w, valuePointer<XMLStringList>(v), dataType);
        break;
    case VK_OPCODE: {
        fixedSize = false;
        const char *name = DTD::attributeName(valueWord(v));
        if (!name)
            return ST_INVALID_VALUE;
        w.put(name);
        break;
    }
    case VK_TIME:
        snprintf(text, sizeof text, "%ldms", (long)(int32_t)valueWord(v));
        w.put(text);
        break;
    case VK_MATRIX: {
        const Graphics2D::MMMatrix2D *m = valuePointer<Graphics2D::MMMatrix2D>(v);
        if (!m)
            break;
        const MMFixed entries[6] = {m->a, m->b, m->c, m->d, m->e, m->f};
        w.put("matrix(");
        for (int i = 0; i < 6; ++i) {
            formatNumber((MMFixed)(entries[i] & ~(MMFixed)UNIT_FLAG), ppi, text, sizeof text);
            if (i)
                w.put(' ');
            w.put(text);
        }
        w.put(')');
        break;
    }
    case VK_BEGIN_END:
        writeBeginEnd(w, valuePointer<XMLBeginEndList>(v), context);
        break;
    case VK_ANIMATION_VALUES:
        fixedSize = false;
        if (!writeAnimatedValues(w, this, valuePointer<XMLAnimatedValues>(v)))
            return ST_INVALID_VALUE;
        break;
    default:
        return ST_INVALID_VALUE;
    }
    size_t needed = w.length + 1;
    if (fixedSize && needed < MinimumRoom)
        needed = MinimumRoom;
    *length = w.length;
    if (needed > bufferSize) {
        *length = needed;
        if (bufferSize)
            buffer[0] = 0;
        return XS_NO_MEMORY;
    }
    w.finish();
    return XS_OK;
}

} // namespace XML
} // namespace TIRN
