#include "resource_host.h"


#include "graphics2d/memory/mmalloc.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <string.h>

namespace vesktest {

ResourceHost::ResourceHost(MMGPlayer *player) : mPlayer(player)
{
    MMGCallbacks callbacks = {};
    callbacks.requestResource = onRequest;
    callbacks.decodeImage = onDecode;
    callbacks.timeSource = timeSource;
    MMG_registerCallbacks(player, &callbacks, this);
}

TIRN::MMS::Document *ResourceHost::showing(TIRN::MMS::Document *document)
{
    /* The player answers for the document it shows; a referenced document
     * that asked is shown for the answer. */
    TIRN::MMS::Document *current = MMG_getDocument(mPlayer);
    mPlayer->document = document;
    return current;
}

namespace {

/* The image as a direct-colour pixmap (0xAARRGGBB), or null. The bytes are
 * untrusted: the size their header claims decides before any pixel is
 * allocated, and bytes that do not say their size are refused. */
TIRN::Graphics2D::MMPixmap *decodeWithQImage(const uint8_t *bytes, uint32_t length)
{
    QByteArray data = QByteArray::fromRawData((const char *)bytes, (int)length);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize size = reader.size();
    if (!size.isValid() || size.width() > ResourceHost::MaxImageSide || size.height() > ResourceHost::MaxImageSide)
        return nullptr;
    QImage image = reader.read();
    if (image.isNull() || image.width() > ResourceHost::MaxImageSide || image.height() > ResourceHost::MaxImageSide)
        return nullptr;
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto *pixmap = (TIRN::Graphics2D::MMPixmap *)TIRN::Graphics2D::mmAlloc(sizeof(TIRN::Graphics2D::MMPixmap));
    if (!pixmap)
        return nullptr;
    memset(pixmap, 0, sizeof *pixmap);
    pixmap->width = (uint16_t)image.width();
    pixmap->height = (uint16_t)image.height();
    pixmap->bytesPerLine = (uint32_t)image.width() * 4;
    pixmap->hasAlpha = image.hasAlphaChannel();
    pixmap->pixels = TIRN::Graphics2D::mmAlloc((size_t)pixmap->bytesPerLine * pixmap->height);
    if (!pixmap->pixels) {
        TIRN::Graphics2D::mmFree(pixmap);
        return nullptr;
    }
    for (int y = 0; y < image.height(); ++y)
        memcpy((uint8_t *)pixmap->pixels + (size_t)y * pixmap->bytesPerLine, image.constScanLine(y), pixmap->bytesPerLine);
    return pixmap;
}

} // namespace

TIRN::Graphics2D::MMPixmap *ResourceHost::decode(const uint8_t *bytes, uint32_t length)
{
    return decodeWithQImage(bytes, length);
}

void ResourceHost::freePixmap(TIRN::Graphics2D::MMPixmap *pixmap)
{
    if (!pixmap)
        return;
    TIRN::Graphics2D::mmFree(pixmap->pixels);
    TIRN::Graphics2D::mmFree(pixmap);
}

ResourceHost::~ResourceHost()
{
    for (Decode &decode : decodes) {
        if (decode.pixmap)
            TIRN::Graphics2D::mmFree(decode.pixmap->pixels);
        TIRN::Graphics2D::mmFree(decode.pixmap);
    }
    for (auto &cached : cache)
        TIRN::MMS::Document::destroy(cached.second);
}

void ResourceHost::onRequest(void *self, const char *url, int, TIRN::MMS::Document *document)
{
    auto *host = static_cast<ResourceHost *>(self);
    host->requests.push_back(url);
    host->mPending.push_back({url, document});
}

void ResourceHost::onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
{
    auto *host = static_cast<ResourceHost *>(self);
    /* The media type and the bytes are the document's word: QImage reads
     * the bytes for what they are. */
    host->decodes.push_back({key, mediaType, std::string((const char *)bytes, length), decodeWithQImage(bytes, length)});
    TIRN::Graphics2D::mmFree(key);
    TIRN::Graphics2D::mmFree(mediaType);
    TIRN::Graphics2D::mmFree(bytes);
}

void ResourceHost::answerRequests()
{
    while (!mPending.empty()) {
        Pending next = mPending.front();
        mPending.erase(mPending.begin());
        TIRN::MMS::Document *known = cache.count(next.url) ? cache[next.url] : shown.count(next.url) ? shown[next.url] : nullptr;
        if (known) {
            TIRN::MMS::Document *current = showing(next.document);
            MMG_addReferencedDocument(mPlayer, next.url.c_str(), known);
            showing(current);
            continue;
        }
        auto file = files.find(next.url);
        if (file == files.end())
            continue;
        const std::string &bytes = file->second;
        TIRN::XML::XMLIdmapEntry *entry = next.document->idMap.getObject(next.url.c_str());
        if (entry && entry->kind == TIRN::XML::XMLIdmapEntry::DOCUMENT) {
            /* Parsed for the document that asked, and kept. */
            TIRN::MMS::Document *current = showing(next.document);
            TIRN::MMS::Document *parsed =
                MMG_parseReferencedDocument(mPlayer, next.url.c_str(), (const uint8_t *)bytes.data(), bytes.size());
            showing(current);
            if (parsed)
                cache[next.url] = parsed;
            continue;
        }
        TIRN::MMS::Document *current = showing(next.document);
        MMG_externalRequestCompleted(mPlayer, next.url.c_str(), "", (const uint8_t *)bytes.data(), bytes.size());
        showing(current);
    }
}

} // namespace vesktest
