/* The player and the document-loading calls of the host interface.
 *
 * A player binds a graphics context to the document currently shown and
 * holds the host's preferences and callbacks. This holds what loading a
 * document needs; drawing, time, input and resource delivery join it as the
 * engine grows. */
#ifndef SVG_CORE_HOST_MMGPLAYER_H
#define SVG_CORE_HOST_MMGPLAYER_H

#include "svg/namespaces/core/document/document.h"

#include <stddef.h>
#include <stdint.h>

struct MMGPlayer {
    TIRN::MMS::Document *document; /* the current document, owned */
    TIRN::Graphics2D::MMContext2D *context; /* owned by the host */
    const char *const *languages;  /* null-terminated, owned by the host */
    uint8_t panRedraw;
    uint8_t dirtyRectangles;
    uint8_t discardOnError;        /* a document with a parse error is dropped */
    uint8_t rightToLeft;
    TIRN::MMS::Document::AttributeMutationCallback attributeMutation;
    void *callbackUserData;
    void *dataModelWords[3];
    TIRN::MMS::DocumentHost::ForeignObjectCreate foreignObjectCreate;
    TIRN::MMS::DocumentHost::ForeignObjectDestroy foreignObjectDestroy;
    void *foreignObjectUserData;
    TIRN::XML::EventListener *hyperlinkListener; /* owned */
    TIRN::MMS::DocumentHost::RequestResource requestResource;      /* asks for a file */
    TIRN::MMS::Document::ImageDecodeCallback imageDecode;          /* decodes image bytes */
};

/* What MMG_createDocument and MMG_loadDocFragment tell the host. */
struct MMGDocumentInfo {
    enum { MessageSize = 200 };
    char message[MessageSize];   /* the error report, empty on success */
    TIRN::Graphics2D::MMFixed aspectRatio;
    const uint16_t *title;       /* owned by the document, or null */
    int32_t snapshotTime;        /* the document's end time, -1 when indefinite */
    uint16_t width;              /* whole pixels, 0xFFFF when not given */
    uint16_t height;
    uint8_t heightIsPercent;
    uint8_t widthIsPercent;
    uint8_t zoomAndPanDisabled;
    uint8_t constrainedTransform;
    TIRN::MMS::Document *document; /* the new document, or null */
};

/* Status of the loading calls beyond the parser's: no player, or the
 * document could not be made. */
enum { MMG_NO_PLAYER = 2 };

/* A player drawing into context (owned by the host) with the default
 * preferences; null when memory runs out. */
MMGPlayer *MMG_createPlayer(TIRN::Graphics2D::MMContext2D *context);
/* Destroys the player's document and the player. Null is ignored. */
void MMG_destroyPlayer(MMGPlayer *player);

/* Makes a document of bytes (plain or gzip) for the URL: with replace it
 * becomes the player's document (the old one is destroyed first), without it
 * is handed to the current document as a referenced document. info (may be
 * null) receives the report and the document. Answers 0 or a parser status;
 * 1 when memory runs out while unpacking, 2 without player or when no
 * document can be made. A non-zero status never comes with an empty
 * document: an empty buffer or unpacked file gives 96 and no document. */
int MMG_createDocument(MMGPlayer *player, const char *url, const uint8_t *bytes, size_t length, int replace,
                       MMGDocumentInfo *info);
/* MMG_createDocument without replace; answers the new document or null. */
TIRN::MMS::Document *MMG_parseReferencedDocument(MMGPlayer *player, const char *url, const uint8_t *bytes,
                                                  size_t length);
/* The host's answers for the player's document: the bytes of a requested
 * file, and a decoded image (answers the image the caller releases). */
int MMG_externalRequestCompleted(MMGPlayer *player, const char *url, const char *typeArgument, const uint8_t *bytes,
                                 size_t length);
void *MMG_imageDecodingCompleted(MMGPlayer *player, const char *url, void *pixmap, uint8_t owned);

/* Parses more bytes into the player's document, which must have no root
 * yet (else 64); with report set, info receives the error report. Answers 2
 * without player or document, else the parse status. */
int MMG_loadDocFragment(MMGPlayer *player, const uint8_t *bytes, size_t length, MMGDocumentInfo *info, int report);

#endif
