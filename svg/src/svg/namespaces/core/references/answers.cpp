/* The host's answers to requests: bytes, decoded images and parsed
 * documents, and the records of referenced documents. */
#include "svg/namespaces/core/document/document.h"

#include "graphics2d/memory/mmalloc.h"

#include <stdio.h>
#include <string.h>

namespace TIRN {
namespace XML {

using MMS::Document;

namespace {

XMLIdmapEntry *entryOf(XMLIdmap &table, const char *url)
{
    return url ? table.getObject(url) : nullptr;
}

char *copyText(const char *text)
{
    if (!text)
        return nullptr;
    size_t n = strlen(text);
    char *copy = (char *)Graphics2D::mmAlloc(n + 1);
    if (copy)
        memcpy(copy, text, n + 1);
    return copy;
}

/* An external image's bytes to the host's decoder. The decoder is handed
 * its own copies, as for inline images, so it may keep them past this
 * call. */
void decodeImage(Document *document, const char *url, const char *type, const uint8_t *bytes, uint32_t length)
{
    char *key = copyText(url);
    char *mediaType = type ? copyText(type) : nullptr;
    uint8_t *copy = (uint8_t *)Graphics2D::mmAlloc(length ? length : 1);
    if (!key || (type && !mediaType) || !copy) {
        printf("image %s not decoded: out of memory\n", url);
        Graphics2D::mmFree(key);
        Graphics2D::mmFree(mediaType);
        Graphics2D::mmFree(copy);
        return;
    }
    if (length)
        memcpy(copy, bytes, length);
    document->imageDecodeCallback(document->callbackUserData, key, mediaType, copy, length);
}

/* A document the engine parsed for an answer belongs to the documents that
 * took it; one that none took goes at once. */
void adoptParsed(Document *made)
{
    if (!made)
        return;
    if (made->useCount == 0)
        Document::destroy(made);
    else
        made->ownedByReferrers = 1;
}

} // namespace

int XMLDocument::externalRequestCompleted(const char *url, const char *type, const uint8_t *bytes, uint32_t length)
{
    Document *document = static_cast<Document *>(this);
    XMLIdmapEntry *entry = entryOf(idMap, url);
    if (!entry || (!bytes && length))
        return 0;
    switch (entry->kind) {
    case XMLIdmapEntry::IMAGE:
        if (document->imageDecodeCallback)
            decodeImage(document, url, type, bytes, length);
        break;
    case XMLIdmapEntry::DOCUMENT:
        /* A document that arrived already is not parsed again: a second
         * answer cannot start another round of loading. */
        if (!entry->object && document->parseReferenced)
            adoptParsed(document->parseReferenced(document->player, url, bytes, length));
        break;
    case XMLIdmapEntry::SCRIPT:
    case XMLIdmapEntry::STYLE_SHEET:
        if (entry->object)
            document->appendExternalScript((const char *)bytes, length, (XMLElement *)entry->object);
        break;
    default:
        break;
    }
    return 0;
}

Graphics2D::MMPixmap *XMLDocument::imageDecodingCompleted(const char *url, Graphics2D::MMPixmap *pixmap, uint8_t owned)
{
    XMLIdmapEntry *entry = entryOf(idMap, url);
    if (!entry || entry->kind != XMLIdmapEntry::IMAGE)
        return pixmap;
    Graphics2D::MMPixmap *previous = (Graphics2D::MMPixmap *)entry->object;
    entry->owned = owned;
    entry->object = pixmap;
    static_cast<Document *>(this)->documentFlags |= Document::DF_REDRAW_ALL;
    return previous;
}

void XMLDocument::externalDocumentLoaded(const char *url, Document *document)
{
    Document *self = static_cast<Document *>(this);
    XMLIdmapEntry *entry = entryOf(idMap, url);
    /* One record per URL, and never one for the document itself: records
     * make no loop of use counts or samples. */
    if (!entry || entry->kind != XMLIdmapEntry::DOCUMENT || entry->object || !document || document == self)
        return;
    MMS::SubDocument *record = (MMS::SubDocument *)Graphics2D::mmAlloc(sizeof(MMS::SubDocument));
    if (!record)
        return;
    *record = {(const char *)entry->key, document, 0, 1};
    if (self->subDocuments.push(&record) != 0) {
        Graphics2D::mmFree(record);
        return;
    }
    ++document->useCount;
    entry->object = record;
    if (firstChild)
        firstChild->flags |= XMLElement::F_REDRAW;
}

} // namespace XML

namespace MMS {

void Document::releaseSubDocuments()
{
    for (uint16_t i = 0; i < subDocuments.count; ++i) {
        SubDocument *record = *(SubDocument **)subDocuments.at(i);
        Document *used = record->document;
        Graphics2D::mmFree(record);
        if (!used || used->useCount == 0)
            continue;
        if (--used->useCount == 0 && used->ownedByReferrers)
            destroy(used);
    }
    subDocuments.deinitialize();
}

} // namespace MMS
} // namespace TIRN
