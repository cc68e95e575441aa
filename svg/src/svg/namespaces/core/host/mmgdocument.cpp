/* Loading documents: unpacking, creating, parsing and the error report. */
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/host/playerwalk.h"

#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/parser/gzipreader.h"
#include "svg/namespaces/core/parser/parselimits.h"
#include "svg/namespaces/core/references/references.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <new>
#include <stdio.h>
#include <string.h>

using TIRN::MMS::Document;
using TIRN::XML::GzipReader;
using TIRN::XML::XMLParser;

namespace {

const size_t kUrlTail = 30;

/* The URL up to and including its last '/', or null when there is none
 * after the first character. *failed is set when memory runs out. */
char *baseUriOf(const char *url, bool *failed)
{
    *failed = false;
    if (!url)
        return nullptr;
    const char *slash = strrchr(url, '/');
    if (!slash || slash == url)
        return nullptr;
    size_t n = (size_t)(slash - url) + 1;
    char *base = (char *)TIRN::Graphics2D::mmAlloc(n + 1);
    if (!base) {
        *failed = true;
        return nullptr;
    }
    memcpy(base, url, n);
    base[n] = 0;
    return base;
}

Document *parseReferencedEntry(void *player, const char *url, const uint8_t *bytes, size_t length)
{
    return MMG_parseReferencedDocument(static_cast<MMGPlayer *>(player), url, bytes, length);
}

void giveHostWords(MMGPlayer *player, Document *document)
{
    document->context = player->context;
    document->attributeMutationCallback = player->attributeMutation;
    document->callbackUserData = player->callbackUserData;
    memcpy(document->host.dataModelWords, player->dataModelWords, sizeof player->dataModelWords);
    document->host.languages = player->languages;
    document->host.rightToLeft = player->rightToLeft;
    document->host.foreignObjectCreate = player->foreignObjectCreate;
    document->host.foreignObjectDestroy = player->foreignObjectDestroy;
    document->host.foreignObjectUserData = player->foreignObjectUserData;
    document->host.hyperlinkListener = player->hyperlinkListener;
    document->host.requestResource = player->requestResource;
    document->host.parseReferenced = parseReferencedEntry;
    document->host.player = player;
    document->foreignObjectCallbacks = &player->foreignObjects;
    document->imageDecodeCallback = player->imageDecode;
    if (player->dirtyRectangles)
        document->documentFlags |= Document::DF_DIRTY_RECTANGLES;
}

void clearContextErrors(MMGPlayer *player)
{
    if (player->context)
        player->context->errors = 0;
}

/* The error report of a parse: "Empty document" for 96, else the file,
 * the kind of error, the line and column, then the callbacks' text or the
 * bytes around the error. */
void writeReport(MMGDocumentInfo *info, int status, const char *url, const XMLParser &parser)
{
    info->message[0] = 0;
    if (status == 0)
        return;
    if (status == TIRN::ST_NO_ROOT) {
        snprintf(info->message, sizeof info->message, "Empty document");
        return;
    }
    const char *tail = url ? url : "";
    size_t urlLength = strlen(tail);
    if (urlLength > kUrlTail)
        tail += urlLength - kUrlTail;
    int used = snprintf(info->message, sizeof info->message, "File:%s\n%s error at line %d column %d: ", tail,
                        status == TIRN::XML::XP_NO_MEMORY        ? "No Memory"
                        : TIRN::XML::ParseLimits::isLimit(status) ? "Limit"
                                                                  : "Parsing",
                        (int)parser.lineNumber,
                        (int)parser.column);
    if (used < 0 || (size_t)used >= sizeof info->message - 1)
        return;
    const char *detail = parser.errorText ? parser.errorText : parser.errorContext;
    size_t detailLength = parser.errorText ? strlen(parser.errorText) : parser.errorContextLength;
    if (detailLength == 0)
        return;
    size_t room = sizeof info->message - 2 - (size_t)used; /* the line feed and the zero */
    if (detailLength > room)
        detailLength = room;
    memcpy(info->message + used, detail, detailLength);
    info->message[used + detailLength] = '\n';
    info->message[used + detailLength + 1] = 0;
}

void writeSuccess(MMGDocumentInfo *info, Document *document)
{
    info->title = document->getTitle();
    document->getSize(&info->width, &info->height, &info->widthIsPercent, &info->heightIsPercent, &info->aspectRatio);
    info->zoomAndPanDisabled = (document->documentFlags & Document::DF_ZOOM_PAN_DISABLED) != 0;
    info->constrainedTransform = (document->documentFlags & Document::DF_CONSTRAINED_TRANSFORM) != 0;
    info->snapshotTime = document->endTime == 0x7FFFFFFF ? -1 : document->endTime;
}

/* After a parse: the report, and the decision whether the document stays.
 * It goes when memory ran out, when the host asked to drop documents with
 * errors, and when nothing was built. Answers the document kept, or null. */
Document *postParse(MMGPlayer *player, Document *document, int status, const char *url, MMGDocumentInfo *info,
                    bool report)
{
    if (info && report) {
        writeReport(info, status, url, document->parser);
        if (status == 0)
            writeSuccess(info, document);
    }
    bool discard = status != 0 && (status == TIRN::XML::XP_NO_MEMORY || TIRN::XML::ParseLimits::discards(status) ||
                                   player->discardOnError || !document->firstChild);
    if (!discard)
        return document;
    if (player->document == document) {
        releasePlayerRenderer(player);
        player->document = nullptr;
    }
    Document::destroy(document);
    return nullptr;
}


int createDocument(MMGPlayer *player, const char *url, const uint8_t *bytes, size_t length, int replace,
                   MMGDocumentInfo *info, Document **made)
{
    *made = nullptr;
    if (info) {
        memset(info, 0, sizeof *info);
        info->width = info->height = 0xFFFF;
    }
    if (!player)
        return MMG_NO_PLAYER;
    uint8_t *unpacked = nullptr;
    if (GzipReader::isGzip(bytes, length)) {
        size_t unpackedLength;
        int status = GzipReader::unpack(bytes, length, &unpacked, &unpackedLength);
        if (status != GzipReader::GZ_OK) {
            if (info)
                snprintf(info->message, sizeof info->message, "%s",
                         status == TIRN::ST_EMPTY_INPUT ? "Empty document"
                         : status == TIRN::ST_END_OF_INPUT ? "Damaged gzip data"
                                                            : "Unpacked document too large");
            if (status == TIRN::ST_EMPTY_INPUT)
                return TIRN::ST_NO_ROOT;
            return status == int(TIRN::ST_END_OF_INPUT) ? int(TIRN::ST_END_OF_INPUT) : TIRN::XML::XP_NO_MEMORY;
        }
        bytes = unpacked;
        length = unpackedLength;
    }
    if (replace) {
        releasePlayerRenderer(player);
        Document::destroy(player->document);
        player->document = nullptr;
    }
    Document *document = Document::create();
    if (!document) {
        TIRN::Graphics2D::mmFree(unpacked);
        return MMG_NO_PLAYER;
    }
    giveHostWords(player, document);
    bool failed;
    document->baseUri = baseUriOf(url, &failed);
    if (failed || length == 0) {
        Document::destroy(document);
        TIRN::Graphics2D::mmFree(unpacked);
        if (info && !failed)
            snprintf(info->message, sizeof info->message, "Empty document");
        return failed ? TIRN::XML::XP_NO_MEMORY : int(TIRN::ST_NO_ROOT);
    }
    if (replace)
        player->document = document;
    clearContextErrors(player);
    int status = document->parser.parse(document, (const char *)bytes, length, 0);
    TIRN::Graphics2D::mmFree(unpacked);
    document = postParse(player, document, status, url, info, true);
    if (info)
        info->document = document;
    if (!replace && player->document && document && player->document != document)
        TIRN::MMS::externalDocumentLoaded(player->document, url, document);
    *made = document;
    return status;
}

} // namespace

int MMG_createDocument(MMGPlayer *player, const char *url, const uint8_t *bytes, size_t length, int replace,
                       MMGDocumentInfo *info)
{
    Document *made;
    return createDocument(player, url, bytes, length, replace, info, &made);
}

Document *MMG_parseReferencedDocument(MMGPlayer *player, const char *url, const uint8_t *bytes, size_t length)
{
    Document *made;
    createDocument(player, url, bytes, length, 0, nullptr, &made);
    return made;
}

int MMG_externalRequestCompleted(MMGPlayer *player, const char *url, const char *typeArgument, const uint8_t *bytes,
                                 size_t length)
{
    if (!player || !player->document || !url)
        return MMG_NO_PLAYER;
    return TIRN::MMS::externalRequestCompleted(player->document, url, typeArgument, bytes, length);
}

void *MMG_imageDecodingCompleted(MMGPlayer *player, const char *url, void *pixmap, uint8_t owned)
{
    if (!player || !player->document)
        return pixmap;
    return TIRN::MMS::imageDecodingCompleted(player->document, url, pixmap, owned);
}

int MMG_loadDocFragment(MMGPlayer *player, const uint8_t *bytes, size_t length, MMGDocumentInfo *info, int report)
{
    if (!player || !player->document)
        return MMG_NO_PLAYER;
    if (info) {
        memset(info, 0, sizeof *info);
        info->width = info->height = 0xFFFF;
    }
    clearContextErrors(player);
    Document *document = player->document;
    int status = document->parser.parse(document, (const char *)bytes, length, 0);
    if (status == TIRN::ST_HAS_ROOT || status == TIRN::ST_UNUSABLE_INPUT)
        return status; /* nothing was parsed: the document stays as it was */
    document = postParse(player, document, status, nullptr, info, report != 0);
    if (info)
        info->document = document;
    return status;
}
