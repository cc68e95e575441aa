/* The host interface: the player and every MMG_ call.
 *
 * A player binds a graphics context and a target pixmap to the document
 * currently shown, holds the host's preferences and callbacks, and forwards
 * time ticks, redraw requests, input, view changes and resource deliveries
 * to the document. Every call accepts null handles and then does nothing
 * (answering 0, or 2 where it says). */
#ifndef SVG_CORE_HOST_MMGPLAYER_H
#define SVG_CORE_HOST_MMGPLAYER_H

#include "svg/namespaces/core/document/document.h"

#include "graphics2d/math/mmmatrix.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMPixmap;
}
namespace MMS {
struct Renderer;
}
} // namespace TIRN

struct MMGPlayer;

/* The host's eight callback words, in this order. */
struct MMGCallbacks {
    /* [0] (user data, absolute URL, 0, document): the host later calls
     * MMG_externalRequestCompleted with the bytes. */
    TIRN::MMS::DocumentHost::RequestResource requestResource;
    /* [1] (user data, absolute URL, 1, player); null: links are ignored. */
    void (*followHyperlink)(void *userData, const char *url, int kind, MMGPlayer *player);
    /* [2] image bytes to decode; the host later calls
     * MMG_imageDecodingCompleted with the same URL or key. */
    TIRN::MMS::Document::ImageDecodeCallback decodeImage;
    /* [3] the current time in ms; null: MMG_timeUpdate does nothing. */
    uint32_t (*timeSource)(void *userData);
    /* [4] told of every change made through the element model. */
    TIRN::MMS::Document::AttributeMutationCallback attributeMutation;
    /* [5] to [7] handed to a new document's script engine. */
    void *dataModelWords[3];
};

/* What MMG_setPreferences copies. */
struct MMGPreferences {
    const char *const *languages; /* null-terminated, owned by the host */
    uint8_t panRedraw;
    uint8_t dirtyRectangles;
    uint8_t discardOnError;
    uint8_t rightToLeft;
    int32_t antiAliasing;  /* > 0: on */
    int32_t imageSampling; /* 0 nearest, 1 bilinear, 2 bicubic */
    int32_t thirdWord;     /* kept, not read */
};

/* A rectangle of device space, 16.16. */
struct MMGRect {
    TIRN::Graphics2D::MMFixed x;
    TIRN::Graphics2D::MMFixed y;
    TIRN::Graphics2D::MMFixed width;
    TIRN::Graphics2D::MMFixed height;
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
    TIRN::MMS::DocumentHost::RequestResource requestResource;      /* asks for a file */
    TIRN::MMS::Document::ImageDecodeCallback imageDecode;          /* decodes image bytes */

    /* ---- drawing, time, view and input ---- */
    enum Change : uint32_t { PIXMAP_CHANGED = 0x1, VIEWPORT_CHANGED = 0x2, CUSTOM_VIEWPORT = 0x4 };
    TIRN::Graphics2D::MMPixmap *pixmap; /* the target, owned by the host */
    int32_t antiAliasing;
    int32_t imageSampling;
    int32_t thirdPreference;
    TIRN::Graphics2D::MMFixed viewportX1; /* the custom viewport, device 16.16 */
    TIRN::Graphics2D::MMFixed viewportY1;
    TIRN::Graphics2D::MMFixed viewportX2;
    TIRN::Graphics2D::MMFixed viewportY2;
    uint32_t changes; /* Change */
    void (*followHyperlink)(void *userData, const char *url, int kind, MMGPlayer *player);
    uint32_t (*timeSource)(void *userData);
    MMGForeignObjectCallbacks foreignObjects;
    TIRN::MMS::Renderer *renderer; /* the walk of the current document, made on first use */
    uint32_t lastUpdateTime;       /* time-source readings */
    uint32_t nextUpdateTime;
    uint32_t drawingStarted;
    uint32_t drawingEnded;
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

/* The graphics context of players; null when memory runs out. */
TIRN::Graphics2D::MMContext2D *MMG_createGC();
void MMG_destroyGC(TIRN::Graphics2D::MMContext2D *context);
/* The callback a walk asks whether to stop (non-zero: stop). */
void MMG_interrupt(TIRN::Graphics2D::MMContext2D *context, int (*callback)(void *), void *userData);

/* A player drawing into context and pixmap (both owned by the host; the
 * pixmap may come later through MMG_updatePixmap) with the default
 * preferences; null when memory runs out. */
MMGPlayer *MMG_createPlayer(TIRN::Graphics2D::MMContext2D *context, TIRN::Graphics2D::MMPixmap *pixmap = nullptr);
/* Destroys the player's document and the player. Null is ignored. */
void MMG_destroyPlayer(MMGPlayer *player);
void MMG_setPreferences(MMGPlayer *player, const MMGPreferences *preferences);
/* Stores the callbacks; the current document takes [0], [2], [4] and the
 * user data at once, later documents all of them. */
void MMG_registerCallbacks(MMGPlayer *player, const MMGCallbacks *callbacks, void *userData);
/* Documents created later use these. */
void MMG_registerForeignObject(MMGPlayer *player, const MMGForeignObjectCallbacks *callbacks);
/* A new target (null: none); the viewport becomes the pixmap. */
void MMG_updatePixmap(MMGPlayer *player, TIRN::Graphics2D::MMPixmap *pixmap);
/* A custom viewport in the pixmap, or null for the whole pixmap. */
void MMG_setViewport(MMGPlayer *player, const MMGRect *viewport);
/* Writes 2 (this engine draws SVG). */
void MMG_isSvgSupported(int *value);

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
void MMG_destroyDocument(MMGPlayer *player);
/* Hands a parsed document to the player's document for url; 2 for a null
 * player or document, or when the player has no document; else 0. */
int MMG_addReferencedDocument(MMGPlayer *player, const char *url, TIRN::MMS::Document *document);
TIRN::MMS::Document *MMG_getDocument(MMGPlayer *player);

/* ---- time and drawing ---- */

/* States of MMG_timeUpdate. */
enum { MMG_DREW = 0, MMG_WAITING = 1, MMG_IDLE = 2 };
/* One tick: when the time source says the next update is due, the document
 * advances by the time elapsed and what changed is drawn. *state: 0 drew,
 * 1 waiting, 2 idle (no time source, or nothing more to animate). Answers
 * the walk's status (1 when the pixmap has no pixels). */
int MMG_timeUpdate(MMGPlayer *player, int *state, int argument);
/* Draws everything, or only within rect (16.16 device), over the pixmap's
 * fill colour. Answers the walk's status; 2 while there is no pixmap with
 * pixels. */
int MMG_redraw(MMGPlayer *player, const MMGRect *rect);
/* How long the last update took, plus 5 ms. */
uint32_t MMG_getDrawingTime(MMGPlayer *player);
void MMG_seekTime(MMGPlayer *player, int32_t time);
void MMG_pause(MMGPlayer *player, int on);

/* ---- the view (nothing when the document disables zoom and pan) ---- */

void MMG_reset(MMGPlayer *player);
/* Scale (16.16, positive) about the origin, or about (x, y) moved to the
 * pixmap's centre. A view that would leave the 16.16 range is refused. */
void MMG_zoom(MMGPlayer *player, TIRN::Graphics2D::MMFixed scale);
void MMG_zoomCenter(MMGPlayer *player, TIRN::Graphics2D::MMFixed x, TIRN::Graphics2D::MMFixed y,
                    TIRN::Graphics2D::MMFixed scale);
/* 16.16 degrees about (x, y). */
void MMG_rotateCenter(MMGPlayer *player, TIRN::Graphics2D::MMFixed x, TIRN::Graphics2D::MMFixed y,
                      TIRN::Graphics2D::MMFixed angle);
void MMG_setMatrix(MMGPlayer *player, const TIRN::Graphics2D::MMMatrix2D *matrix);
/* 16.16 device offsets; whole pixels scroll the pixmap when pan redraw is
 * on. */
void MMG_pan(MMGPlayer *player, TIRN::Graphics2D::MMFixed dx, TIRN::Graphics2D::MMFixed dy);

/* ---- input and focus ---- */

/* Mouse kinds of MMG_mouseEvent. */
enum { MMG_CLICK = 0, MMG_MOUSEOVER = 1, MMG_MOUSEUP = 2, MMG_MOUSEDOWN = 3 };
/* A keydown of key; answers 1 when a listener stopped it (consumed). */
int MMG_keyEvent(MMGPlayer *player, int ignored, uint32_t key);
/* A pointer event at device pixel (x, y), clamped to 16 bits; answers 1
 * when a listener stopped it. */
int MMG_mouseEvent(MMGPlayer *player, int kind, int x, int y);
/* Moves the focus in direction (0 next .. 12, see focus/focus.h); answers
 * the search's status. */
int MMG_focus(MMGPlayer *player, uint32_t direction);
/* Non-null: the focus moves on to the next focusable element; null: the
 * focus is cleared. */
void MMG_setDocumentFocus(MMGPlayer *player, TIRN::XML::XMLElement *element);
void MMG_toUserSpace(MMGPlayer *player);
void MMG_toViewportSpace(MMGPlayer *player);

#endif
