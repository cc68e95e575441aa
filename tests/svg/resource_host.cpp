#include "resource_host.h"

#include "svg/namespaces/core/references/references.h"
#include "svgraster.h"

#include "graphics2d/memory/mmalloc.h"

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

TIRN::Graphics2D::MMPixmap *ResourceHost::decode(const uint8_t *bytes, uint32_t length)
{
    return decodePicture(bytes, length);
}

void ResourceHost::freePixmap(TIRN::Graphics2D::MMPixmap *pixmap)
{
    freePicture(pixmap);
}

ResourceHost::~ResourceHost()
{
    for (Decode &decode : decodes)
        freePicture(decode.pixmap);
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
    /* The media type is the document's word: the bytes are read for what
     * their signature says, PNG and JPEG only, as the phone's loader. */
    host->decodes.push_back({key, mediaType, std::string((const char *)bytes, length), decodePicture(bytes, length)});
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
