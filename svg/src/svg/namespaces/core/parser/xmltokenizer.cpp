/* XMLParser::parse: the tokenizer's state machine over the bytes.
 *
 * White space is any byte of value 32 or less. The tokenizer reads tags,
 * processing instructions, comments, CDATA sections and declarations, and
 * hands names, values and text to the building callbacks. While an unknown
 * element is skipped (skipDepth is its depth), the callbacks are not called
 * but the syntax is still checked. */
#include "svg/namespaces/core/parser/xmlparser.h"


#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

inline bool isWhiteByte(char c)
{
    return (uint8_t)c <= 32;
}

const char *skipWhiteBytes(const char *p, const char *end)
{
    while (p < end && isWhiteByte(*p))
        ++p;
    return p;
}

/* The first occurrence of the two- or three-byte marker in [p, end), or
 * null. */
const char *findMarker(const char *p, const char *end, const char *marker, size_t markerLength)
{
    while (p + markerLength <= end) {
        const char *first = (const char *)memchr(p, marker[0], (size_t)(end - p - (ptrdiff_t)markerLength + 1));
        if (!first)
            return nullptr;
        if (memcmp(first, marker, markerLength) == 0)
            return first;
        p = first + 1;
    }
    return nullptr;
}

} // namespace

int XMLParser::initialize()
{
    memset((void *)this, 0, sizeof *this);
    lineNumber = 1;
    quote = '"';
    listSeparator = ',';
    return XP_OK;
}

void XMLParser::deinitialize()
{
    releasePending();
    for (uint32_t i = 0; i < postponedCount; ++i)
        Graphics2D::mmFree(postponed[i].text);
    Graphics2D::mmFree(postponed);
    postponed = nullptr;
    postponedCount = postponedCapacity = 0;
    Graphics2D::mmFree(lastChild);
    lastChild = nullptr;
    lastChildCapacity = 0;
}

uint32_t XMLParser::getCurrentLineNum() const
{
    uint32_t line = 1;
    for (const char *p = bufferStart; p && p < lastTextEnd; ++p)
        line += *p == '\n';
    return line;
}

int XMLParser::readName(const char **name, size_t *nameLength, const char **prefix, size_t *prefixLength)
{
    if (read >= end)
        return ST_END_OF_INPUT;
    if (!isClass(*read, CC_NAME_START))
        return ST_SYNTAX;
    const char *start = read;
    const char *colon = nullptr;
    while (read < end && isClass(*read, CC_NAME)) {
        if (*read == ':' && !colon)
            colon = read;
        ++read;
    }
    if (read >= end)
        return ST_END_OF_INPUT;
    prefixStart = colon ? start : nullptr;
    *prefix = colon ? start : nullptr;
    *prefixLength = colon ? (size_t)(colon - start) : 0;
    *name = colon ? colon + 1 : start;
    *nameLength = (size_t)(read - *name);
    return XP_OK;
}

int XMLParser::readValue(const char **value, size_t *length)
{
    if (read >= end)
        return ST_END_OF_INPUT;
    if (*read != '"' && *read != '\'')
        return ST_INVALID_VALUE;
    quote = *read++;
    const char *close = (const char *)memchr(read, quote, (size_t)(end - read));
    if (!close)
        return ST_END_OF_INPUT;
    if (memchr(read, '<', (size_t)(close - read)))
        return ST_INVALID_VALUE;
    *value = read;
    *length = (size_t)(close - read);
    read = close + 1;
    return XP_OK;
}

int XMLParser::readStartTag(uint32_t *skipDepth, uint32_t *tagDepth)
{
    const char *name, *prefix;
    size_t nameLength, prefixLength;
    int status = readName(&name, &nameLength, &prefix, &prefixLength);
    if (status != XP_OK)
        return status;
    if (++*tagDepth > MaxDepth)
        return ST_SYNTAX;
    if (!*skipDepth) {
        status = onBeginElement(prefix, prefixLength, name, nameLength);
        if (status == ST_UNKNOWN_ELEMENT)
            *skipDepth = *tagDepth;
        else if (status != XP_OK)
            return status;
    }
    for (;;) {
        const char *before = read;
        read = skipWhiteBytes(read, end);
        if (read >= end)
            return ST_END_OF_INPUT;
        if (*read == '>' || *read == '/')
            break;
        if (read == before)
            return ST_UNEXPECTED;
        const char *value;
        size_t valueLength;
        status = readName(&name, &nameLength, &prefix, &prefixLength);
        if (status != XP_OK)
            return status;
        read = skipWhiteBytes(read, end);
        if (read >= end)
            return ST_END_OF_INPUT;
        if (*read != '=')
            return ST_SYNTAX;
        read = skipWhiteBytes(read + 1, end);
        status = readValue(&value, &valueLength);
        if (status != XP_OK)
            return status;
        if (!*skipDepth) {
            status = onAttribute(prefix, prefixLength, name, nameLength, value, valueLength);
            if (status != XP_OK && status != ST_UNKNOWN_ATTRIBUTE)
                return status;
        }
    }
    bool empty = *read == '/';
    if (empty) {
        if (++read >= end)
            return ST_END_OF_INPUT;
        if (*read != '>')
            return ST_SYNTAX;
    }
    ++read;
    if (!*skipDepth) {
        status = onEndAttributes();
        if (status != XP_OK)
            return status;
    }
    if (empty) {
        if (!*skipDepth) {
            status = onEndElement();
            if (status != XP_OK)
                return status;
        } else if (*skipDepth == *tagDepth) {
            *skipDepth = 0;
        }
        --*tagDepth;
    }
    return XP_OK;
}

int XMLParser::readEndTag(uint32_t *skipDepth, uint32_t *tagDepth)
{
    const char *name, *prefix;
    size_t nameLength, prefixLength;
    int status = readName(&name, &nameLength, &prefix, &prefixLength);
    if (status != XP_OK)
        return status;
    if (*tagDepth == 0)
        return ST_SYNTAX; /* nothing is open */
    if (!*skipDepth) {
        status = onEndElement(prefix, prefixLength, name, nameLength);
        if (status != XP_OK)
            return status;
    } else if (*skipDepth == *tagDepth) {
        *skipDepth = 0;
    }
    --*tagDepth;
    read = skipWhiteBytes(read, end);
    if (read >= end)
        return ST_END_OF_INPUT;
    if (*read != '>')
        return ST_UNEXPECTED;
    ++read;
    return XP_OK;
}

int XMLParser::readProcessingInstruction()
{
    const char *name, *prefix;
    size_t nameLength, prefixLength;
    int status = readName(&name, &nameLength, &prefix, &prefixLength);
    if (status != XP_OK)
        return status;
    const char *close = findMarker(read, end, "?>", 2);
    if (!close)
        return ST_END_OF_INPUT;
    read = close + 2;
    return XP_OK;
}

int XMLParser::readComment()
{
    if (read[1] != '-')
        return ST_BAD_COMMENT;
    read += 2;
    const char *close = findMarker(read, end, "-->", 3);
    if (!close)
        return ST_END_OF_INPUT;
    if (findMarker(read, close, "---", 3))
        return ST_SYNTAX;
    read = close + 3;
    return XP_OK;
}

int XMLParser::readCdata(uint32_t skipDepth)
{
    if (end - read < 7)
        return ST_END_OF_INPUT;
    if (memcmp(read, "[CDATA[", 7) != 0)
        return ST_SYNTAX;
    read += 7;
    const char *close = findMarker(read, end, "]]>", 3);
    if (!close)
        return ST_END_OF_INPUT;
    const char *text = read;
    read = close + 3;
    if (close > text && !skipDepth)
        return onCharacterData(text, (size_t)(close - text), 0);
    return XP_OK;
}

int XMLParser::readDeclaration()
{
    const char *name, *prefix;
    size_t nameLength, prefixLength;
    int status = readName(&name, &nameLength, &prefix, &prefixLength);
    if (status != XP_OK)
        return status;
    /* The internal subset is not interpreted, only balanced. */
    for (uint32_t open = 1; read < end; ++read) {
        if (*read == '<')
            ++open;
        else if (*read == '>' && --open == 0) {
            ++read;
            return XP_OK;
        }
    }
    return ST_END_OF_INPUT;
}

int XMLParser::readMarkupDeclaration(uint32_t skipDepth)
{
    if (end - read < 3)
        return ST_END_OF_INPUT;
    char c = *read;
    if (c == '-')
        return readComment();
    if (c == '[')
        return readCdata(skipDepth);
    if (isWhiteByte(c))
        return ST_UNEXPECTED;
    return readDeclaration();
}

int XMLParser::tokenize()
{
    uint32_t skipDepth = 0; /* depth of the element being skipped, 0 for none */
    uint32_t tagDepth = 0;
    for (;;) {
        read = skipWhiteBytes(read, end);
        if (read >= end)
            return tagDepth ? int(ST_END_OF_INPUT) : XP_OK;
        if (*read != '<')
            return ST_SYNTAX;
        tokenStart = read;
        if (++read >= end)
            return ST_END_OF_INPUT;
        int status;
        char c = *read;
        if (isClass(c, CC_NAME_START)) {
            status = readStartTag(&skipDepth, &tagDepth);
        } else if (c == '/') {
            ++read;
            status = readEndTag(&skipDepth, &tagDepth);
        } else if (c == '?') {
            ++read;
            status = readProcessingInstruction();
        } else if (c == '!') {
            ++read;
            status = readMarkupDeclaration(skipDepth);
        } else {
            status = ST_SYNTAX;
        }
        if (status != XP_OK)
            return status;
        /* Character data runs to the next tag. */
        const char *text = read;
        const char *next = (const char *)memchr(read, '<', (size_t)(end - read));
        read = next ? next : end;
        if (read > text && !skipDepth) {
            status = onCharacterData(text, (size_t)(read - text), 1);
            if (status != XP_OK)
                return status;
        }
    }
}

void XMLParser::setErrorContext(int status)
{
    const char *from = bufferStart;
    const char *to;
    if (status == ST_END_OF_INPUT) {
        to = from + (end - from < (ptrdiff_t)ErrorContextMax ? end - from : (ptrdiff_t)ErrorContextMax);
    } else {
        /* The token being read: from its start to the read pointer, and at
         * least ErrorTokenMax bytes where the input has them.
         * Mend: the context starts where the faulty token starts, and never
         * runs past the end of the input nor past ErrorContextMax. Taken
         * from the read pointer, it showed only the bytes after the fault
         * (for a '<' inside a value, what follows the '<' rather than the
         * tag that holds it), and its fifteen bytes were read beyond the
         * end of an input that stops sooner. */
        from = tokenStart && tokenStart <= end ? tokenStart : (read < end ? read : end);
        const char *at = read < end ? read : end;
        to = at > from ? at : from;
        if (to - from < (ptrdiff_t)ErrorTokenMax)
            to = end - from < (ptrdiff_t)ErrorTokenMax ? end : from + ErrorTokenMax;
        if (to - from > (ptrdiff_t)ErrorContextMax)
            to = from + ErrorContextMax;
    }
    errorContextLength = (uint32_t)(to - from);
    memcpy(errorContext, from, errorContextLength);
    errorContext[errorContextLength] = 0;
    lineNumber = 1;
    for (const char *p = bufferStart; p < from; ++p)
        lineNumber += *p == '\n';
}

int XMLParser::parse(MMS::Document *doc, const char *buffer, size_t length, int)
{
    if (!buffer || !doc)
        return ST_UNUSABLE_INPUT;
    if (hasRoot(doc))
        return ST_HAS_ROOT;
    if (length > 0 && ((uint8_t)buffer[0] == 0xFE || (uint8_t)buffer[0] == 0xFF))
        return ST_ENCODING;
    /* A private zero-terminated copy: every scan stops inside it. */
    char *copy = (char *)Graphics2D::mmAlloc(length + 1);
    if (!copy)
        return XP_NO_MEMORY;
    memcpy(copy, buffer, length);
    copy[length] = 0;
    document = doc;
    bufferStart = read = lastTextEnd = copy;
    end = copy + length;
    tokenStart = nullptr;
    errorText = nullptr;
    errorContextLength = 0;
    errorContext[0] = 0;
    lineNumber = 1;
    column = 0;
    elementCount = 0;
    int status = onBeginDocument();
    if (status == XP_OK)
        status = tokenize();
    if (status == XP_OK && !hasRoot(doc))
        status = ST_NO_ROOT;
    if (status == XP_OK) {
        lineNumber = getCurrentLineNum();
        onEndDocument(true);
    } else {
        setErrorContext(status);
        releasePending();
        onEndDocument(false);
    }
    Graphics2D::mmFree(copy);
    bufferStart = read = end = lastTextEnd = tokenStart = prefixStart = nullptr;
    return status;
}

} // namespace XML
} // namespace TIRN
