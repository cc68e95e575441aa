/* Writing a subtree as XML text into a growing buffer. */
#include "svg/namespaces/core/serialize/copying.h"
#include "svg/namespaces/core/model/element.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include "graphics2d/memory/mmalloc.h"

#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace XML;
using namespace DTDNumbers;
using Graphics2D::mmAlloc;
using Graphics2D::mmFree;
using Graphics2D::mmRealloc;

namespace {

/* Statuses of valueToString that say what was written. */
enum { WroteValue = 0, ValueTooLong = 1 };

size_t freeBytes(const KeywordParams *params)
{
    return (size_t)(params->end - params->position);
}

/* Grows the capacity by the step, or by needed when that is larger; the
 * capacity at least doubles so that long texts are written in linear time.
 * False (the buffer released) when memory runs out. */
bool grow(KeywordParams *params, size_t needed)
{
    size_t more = needed > params->step ? needed : params->step;
    if (more < params->capacity)
        more = params->capacity;
    const size_t used = (size_t)(params->position - params->start);
    const size_t capacity = params->capacity + more;
    char *bigger = (char *)mmRealloc(params->start, capacity + 1);
    if (!bigger) {
        params->release();
        return false;
    }
    params->start = bigger;
    params->position = bigger + used;
    params->capacity = capacity;
    params->end = bigger + capacity;
    return true;
}

/* Makes room for length bytes plus the kept reserve. */
bool reserve(KeywordParams *params, size_t length)
{
    while (length + KeywordParams::KeepFree >= freeBytes(params)) {
        if (!grow(params, length + KeywordParams::KeepFree))
            return false;
    }
    return true;
}

} // namespace

bool KeywordParams::open()
{
    start = (char *)mmAlloc(InitialBytes);
    if (!start)
        return false;
    position = start;
    capacity = InitialCapacity;
    step = GrowthStep;
    end = start + capacity;
    return true;
}

void KeywordParams::release()
{
    mmFree(start);
    start = position = end = nullptr;
    capacity = 0;
}

int Element::keywordToString(KeywordParams *params, const char *format, const char *narrow,
                                    const uint16_t *wide, const XMLElement *element, const XMLAttribute *pair,
                                    const XMLAttrData *value)
{
    if (!params->start)
        return 1;
    if (pair && value && element) {
        /* A value that still does not fit after the buffer grew to the
         * length it asked for is written as nothing. */
        for (int attempt = 0; attempt < 4; ++attempt) {
            size_t length = 0;
            const int status =
                element->valueToString(pair, value, params->position, &length, freeBytes(params) - KeywordParams::KeepFree);
            if (status == WroteValue) {
                params->position += length;
                return 0;
            }
            if (status != ValueTooLong) {
                /* An invalid value, or one without a text form: written as
                 * nothing. */
                *params->position = 0;
                return 0;
            }
            if (!reserve(params, length + 1))
                return 1;
        }
        *params->position = 0;
        return 0;
    }
    if (wide) {
        size_t length = 0;
        while (wide[length])
            ++length;
        if (!reserve(params, length))
            return 1;
        for (size_t i = 0; i < length; ++i)
            *params->position++ = (char)(wide[i] & 0xFF);
        return 0;
    }
    const char *text = narrow ? narrow : "";
    const int length = snprintf(nullptr, 0, format, text);
    if (length < 0)
        return 0;
    if (!reserve(params, (size_t)length))
        return 1;
    snprintf(params->position, freeBytes(params), format, text);
    params->position += length;
    return 0;
}

namespace {

/* Inside an element that keeps its text every character is content: the
 * line feeds that end each tag elsewhere are left out there, so that text
 * reads back unchanged. */
bool keepsText(const XMLElement *e)
{
    return e && e->type < DTD::ElementCount && (DTD::aElementFlags[e->type] & DTD::EF_KEEPS_TEXT);
}

bool lineAfterOpening(const XMLElement *e)
{
    return !keepsText(e->parent) && !(e->firstChild && keepsText(e));
}

/* The opening line of an element: name, attributes, '/' without children. */
int writeOpening(KeywordParams *params, const XMLElement *e)
{
    if (e->type == ELEM_textData) {
        const XMLAttrData *text = e->getAttribute(ATTR_PCDATA);
        const uint16_t *wide = text ? valuePointer<const uint16_t>(*text) : nullptr;
        return wide ? Element::keywordToString(params, nullptr, nullptr, wide, nullptr, nullptr, nullptr) : 0;
    }
    const char *name = DTD::elementName(e->type);
    if (Element::keywordToString(params, "<%s", name ? name : "", nullptr, nullptr, nullptr, nullptr))
        return 1;
    const uint8_t elementNamespace = e->type < DTD::ElementCount ? DTD::aElementNamespaces[e->type] : 0;
    const unsigned count = e->getAttributeCount();
    const XMLAttribute *pairs = e->getAttributePairs();
    for (unsigned i = 0; i < count; ++i) {
        const uint32_t opcode = pairs[i].opcode;
        if (opcode >= DTD::AttributeCount || !(DTD::aAttributeNamespaces[opcode] & elementNamespace))
            continue;
        const char *attribute = DTD::attributeName(opcode);
        if (!attribute)
            continue;
        if (Element::keywordToString(params, " %s=\"", attribute, nullptr, nullptr, nullptr, nullptr) ||
            Element::keywordToString(params, nullptr, nullptr, nullptr, e, &pairs[i], &e->attributes[i]))
            return 1;
        params->putChar('"');
    }
    if (!e->firstChild)
        params->putChar('/');
    params->putChar('>');
    if (lineAfterOpening(e))
        params->putChar('\n');
    return 0;
}

int writeClosing(KeywordParams *params, const XMLElement *e)
{
    const char *name = DTD::elementName(e->type);
    return Element::keywordToString(params, keepsText(e->parent) ? "</%s>" : "</%s>\n", name ? name : "", nullptr,
                                    nullptr, nullptr, nullptr);
}

} // namespace

char *Element::toString(const XMLElement *element)
{
    if (!element)
        return nullptr;
    if (element->isDocument()) {
        element = element->firstChild;
        if (!element)
            return nullptr;
    }
    KeywordParams params;
    if (!params.open())
        return nullptr;
    /* Document order without recursion: an element's closing tag is written
     * when the walk leaves its last child. */
    const XMLElement *node = element;
    while (node) {
        if (writeOpening(&params, node))
            return nullptr;
        if (node->firstChild && node->type != ELEM_textData) {
            node = node->firstChild;
            continue;
        }
        while (node != element && !node->nextSibling) {
            node = node->parent;
            if (writeClosing(&params, node))
                return nullptr;
        }
        node = node == element ? nullptr : node->nextSibling;
    }
    *params.position = 0;
    return params.start;
}

} // namespace MMS
} // namespace TIRN
