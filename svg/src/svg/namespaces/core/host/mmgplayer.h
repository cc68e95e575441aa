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

/* The host's eight callback words, as MMG_registerCallbacks takes them. */
struct MMGCallbacks {
    TIRN::MMS::Document::ResourceRequestCallback requestResource; /* 0 */
    void (*followHyperlink)(void *userData, const char *url, int, struct MMGPlayer *player); /* 1, may be null */
    TIRN::MMS::Document::ImageDecodeCallback decodeImage;          /* 2 */
    uint32_t (*timeSource)(void *userData);                        /* 3, ms; may be null */
    TIRN::MMS::Document::AttributeMutationCallback attributeMutation; /* 4 */
    void *dataModelWords[3];                                       /* 5, 6, 7 */
};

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
    /* Requests, decoding and time (host/mmgresources.cpp). */
    MMGCallbacks callbacks;
    /* The document URLs asked for by the current document and its
     * referenced documents (started again with each new current document). */
    TIRN::XML::XMLIdmap familyRequests;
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
/* Parses more bytes into the player's document, which must have no root
 * yet (else 64); with report set, info receives the error report. Answers 2
 * without player or document, else the parse status. */
int MMG_loadDocFragment(MMGPlayer *player, const uint8_t *bytes, size_t length, MMGDocumentInfo *info, int report);

/* ---- callbacks, resources and time (host/mmgresources.cpp) ---- */

/* Stores the callbacks and their user data; the current document receives
 * the request and decode callbacks, the mutation callback and the user
 * data at once, the other words reach only documents made later. */
void MMG_registerCallbacks(MMGPlayer *player, const MMGCallbacks *callbacks, void *userData);
/* The bytes of a requested resource for the current document. Answers 2
 * when an argument is missing or there is no document, else 0. */
int MMG_externalRequestCompleted(MMGPlayer *player, const char *url, const char *type, const uint8_t *bytes,
                                 uint32_t length);
/* A decoded image for the current document; answers the pixmap the caller
 * releases: the one replaced, or the given one when it was not taken. */
TIRN::Graphics2D::MMPixmap *MMG_imageDecodingCompleted(MMGPlayer *player, const char *url,
                                                       TIRN::Graphics2D::MMPixmap *pixmap, uint8_t owned);
/* Hands an already parsed document to the current document as the one its
 * references to url name. Answers 2 for a null player or document, else 0. */
int MMG_addReferencedDocument(MMGPlayer *player, const char *url, TIRN::MMS::Document *document);
/* Moves the current document's clock (Document::seekTime, queue not kept). */
void MMG_seekTime(MMGPlayer *player, int32_t time);
TIRN::MMS::Document *MMG_getDocument(MMGPlayer *player);

#endif
