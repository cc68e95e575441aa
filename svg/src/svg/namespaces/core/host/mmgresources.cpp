/* The host interface's callbacks, resource deliveries and seeking. */
#include "svg/namespaces/core/host/mmgplayer.h"

#include <string.h>

using TIRN::MMS::Document;

void MMG_registerCallbacks(MMGPlayer *player, const MMGCallbacks *callbacks, void *userData)
{
    if (!player || !callbacks)
        return;
    player->callbacks = *callbacks;
    player->callbackUserData = userData;
    player->attributeMutation = callbacks->attributeMutation;
    memcpy(player->dataModelWords, callbacks->dataModelWords, sizeof player->dataModelWords);
    if (Document *document = player->document) {
        document->requestCallback = callbacks->requestResource;
        document->imageDecodeCallback = callbacks->decodeImage;
        document->attributeMutationCallback = callbacks->attributeMutation;
        document->callbackUserData = userData;
    }
}

int MMG_externalRequestCompleted(MMGPlayer *player, const char *url, const char *type, const uint8_t *bytes,
                                 uint32_t length)
{
    if (!player || !player->document || !url || !bytes)
        return MMG_NO_PLAYER;
    return player->document->externalRequestCompleted(url, type, bytes, length);
}

TIRN::Graphics2D::MMPixmap *MMG_imageDecodingCompleted(MMGPlayer *player, const char *url,
                                                       TIRN::Graphics2D::MMPixmap *pixmap, uint8_t owned)
{
    if (!player || !player->document || !url)
        return pixmap;
    return player->document->imageDecodingCompleted(url, pixmap, owned);
}

int MMG_addReferencedDocument(MMGPlayer *player, const char *url, Document *document)
{
    if (!player || !document)
        return MMG_NO_PLAYER;
    if (player->document && url)
        player->document->externalDocumentLoaded(url, document);
    return 0;
}

void MMG_seekTime(MMGPlayer *player, int32_t time)
{
    if (player && player->document)
        player->document->seekTime(time, false);
}

Document *MMG_getDocument(MMGPlayer *player)
{
    return player ? player->document : nullptr;
}
