/* Document::postProcessElement and the script texts: what an element's end
 * tag sets off, and how scripts and handlers reach the script engine. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/document/elementrows.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"
#include "svg/namespaces/core/events/eventnames.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/extrarecords.h"

#include "graphics2d/memory/mmalloc.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLAttrData;
using XML::XMLElement;

namespace {

const char kNoIdHandler[] = "no_id_handler";

bool keepsText(const XMLElement *element)
{
    return element->type < DTD::ElementCount && (DTD::aElementFlags[element->type] & DTD::EF_KEEPS_TEXT);
}

/* Whether an attribute holds exactly the ASCII text, whichever form its
 * value took: an 8-bit or UTF-16 string, or a keyword. */
bool attributeTextIs(const XMLElement *element, uint32_t opcode, const char *text)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    if (!pair)
        return false;
    XMLAttrData value = *element->getAttribute(opcode);
    if (pair->kind == XML::VK_KEYWORD) {
        const char *name = DTD::keywordName(XML::valueWord(value));
        return name && strcmp(name, text) == 0;
    }
    if (pair->kind != XML::VK_STRING || !value)
        return false;
    if (DTD::isNarrowString(element->dataTypeOf(opcode)))
        return strcmp(XML::valuePointer<const char>(value), text) == 0;
    const uint16_t *wide = XML::valuePointer<const uint16_t>(value);
    size_t i = 0;
    for (; text[i]; ++i) {
        if (wide[i] != (uint8_t)text[i])
            return false;
    }
    return wide[i] == 0;
}

/* Whether an attribute is present with a value other than its default. */
bool hasValue(const XMLElement *element, uint32_t opcode)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    return pair && (pair->kind != XML::VK_STRING || *element->getAttribute(opcode));
}

} // namespace

uint32_t Document::eventOf(const XMLElement *handler, const char **name)
{
    *name = nullptr;
    const XML::XMLAttribute *pair = handler->getAttributePair(ATTR_ev_event);
    if (!pair)
        return 0;
    XMLAttrData value = *handler->getAttribute(ATTR_ev_event);
    if (pair->kind == XML::VK_KEYWORD)
        return XML::valueWord(value);
    if (pair->kind != XML::VK_STRING || !value)
        return 0;
    const char *text = XML::valuePointer<const char>(value);
    uint32_t code = XMLElement::readEventName(text, strlen(text));
    if (code)
        return code;
    *name = text;
    return Event::CUSTOM;
}

namespace {

const uint16_t *textOf(XMLElement *data)
{
    XMLAttrData *value = data->getAttribute(ATTR_PCDATA);
    return value ? XML::valuePointer<const uint16_t>(*value) : nullptr;
}

size_t wideLength(const uint16_t *text)
{
    size_t n = 0;
    while (text && text[n])
        ++n;
    return n;
}

/* The element's script text: its text-data children joined (malloc'd,
 * zero-terminated), or null when the first child is not text data or there
 * is no text. */
uint16_t *scriptText(XMLElement *element, size_t *length)
{
    if (!element->firstChild || element->firstChild->type != ELEM_textData)
        return nullptr;
    size_t total = 0;
    for (XMLElement *c = element->firstChild; c; c = c->nextSibling)
        total += c->type == ELEM_textData ? wideLength(textOf(c)) : 0;
    if (total == 0 || total > 0x7FFFFFF0)
        return nullptr;
    uint16_t *text = (uint16_t *)malloc((total + 1) * sizeof(uint16_t));
    if (!text)
        return nullptr;
    size_t at = 0;
    for (XMLElement *c = element->firstChild; c; c = c->nextSibling) {
        if (c->type != ELEM_textData)
            continue;
        size_t n = wideLength(textOf(c));
        memcpy(text + at, textOf(c), n * sizeof(uint16_t));
        at += n;
    }
    text[at] = 0;
    *length = total;
    return text;
}

/* A handler's name: its id when the key table binds it, else the fixed
 * name of handlers without one. */
const char *handlerName(Document *document, const XMLElement *handler)
{
    const XML::XMLAttribute *pair = handler->getAttributePair(ATTR_id);
    if (!pair || pair->kind != XML::VK_KEY_INDEX)
        return kNoIdHandler;
    const XML::XMLIdmapEntry *entry = document->idMap.getEntry(XML::valueWord(*handler->getAttribute(ATTR_id)));
    if (!entry || entry->object != handler || !entry->key)
        return kNoIdHandler;
    return (const char *)entry->key;
}

} // namespace

/* Removes every registration of listener for code (and name) in the tree
 * below root. */
static void unregisterEverywhere(XMLElement *root, uint32_t code, XML::EventListener *listener, const char *name)
{
    for (XMLElement *e = root; e;) {
        if (e->listeners)
            Element::removeEventListener(e, code, listener, name, 0);
        if (e->firstChild) {
            e = e->firstChild;
            continue;
        }
        while (e && e != root && !e->nextSibling)
            e = e->parent;
        e = e && e != root ? e->nextSibling : nullptr;
    }
}

void Element::releaseHandlerListener(XMLElement *handler)
{
    XML::EventListener **slot = &extraRecord<ListenerWords>(handler)->listener;
    XML::EventListener *listener = *slot;
    if (!listener)
        return;
    /* The element it listens on holds it without owning it, so it leaves
     * that list first: a handler's parent's, or, for a handler already taken
     * out of the tree and for an ev:listener (whose observer may be any
     * element), whichever element of the document still names it. While
     * the whole document goes, every list goes with it. */
    const char *name;
    uint32_t code = Document::eventOf(handler, &name);
    Document *document = handler->ownerDocument;
    if (code && handler->parent && handler->type == ELEM_handler)
        removeEventListener(handler->parent, code, listener, name, 0);
    else if (code && document && !document->destroying && document->firstChild)
        unregisterEverywhere(document->firstChild, code, listener, name);
    *slot = nullptr;
    delete listener;
}

void Document::runScript(XMLElement *element)
{
    XMLElement *root = firstChild;
    if (root && hasValue(root, ATTR_contentScriptType) &&
        !attributeTextIs(root, ATTR_contentScriptType, "application/ecmascript") &&
        !attributeTextIs(root, ATTR_contentScriptType, "text/ecmascript"))
        return;
    if (!scriptEngine) {
        /* Without script bindings (the engine alone) no script runs. */
        if (!ScriptHooks::active.create)
            return;
        scriptEngine = ScriptHooks::active.create(this);
        if (!scriptEngine)
            return;
    }
    size_t length = 0;
    uint16_t *text = scriptText(element, &length);
    if (!text)
        return;
    bool isHandler = element->type == ELEM_handler;
    const char *name = isHandler ? handlerName(this, element) : "script";
    if (isHandler)
        documentFlags |= DF_ANIMATED;
    KJS::JSValue *value = nullptr;
    XML::JsErrorInfo_ error = {nullptr, 0, nullptr};
    int status = ScriptHooks::active.addScript(scriptEngine, text, (int)length, isHandler ? 1 : 0, name, &value, &error);
    free(text);
    if (status != 0) {
        /* The line in decimal, as whoever reads the log counts. */
        printf("%s [%s]: %s at line %lu\n", isHandler ? "Handler Error" : "Script Error",
               error.sourceName ? error.sourceName : "", error.message ? error.message : "", (unsigned long)error.line);
        free(error.message);
        free(error.sourceName);
        return;
    }
    if (!isHandler)
        return;
    /* A handler arriving again (its external text) replaces its listener. */
    Element::releaseHandlerListener(element);
    XML::EventListener *listener = ScriptHooks::active.listener(scriptEngine, value);
    if (!listener)
        return;
    extraRecord<ListenerWords>(element)->listener = listener;
    const char *eventName;
    uint32_t code = Document::eventOf(element, &eventName);
    if (code && element->parent)
        Element::addEventListener(element->parent, code, listener, eventName, 0, 0);
}

void Document::postProcessElement(XMLElement *element)
{
    uint8_t type = element->type;
    bool timed = type < DTD::ElementCount && (DTD::aElementFlags[type] & DTD::EF_TIMED);
    if (type < DTD::ElementCount && aElementRows.row[type].endTag) {
        aElementRows.row[type].endTag(this, element);
    } else if (timed) {
        if (!(element->flags & XMLElement::F_ANIMATION_OFF))
            aElementRows.startAnimation(this, element);
    } else if (type == ELEM_svg && element == firstChild) {
        const XML::XMLAttribute *pair = element->getAttributePair(ATTR_zoomAndPan);
        if (pair && pair->kind == XML::VK_KEYWORD && XML::valueWord(*element->getAttribute(ATTR_zoomAndPan)) == KW_disable)
            documentFlags |= DF_ZOOM_PAN_DISABLED;
    } else if (type == ELEM_foreignObject) {
        if (host.foreignObjectCreate)
            host.foreignObjectCreate(host.foreignObjectUserData, element, 0, 0);
    } else if (type == ELEM_ev_listener) {
        AnimationEntry entry = {AnimationEntry::EV_LISTENER, element};
        addAnimation(entry);
    } else if (type == ELEM_script || type == ELEM_handler) {
        runScript(element);
    }
    documentFlags |= DF_POST_PROCESSED;
}

int Document::parseScript(XMLElement *element, const char *text, size_t length)
{
    if (!keepsText(element))
        return 0;
    XMLElement *data;
    int status = createElement(ELEM_textData, &data);
    if (status != 0)
        return status == 1 ? 1 : 0;
    XML::XMLAttribute pair = {ATTR_PCDATA, 0};
    XMLAttrData value = 0;
    XMLElement::setDefaultValue(&pair, &value);
    status = data->parseValue(this, text, length, &value, &pair);
    if (status == 0)
        status = data->adoptAttributes(&pair, &value, 1);
    if (status == 1) {
        Element::destroy(data);
        return 1;
    }
    data->parent = element;
    data->nextSibling = element->firstChild;
    element->firstChild = data;
    return 0;
}

int Document::appendExternalScript(const char *bytes, size_t length, XMLElement *element)
{
    if (!element || (element->type != ELEM_script && element->type != ELEM_xml_stylesheet))
        return 0;
    int status = parseScript(element, bytes, length);
    if (status == 0)
        postProcessElement(element);
    return status;
}

} // namespace MMS
} // namespace TIRN
