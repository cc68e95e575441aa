/* XMLElement::parseValue: the syntaxes an attribute's data type allows,
 * tried in a fixed order, and the checks made after a value parsed. */
#include "svg/namespaces/core/model/xmlelement.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/syntax/charclasses.h"
#include "svg/namespaces/core/syntax/animatedvalues.h"
#include "svg/namespaces/core/syntax/parsecontext.h"
#include "svg/namespaces/core/syntax/strings.h"
#include "svg/namespaces/core/syntax/timing.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

using MMS::DTD;
using namespace MMS::DTDNumbers;

namespace {

/* What a row's parser is given. */
struct ValueInput {
    XMLElement *element;
    XMLParseContext *context;
    const char *text;
    size_t length;
    uint32_t opcode;
    uint32_t dataType;
    char separator;    /* ' ', ',' or ';' */
    bool commaOrWhite; /* the comma-or-white-space separator */
};

typedef int (*RowParser)(const ValueInput &in, uint32_t *kind, XMLAttrData *value);

uint32_t pixelsPerInch(const ValueInput &in)
{
    return in.context && in.context->pixelsPerInch ? in.context->pixelsPerInch : 96;
}

int parseKeyword(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    /* Most values of a type that also takes keywords are numbers: they are
     * not looked up. */
    if (in.length == 0 || !DTD::keywordMayBeginWith(in.text[0]))
        return ST_INVALID_VALUE;
    const DTD::NameEntry *entry = DTD::mapKeyword(in.text, in.length);
    if (!entry || entry->keyword == DTD::None)
        return ST_INVALID_VALUE;
    *value = wordData(entry->keyword);
    return XS_OK;
}

int parseNumberRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    MMFixed number;
    size_t used = readNumber(in.text, in.length, &number, pixelsPerInch(in));
    /* A number may be followed by other text, except where the attribute
     * also takes a clock value: "2s" is then two seconds, not the number 2. */
    if (used == 0 || ((in.dataType & DTD::DT_CLOCK) && used < in.length))
        return ST_INVALID_VALUE;
    *value = wordData((uint32_t)number);
    return XS_OK;
}

int parsePaintRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    uint32_t word;
    int status = parsePaint(in.context, in.text, in.length, &word);
    if (status == XS_OK)
        *value = wordData(word);
    return status;
}

/* An optional '#', then a name: a name start and name characters. */
bool nameOf(const ValueInput &in, const char **name, size_t *length)
{
    const char *p = in.text;
    const char *end = in.text + in.length;
    if (p < end && *p == '#')
        ++p;
    if (p >= end || !XMLCharClasses::isClass(*p, XMLCharClasses::CC_NAME_START))
        return false;
    for (const char *q = p + 1; q < end; ++q) {
        if (!XMLCharClasses::isClass(*q, XMLCharClasses::CC_NAME))
            return false;
    }
    *name = p;
    *length = (size_t)(end - p);
    return true;
}

int parseIdReference(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    const char *name;
    size_t n;
    if (!nameOf(in, &name, &n) || !in.context)
        return ST_INVALID_VALUE;
    uint32_t index = in.context->idMap.addId(name, (uint32_t)n);
    if (index == XMLIdmap::NoIndex)
        return XS_NO_MEMORY;
    *value = wordData(index);
    return XS_OK;
}

int parseId(const ValueInput &in, uint32_t *kind, XMLAttrData *value)
{
    int status = parseIdReference(in, kind, value);
    if (status == XS_OK)
        in.context->idMap.bind(valueWord(*value), in.element, XMLIdmapEntry::ELEMENT);
    return status;
}

int parseTransformRow(const ValueInput &in, uint32_t *kind, XMLAttrData *value)
{
    return parseTransform(in.context, in.text, in.length, kind, value);
}

int parsePathRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    return parsePath(in.text, in.length, value);
}

int parseStringRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    void *copy = DTD::isNarrowString(in.dataType) ? (void *)copyNarrow(in.text, in.length)
                                                  : (void *)utf8ToWide(in.text, in.length);
    if (!copy)
        return XS_NO_MEMORY;
    *value = pointerData(copy);
    return XS_OK;
}

int parseIri(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    uint32_t index;
    int status = parseHref(in.context, in.text, in.length, &index);
    if (status == XS_OK)
        *value = wordData(index);
    return status;
}

int parseClock(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    int32_t ms;
    int status = parseTime(in.text, in.length, &ms);
    if (status == XS_OK)
        *value = wordData((uint32_t)ms);
    return status;
}

int parseInteger(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    int32_t n;
    bool negative;
    const char *end = in.text + in.length;
    if (readInt(skipWhite(in.text, end), end, &n, &negative) == 0)
        return ST_INVALID_VALUE;
    *value = wordData((uint32_t)n << 16);
    return XS_OK;
}

/* After a number of a list: ')', ',', ';' or the start of the next number. */
bool numberMayFollow(char c)
{
    return c == ')' || c == ',' || c == ';' || c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9');
}

int parseNumberList(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    const char *end = in.text + in.length;
    uint32_t count = countNumbers(in.text, in.length, in.commaOrWhite || in.separator == ';');
    if (count == 0)
        return ST_INVALID_VALUE;
    XMLNumberList *list = createNumberList(count);
    if (!list)
        return XS_NO_MEMORY;
    const char *p = in.text;
    for (uint32_t i = 0; i < count; ++i) {
        while (p < end && (isWhite(*p) || *p == ',' || *p == ';'))
            ++p;
        size_t used = readNumber(p, (size_t)(end - p), &list->numbers[i], pixelsPerInch(in));
        p = skipWhite(p + used, end); /* white space after a unit, as after a number */
        if (used == 0 || (p < end && !numberMayFollow(*p))) {
            Graphics2D::mmFree(list);
            return ST_INVALID_VALUE;
        }
    }
    *value = pointerData(list);
    return XS_OK;
}

int parseStringListRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    XMLStringList *list;
    int status = parseStringList(in.text, in.length, in.separator, in.commaOrWhite, '"', &list);
    if (status == XS_OK)
        *value = pointerData(list);
    return status;
}

/* Each white-space-separated item must begin one of the table's entries. */
bool allItemsSupported(const ValueInput &in, const char *const *table, unsigned count)
{
    const char *end = in.text + in.length;
    const char *p = skipWhite(in.text, end);
    if (p == end)
        return false;
    while (p < end) {
        const char *item = p;
        while (p < end && !isWhite(*p))
            ++p;
        size_t n = (size_t)(p - item);
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i)
            found = strncmp(table[i], item, n) == 0;
        if (!found)
            return false;
        p = skipWhite(p, end);
    }
    return true;
}

/* The language list of a value parsed outside a document: the player's
 * default preference list begins with it. */
const char *const kDefaultLanguages[] = {"en_us", nullptr};

/* The document's language list (the host's preferences), or the default. */
const char *const *languagesOf(const ValueInput &in)
{
    const XMLParseHooks *hooks = in.context ? in.context->hooks : nullptr;
    const char *const *languages = hooks && hooks->languages ? hooks->languages(in.context) : nullptr;
    return languages ? languages : kDefaultLanguages;
}

int parseSwitchCondition(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    bool satisfied = false;
    switch (in.opcode) {
    case ATTR_requiredFeatures:
        satisfied = allItemsSupported(in, DTD::aSupportedFeatures, DTD::FeatureCount);
        break;
    case ATTR_requiredExtensions:
        satisfied = allItemsSupported(in, DTD::aSupportedExtensions, DTD::ExtensionCount);
        break;
    case ATTR_requiredFonts:
        satisfied = allItemsSupported(in, DTD::aSupportedFonts, DTD::FontCount);
        break;
    case ATTR_requiredFormats:
        satisfied = allItemsSupported(in, DTD::aSupportedFormats, DTD::FormatCount);
        break;
    case ATTR_systemLanguage: {
        const char *end = in.text + in.length;
        for (const char *p = in.text; p < end && !satisfied;) {
            while (p < end && (isWhite(*p) || *p == ','))
                ++p;
            const char *item = p;
            while (p < end && !isWhite(*p) && *p != ',')
                ++p;
            size_t n = (size_t)(p - item);
            for (const char *const *language = languagesOf(in); *language && !satisfied; ++language)
                satisfied = n > 0 && strncmp(*language, item, n) == 0;
        }
        break;
    }
    default:
        return ST_INVALID_VALUE;
    }
    *value = wordData(satisfied ? KW_true : KW_false);
    return XS_OK;
}

int parseKeyFrames(const ValueInput &in, uint32_t *kind, XMLAttrData *value)
{
    return parseNumberList(in, kind, value);
}

int parseAttributeName(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    const DTD::NameEntry *entry = DTD::mapKeyword(in.text, in.length);
    if (!entry || entry->attribute == DTD::None)
        return ST_ANIMATION_OFF;
    *value = wordData(entry->attribute);
    return XS_OK;
}

int parseAspectRatioRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    uint32_t bits;
    int status = parseAspectRatio(in.text, in.length, &bits);
    if (status == XS_OK)
        *value = wordData(bits);
    return status;
}

/* Event names are kept as their 8-bit text (a custom event) until the
 * event table names them. */
int parseEventName(const ValueInput &in, uint32_t *kind, XMLAttrData *value)
{
    char *copy = copyNarrow(in.text, in.length);
    if (!copy)
        return XS_NO_MEMORY;
    *kind = VK_STRING;
    *value = pointerData(copy);
    return XS_OK;
}

/* Declarations "name: value" separated by ';'; checked here, applied by
 * the parser or the class rules. Nothing is stored. */
int parseStyle(const ValueInput &in, uint32_t *, XMLAttrData *)
{
    const char *end = in.text + in.length;
    for (const char *p = in.text; p < end;) {
        const char *stop = (const char *)memchr(p, ';', (size_t)(end - p));
        if (!stop)
            stop = end;
        const char *colon = (const char *)memchr(p, ':', (size_t)(stop - p));
        if (skipWhite(p, stop) != stop) {
            if (!colon || skipWhite(colon + 1, stop) == stop)
                return ST_INVALID_VALUE;
        }
        p = stop < end ? stop + 1 : end;
    }
    return XS_OK;
}

int parseBeginEndRow(const ValueInput &in, uint32_t *, XMLAttrData *value)
{
    XMLBeginEndList *list;
    int status = parseBeginEnd(in.context, in.text, in.length, &list);
    if (status == XS_OK)
        *value = pointerData(list);
    else if (status == ST_INVALID_VALUE)
        status = ST_ANIMATION_OFF; /* a timing that cannot be read switches the animation off */
    return status;
}

int parseAnimatedValueRow(const ValueInput &in, uint32_t *kind, XMLAttrData *value)
{
    return parseAnimatedValue(in.element, in.opcode, in.text, in.length, kind, value);
}

struct Row {
    uint32_t mask;
    uint8_t kind;
    RowParser parse;
};

/* The order of this table decides which syntax a value is read as. */
const Row kRows[] = {
    {0x204, VK_KEYWORD, parseKeyword},
    {0x40, VK_NUMBER, parseNumberRow},
    {0x20004, VK_PAINT, parsePaintRow},
    {0x8, VK_KEY_INDEX, parseId},
    {0x80000, VK_MATRIX, parseTransformRow},
    {0x100000, VK_PATH, parsePathRow},
    {0x800, VK_STRING, parseStringRow},
    {0x10000, VK_KEY_INDEX, parseIri},
    {0x10, VK_KEY_INDEX, parseIdReference},
    {0x40000, VK_TIME, parseClock},
    {0x20, VK_NUMBER, parseInteger},
    {0x84, VK_NUMBER_LIST, parseNumberList},
    {0x1000, VK_STRING_LIST, parseStringListRow},
    {0x400000, VK_BEGIN_END, parseBeginEndRow},
    {0x8000004, VK_KEYWORD, parseSwitchCondition},
    {0x800004, VK_ANIMATION_VALUES, parseAnimatedValueRow},
    {0x1000004, VK_NUMBER_LIST, parseKeyFrames},
    {0x2000004, VK_OPCODE, parseAttributeName},
    {0x4000000, VK_KEYWORD, parseAspectRatioRow},
    {0x200000, VK_KEYWORD, parseEventName},
    {0x400, VK_UNDEFINED, parseStyle},
};
constexpr int KeywordRow = 0;
constexpr int PaintRow = 2;

constexpr uint32_t TimingDataTypes = DTD::DT_KEY_FRAMES | DTD::DT_ANIMATION_VALUE | DTD::DT_BEGIN_END | DTD::DT_ATTRIBUTE_NAME;

bool isTimed(const XMLElement *e)
{
    return e->type < DTD::ElementCount && (DTD::aElementFlags[e->type] & DTD::EF_TIMED);
}

bool isNegative(uint32_t kind, XMLAttrData value)
{
    if (kind == VK_NUMBER)
        return valueNumber(value) < 0;
    if (kind == VK_NUMBER_LIST && value) {
        const XMLNumberList *list = valuePointer<XMLNumberList>(value);
        for (uint32_t i = 0; i < list->count; ++i) {
            if (list->numbers[i] < 0)
                return true;
        }
    }
    return false;
}

/* Key frames: keySplines in groups of four, every value in [0, 1], keyTimes
 * never decreasing. */
bool keyFramesValid(uint32_t opcode, XMLNumberList *list)
{
    if (opcode == ATTR_keySplines) {
        if (list->count % 4 != 0)
            return false;
    }
    for (uint32_t i = 0; i < list->count; ++i) {
        MMFixed v = list->numbers[i] & ~(MMFixed)UNIT_BITS;
        if (v < 0 || v > Graphics2D::MM_FIX_ONE)
            return false;
        if (opcode == ATTR_keyTimes && i > 0 && list->numbers[i] < list->numbers[i - 1])
            return false;
    }
    if (opcode == ATTR_keySplines)
        list->count /= 4;
    return true;
}

/* A dash array: not all zero, none negative; an odd count is repeated. */
int checkDashArray(uint32_t *kind, XMLAttrData *value)
{
    XMLNumberList *list = valuePointer<XMLNumberList>(*value);
    bool allZero = true;
    for (uint32_t i = 0; i < list->count; ++i) {
        if (list->numbers[i] < 0)
            return ST_ANIMATION_OFF;
        allZero = allZero && (list->numbers[i] & ~(MMFixed)UNIT_BITS) == 0;
    }
    if (allZero)
        return ST_ANIMATION_OFF;
    if (list->count % 2) {
        XMLNumberList *doubled = createNumberList(list->count * 2);
        if (!doubled)
            return XS_NO_MEMORY;
        for (uint32_t i = 0; i < doubled->count; ++i)
            doubled->numbers[i] = list->numbers[i % list->count];
        Graphics2D::mmFree(list);
        *value = pointerData(doubled);
    }
    (void)kind;
    return XS_OK;
}

int checkFontWeight(uint32_t *kind, XMLAttrData *value)
{
    if (*kind == VK_KEYWORD) {
        uint32_t code = valueWord(*value);
        if (code == KW_normal || code == KW_bold) {
            *kind = VK_NUMBER;
            *value = wordData((uint32_t)((code == KW_normal ? 400 : 700) << 16));
        }
        return XS_OK;
    }
    MMFixed v = valueNumber(*value);
    int32_t whole = v >> 16;
    if ((v & 0xFFE0) != 0 || whole < 100 || whole > 900 || whole % 100 != 0)
        return ST_UNUSABLE_INPUT;
    return XS_OK;
}

int checkAttributeName(const XMLElement *e, uint32_t target)
{
    uint32_t dataType = DTD::aDataTypes[target];
    if (!(dataType & DTD::DT_ANIMATABLE) || (dataType & DTD::DT_CLOCK))
        return ST_ANIMATION_OFF;
    bool isTransform = target == ATTR_transform;
    if (e->type == ELEM_animateColor)
        return (dataType & DTD::DT_PAINT) && !isTransform ? XS_OK : int(ST_ANIMATION_OFF);
    if (e->type == ELEM_animateTransform)
        return isTransform ? XS_OK : int(ST_ANIMATION_OFF);
    return isTransform ? int(ST_ANIMATION_OFF) : XS_OK;
}

/* Registers a class name with the class map of the element's document:
 * the value becomes the class item. The element joins the class, and
 * receives the class's values, when the walk first applies it: its own
 * attributes are not in its block while they are being parsed. */
int registerClass(XMLElement *e, uint32_t *kind, XMLAttrData *value)
{
    XMLParseContext *context = parseContextOf(e);
    if (!context || !context->hooks || !context->hooks->registerClass)
        return XS_OK;
    return context->hooks->registerClass(context, e, kind, value);
}

} // namespace

/* The checks made after a value parsed; may change the value. */
static int postProcessAttribute(XMLElement *e, uint32_t opcode, uint32_t *kind, XMLAttrData *value)
{
    switch (opcode) {
    case ATTR_dur:
        return *kind == VK_TIME && valueWord(*value) == 0 ? int(ST_INVALID_VALUE) : XS_OK;
    case ATTR_font_weight:
        return checkFontWeight(kind, value);
    case ATTR_keyTimes:
    case ATTR_keyPoints:
    case ATTR_keySplines:
        return *kind == VK_NUMBER_LIST && !keyFramesValid(opcode, valuePointer<XMLNumberList>(*value)) ? int(ST_ANIMATION_OFF)
                                                                                                      : XS_OK;
    case ATTR_stroke_dasharray:
        return *kind == VK_NUMBER_LIST ? checkDashArray(kind, value) : XS_OK;
    case ATTR_requiredExtensions:
    case ATTR_requiredFeatures:
    case ATTR_requiredFonts:
    case ATTR_requiredFormats:
    case ATTR_systemLanguage:
        return isTimed(e) && valueWord(*value) == KW_false ? int(ST_ANIMATION_OFF) : XS_OK;
    case ATTR_type:
        /* Only an animation other than animateTransform is stopped by a
         * type; a style sheet's or a script's type is its content type. */
        return e->type == ELEM_animateTransform || !isTimed(e) ? XS_OK : int(ST_ANIMATION_OFF);
    case ATTR_attributeName:
        return checkAttributeName(e, valueWord(*value));
    case ATTR_class:
        return registerClass(e, kind, value);
    default:
        return XS_OK;
    }
}

int XMLElement::parseValue(XMLParseContext *context, const char *text, size_t length, XMLAttrData *value, XMLAttribute *pair)
{
    uint32_t opcode = pair->opcode;
    if (opcode >= DTD::AttributeCount)
        return ST_INVALID_VALUE;
    uint32_t d = dataTypeOf(opcode);
    deleteValue(pair, value);
    if (length == 0 || d == 0 || !text) {
        if ((opcode == ATTR_width || opcode == ATTR_height) && type == ELEM_svg)
            *value = wordData(0x640003); /* 100% */
        if (opcode == ATTR_requiredExtensions || opcode == ATTR_requiredFeatures || opcode == ATTR_requiredFonts ||
            opcode == ATTR_requiredFormats || opcode == ATTR_systemLanguage) {
            pair->kind = VK_KEYWORD;
            *value = wordData(KW_false);
        }
        if (d & TimingDataTypes)
            flags |= F_ANIMATION_OFF;
        return ST_INVALID_VALUE;
    }

    ValueInput in = {this, context, text, length, opcode, d, ' ', false};
    if (d & DTD::DT_SEPARATOR_COMMA_OR_WHITE)
        in.commaOrWhite = true;
    else if (d & DTD::DT_SEPARATOR_COMMA)
        in.separator = ',';
    else if (d & DTD::DT_SEPARATOR_SEMICOLON)
        in.separator = ';';

    int status = ST_INVALID_VALUE;
    for (int row = 0; row < (int)(sizeof kRows / sizeof kRows[0]); ++row) {
        if (!(kRows[row].mask & d))
            continue;
        uint32_t kind = kRows[row].kind;
        XMLAttrData parsed = 0;
        status = kRows[row].parse(in, &kind, &parsed);
        if (status == ST_DECLINED)
            return status;
        if (status == ST_ANIMATION_OFF) {
            flags |= F_ANIMATION_OFF;
            status = ST_INVALID_VALUE;
        }
        if (status == XS_NO_MEMORY)
            break;
        if (status != XS_OK)
            continue;
        if ((kRows[row].mask & 0x4) || (d & DTD::DT_NON_NEGATIVE)) {
            if (row == PaintRow && valueWord(parsed) == PAINT_INHERIT) {
                kind = VK_KEYWORD;
                parsed = wordData(KW_inherit);
            } else if (row == PaintRow && valueWord(parsed) == PAINT_NONE) {
                kind = VK_KEYWORD;
                parsed = wordData(KW_none);
            } else if (row != KeywordRow && (d & DTD::DT_NON_NEGATIVE) && isNegative(kind, parsed)) {
                status = ST_NEGATIVE;
            }
        }
        if (status == XS_OK)
            status = postProcessAttribute(this, opcode, &kind, &parsed);
        if (status == ST_ANIMATION_OFF) {
            flags |= F_ANIMATION_OFF;
            status = ST_INVALID_VALUE;
        }
        if (status == XS_OK) {
            pair->kind = (uint8_t)kind;
            *value = parsed;
            return XS_OK;
        }
        releaseValue(kind, parsed);
        if (status == XS_NO_MEMORY)
            break;
    }
    setDefaultValue(pair, value);
    return status;
}

} // namespace XML
} // namespace TIRN
