/* Document: creation, destruction and the element factory. */
#include "svg/namespaces/core/document/document.h"

#include "svg/namespaces/core/document/elementrows.h"
#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/documentlink.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/parser/parselimits.h"
#include "svg/namespaces/core/timers/timer.h"

#include "graphics2d/memory/mmalloc.h"

#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace XML {

XMLParseContext *parseContextOf(const XMLElement *e)
{
    return e->ownerDocument;
}

/* ---- what the element record asks of its document (model/documentlink.h) ---- */

XMLIdmap *keyTableOf(const XMLElement *element)
{
    return element->ownerDocument ? &element->ownerDocument->idMap : nullptr;
}

void redrawDocumentRoot(XMLElement *element)
{
    if (element->ownerDocument && element->ownerDocument->firstChild)
        element->ownerDocument->firstChild->flags |= XMLElement::F_REDRAW;
}

void reportAttributeMutation(XMLElement *element, bool redraw)
{
    MMS::Document *document = element->ownerDocument;
    if (!document)
        return;
    document->documentFlags |= MMS::Document::DF_MUTATED;
    if (document->attributeMutationCallback)
        document->attributeMutationCallback(document->callbackUserData, redraw ? 1 : 0);
}

Graphics2D::MMContext2D *graphicsContextOf(const XMLElement *element)
{
    return element->ownerDocument ? element->ownerDocument->context : nullptr;
}

int XMLDocument::initialize()
{
    initializeHeader(MMS::DTD::DocumentType, static_cast<MMS::Document *>(this), 0);
    pixelsPerInch = 96;
    hooks = MMS::aElementRows.parseHooks;
    classMap = MMS::aElementRows.createClassMap(static_cast<MMS::Document *>(this));
    return idMap.initialize(false) | parser.initialize() | (classMap ? 0 : 1);
}

void XMLDocument::deinitialize()
{
    destroySubtree();
    MMS::Element::releaseListeners(this);
    if (wrapper)
        MMS::ScriptHooks::active.detachWrapper(this);
    wrapper = nullptr;
    Graphics2D::mmFree(baseUri);
    baseUri = nullptr;
    parser.deinitialize();
    idMap.deinitialize();
    /* Last: the members left their classes as the tree went. */
    MMS::aElementRows.destroyClassMap(classMap);
    classMap = nullptr;
}

} // namespace XML

namespace MMS {

namespace {

using Graphics2D::MM_FIX_ONE;

} // namespace

uint32_t *documentFlagsOf(XML::XMLElement *element)
{
    return element->ownerDocument ? &element->ownerDocument->documentFlags : nullptr;
}

int Document::initialize()
{
    int failed = XMLDocument::initialize();
    documentFlags = DF_DRAWING;
    failed |= animations.initialize(sizeof(AnimationEntry), kAnimationGrowStep, 0);
    failed |= timers.initialize(sizeof(void *), 4, 0);
    failed |= eventTargets.initialize(sizeof(void *), 16, 0);
    failed |= targetProxies.initialize(sizeof(void *), 8, 0);
    failed |= eventReceivers.initialize(sizeof(void *), 8, 0);
    failed |= discardList.initialize(sizeof(void *), 4, 0);
    failed |= subDocuments.initialize(sizeof(void *), 2, 0);
    failed |= scrollingTexts.initialize(sizeof(void *), 2, 0);
    failed |= fontTable.initialize(true);
    fontSize = 12 * MM_FIX_ONE;
    fontScale = MM_FIX_ONE;
    viewportFillOpacity = MM_FIX_ONE;
    hostWidth = -MM_FIX_ONE;
    hostHeight = -MM_FIX_ONE;
    focusIndex = -1;
    return failed;
}

static Document *sLiveDocuments = nullptr;

bool Document::isLive(const Document *document)
{
    for (const Document *d = sLiveDocuments; d; d = d->liveNext) {
        if (d == document)
            return true;
    }
    return false;
}

Document *Document::create()
{
    Document *document = (Document *)Graphics2D::mmAlloc(sizeof(Document));
    if (!document)
        return nullptr;
    memset((void *)document, 0, sizeof(Document));
    document->liveNext = sLiveDocuments;
    if (sLiveDocuments)
        sLiveDocuments->livePrev = document;
    sLiveDocuments = document;
    if (document->initialize() != 0) {
        destroy(document);
        return nullptr;
    }
    return document;
}

void Document::releaseAnimations()
{
    /* From the end: states are destroyed; ev:listener entries own nothing
     * (their handlers belong to the observers' lists). */
    for (uint16_t i = animations.count; i-- > 0;) {
        AnimationEntry *entry = (AnimationEntry *)animations.at(i);
        if (entry->kind == AnimationEntry::ANIMATION)
            aElementRows.destroyAnimation(entry->pointer);
    }
    animations.deinitialize();
}

void Document::releaseTargetProxies()
{
    for (uint16_t i = 0; i < targetProxies.count; ++i)
        Graphics2D::mmFree(*(void **)targetProxies.at(i));
    targetProxies.count = 0;
}

int Document::adoptTargetProxy(XML::XMLElement *proxy)
{
    if (targetProxies.push(&proxy) != 0) {
        Graphics2D::mmFree(proxy);
        return 1;
    }
    return 0;
}

void Document::destroy(Document *document)
{
    if (!document)
        return;
    document->destroying = 1;
    if (XML::XMLElement *root = document->firstChild) {
        Event unload;
        unload.clear();
        unload.code = Event::UNLOAD;
        unload.target = root;
        unload.currentTarget = root;
        unload.targetKind = Event::TARGET_ELEMENT;
        Element::executeListeners(root, &unload);
    }
    document->releaseAnimations();
    if (document->scriptEngine)
        ScriptHooks::active.destroy(document->scriptEngine);
    document->scriptEngine = nullptr;
    document->deinitialize();
    document->outlines.release();
    document->releaseTargetProxies();
    document->targetProxies.deinitialize();
    document->eventTargets.deinitialize();
    document->eventReceivers.deinitialize();
    document->discardList.deinitialize();
    document->scrollingTexts.deinitialize();
    aElementRows.releaseAllBuffers(document);
    Graphics2D::mmFree(document->eventQueue);
    document->eventQueue = nullptr;
    aElementRows.releaseUpcomingEndTimes(document);
    document->fontTable.deinitialize();
    /* Referenced documents belong to the host's cache: only the uses go. */
    aElementRows.releaseSubDocuments(document);
    document->subDocuments.deinitialize();
    for (uint16_t i = 0; i < document->timers.count; ++i)
        delete *(Timer **)document->timers.at(i);
    document->timers.deinitialize();
    if (document->livePrev)
        document->livePrev->liveNext = document->liveNext;
    else if (sLiveDocuments == document)
        sLiveDocuments = document->liveNext;
    if (document->liveNext)
        document->liveNext->livePrev = document->livePrev;
    Graphics2D::mmFree(document);
}

int Document::createElement(uint8_t type, XML::XMLElement **out)
{
    *out = nullptr;
    /* Mend of unbounded memory: elements that scripts make (a clone loop)
     * count against the limit that a parse keeps, and past it none is made. */
    const bool counted = type != DTDNumbers::ELEM_textData;
    if (counted && liveElements >= XML::MaxDocumentElements) {
        if (!elementLimitLogged)
            fprintf(stderr, "SVG: %s; no more are made\n", XML::ParseLimits::text(ST_TOO_MANY_ELEMENTS));
        elementLimitLogged = 1;
        return ST_TOO_MANY_ELEMENTS;
    }
    size_t size = Element::recordSize(type);
    Element *element = (Element *)Graphics2D::mmAlloc(size);
    if (!element)
        return 1;
    memset((void *)element, 0, size);
    int status = element->initialize(type, this);
    if (status != 0) {
        Element::destroy(element);
        return status;
    }
    if (counted)
        ++liveElements;
    *out = element;
    return 0;
}

} // namespace MMS
} // namespace TIRN
