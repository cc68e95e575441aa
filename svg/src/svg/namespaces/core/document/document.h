/* Document: one loaded SVG document, the root of an element tree.
 *
 * XMLDocument is itself an element of type 254 whose first child is the root
 * element; tree walks stop at it. Document adds the engine's state around the
 * tree: the key tables, the parser, the script engine, the lists of
 * animations, timers and event targets, the walk and focus state, and the
 * host's callbacks. A document is created empty, filled by one parse, then
 * animated, walked and changed until the host destroys it. */
#ifndef SVG_CORE_DOCUMENT_DOCUMENT_H
#define SVG_CORE_DOCUMENT_DOCUMENT_H

#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/model/xmlidmap.h"
#include "svg/namespaces/core/parser/xmlparser.h"

#include "svg/namespaces/core/clock/eventqueue.h"

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/memory/mmvector.h"

struct JsEngine;

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
struct MMPixmap;
}

namespace XML {

class EventListener;

struct XMLDocument : XMLElement {
    XMLIdmap idMap;       /* element ids and resource URLs, narrow keys */
    uint32_t pixelsPerInch;
    char *baseUri;        /* the document URL up to its last '/', owned, or null */
    XMLParser parser;

    /* Header of type 254 owned by itself, 96 pixels per inch, namespace
     * word 0, the key table and the parser. Answers 0, or 1 when memory
     * runs out. */
    int initialize();
    /* Destroys the tree, the document's wrapper, the base URI, the parser
     * and the key table. */
    void deinitialize();

    /* ---- answers from the host (references/answers.cpp) ---- */

    /* The bytes of a requested URL arrived: an image entry's go to the
     * host's decoder, a document entry's are parsed as a referenced
     * document, a script's or style sheet's are read. Other URLs are
     * ignored. Answers 0. */
    int externalRequestCompleted(const char *url, const char *type, const uint8_t *bytes, uint32_t length);
    /* A decoded image for url: the image entry takes it (owned says whether
     * the engine releases it through the release callback) and the
     * document is redrawn. Answers the pixmap the caller must release: the
     * one replaced, or the given one when no image entry has the URL. */
    Graphics2D::MMPixmap *imageDecodingCompleted(const char *url, Graphics2D::MMPixmap *pixmap, uint8_t owned);
    /* A referenced document for url arrived: the document entry of the URL
     * gets a sub-document record for it. Other URLs are ignored. */
    void externalDocumentLoaded(const char *url, MMS::Document *document);
};

} // namespace XML

namespace MMS {

class Timer;
struct BaseAnimation;
struct Document;

/* One referenced document of a document (its sub-document list holds the
 * records by address, so key-table entries may point at them for the
 * record's life): the URL (the key of the entry that asked for it, owned by
 * the key table), the document, and two words the drawing of use elements
 * reads (0 and 1). */
struct SubDocument {
    const char *url;
    Document *document;
    uint32_t word0;
    uint32_t word1;
};

/* The host's calls into the hosting widget that a document keeps. */
struct DocumentHost {
    typedef void (*ForeignObjectCreate)(void *userData, XML::XMLElement *element, int, int);
    typedef void (*ForeignObjectDestroy)(void *userData, XML::XMLElement *element);

    void *dataModelWords[3];          /* handed to the script engine */
    const char *const *languages;     /* null-terminated, owned by the host */
    uint8_t rightToLeft;
    ForeignObjectCreate foreignObjectCreate;
    ForeignObjectDestroy foreignObjectDestroy;
    void *foreignObjectUserData;
    XML::EventListener *hyperlinkListener; /* owned by the player */
};

/* One entry of the animation list. */
struct AnimationEntry {
    enum Kind : uint32_t { ANIMATION = 1, EV_LISTENER = 2 };
    uint32_t kind;
    void *pointer; /* a BaseAnimation, or an ev:listener element */
};

struct Document : XML::XMLDocument {
    /* Bits of the document flag word. */
    enum Flag {
        DF_TARGETS_STALE = 0x1,
        DF_ANIMATED = 0x2,
        DF_DRAWING = 0x4,
        DF_DISPATCHING = 0x8, /* an event is being dispatched; a listener sets it to end delivery */
        DF_PAUSED = 0x10,
        DF_POST_PROCESSED = 0x20,
        DF_MUTATED = 0x40,
        DF_SEEKING = 0x200,
        DF_REQUESTS_MADE = 0x800,
        DF_REDRAW_ALL = 0x1000,
        DF_ZOOM_PAN_DISABLED = 0x10000,
        DF_DIRTY_RECTANGLES = 0x20000,
        DF_HYPERLINKS = 0x40000,
        DF_CONSTRAINED_TRANSFORM = 0x100000, /* a ref(...) transform is present */
        DF_FOCUS_LOST = 0x200000
    };

    typedef void (*AttributeMutationCallback)(void *userData, int redraw);
    /* Inline image data for the host to decode: key, media type and bytes
     * pass to the host (mmAlloc'd), which frees them. */
    typedef void (*ImageDecodeCallback)(void *userData, char *key, char *mediaType, uint8_t *bytes, uint32_t length);
    /* A resource for the host to fetch: (user data, absolute URL, 0, the
     * document asking). The host answers later through
     * externalRequestCompleted. */
    typedef void (*ResourceRequestCallback)(void *userData, const char *url, int kind, Document *document);
    /* Parses a referenced document's bytes for the player (the entry the
     * player registers with every document it makes). */
    typedef Document *(*ParseReferencedDocument)(void *player, const char *url, const uint8_t *bytes, size_t length);

    uint32_t documentFlags;
    /* Set while values postponed to the end of the document are read again
     * (and when a value must be resolved at once): animation values and
     * references are then read instead of postponed. */
    uint8_t immediateLoad;
    Graphics2D::MMContext2D *context; /* owned by the host; null until given */
    AttributeMutationCallback attributeMutationCallback;
    void *callbackUserData;
    DocumentHost host;
    ImageDecodeCallback imageDecodeCallback;
    uint32_t inlineImageCount; /* names inline images "mmbase64<n>" */
    ResourceRequestCallback requestCallback;
    void *player;                  /* the player that made the document, or null */
    ParseReferencedDocument parseReferenced;
    /* The document URLs every document of the player has asked for, owned
     * by the player (null without one): a referenced document asks for none
     * of them again, so documents that name each other load once each. */
    XML::XMLIdmap *familyRequests;
    uint8_t referenced;            /* parsed as another document's reference */
    uint32_t useCount;             /* documents holding a sub-document record of it */
    /* The engine parsed it for an answer of the host: the documents that
     * use it own it, and the last record to go destroys it. */
    uint8_t ownedByReferrers;

    XML::XMLIdmap fontTable;      /* SVG fonts by family name, wide keys */
    JsEngine *scriptEngine;  /* made at the first script, owned */

    Graphics2D::MMVector animations;     /* AnimationEntry */
    Graphics2D::MMVector timers;         /* Timer pointers, owned */
    Graphics2D::MMVector eventTargets;   /* XMLElement pointers, rebuilt by the walk */
    Graphics2D::MMVector targetProxies;  /* event-target proxy records, owned */
    Graphics2D::MMVector eventReceivers; /* receivers of the event being processed */
    Graphics2D::MMVector discardList;    /* XMLElement pointers */
    Graphics2D::MMVector subDocuments;   /* SubDocument pointers, records owned */
    Graphics2D::MMVector scrollingTexts; /* text elements that scroll, entries may be null */
    EventQueue eventQueue;               /* event times for a backward seek to replay */
    TimeList *seekTimes;                 /* begin times of a seek in progress, else null */

    XML::XMLElement *focusedElement;
    XML::XMLElement *hoverElement;

    uint32_t clock;          /* ms */
    uint32_t lastSample;
    uint8_t reinitialize;    /* set up every animation again at the next sample */
    uint8_t sampling;        /* a sample runs: a document naming this one back is not sampled again */
    int32_t endTime;         /* ms, 0x7FFFFFFF when indefinite */
    Graphics2D::MMFixed fontSize;
    Graphics2D::MMFixed fontScale;
    Graphics2D::MMFixed viewportFillOpacity;
    Graphics2D::MMFixed hostWidth;  /* -1.0 until the hosting widget sets it */
    Graphics2D::MMFixed hostHeight;
    uint8_t destroying;

    /* A zeroed, initialised document; null when memory or initialisation
     * fails. */
    static Document *create();
    /* Sets up the lists and tables of a zeroed record; answers the OR of
     * the failures (non-zero on failure). */
    int initialize();
    /* Sends unload to the root's listeners, then releases animations, the
     * script engine, the tree, the lists, the sub-document uses and the
     * timers, and frees the record. Null is ignored. */
    static void destroy(Document *document);

    /* A new detached element of the type in this document. Answers 0, 1
     * when memory runs out, or 128 when the type's namespace is not allowed
     * here (out is null then). */
    int createElement(uint8_t type, XML::XMLElement **out);

    /* What an element's end tag sets off: fonts, animation states, the
     * root's zoom-and-pan switch, foreign objects, ev:listener entries,
     * style sheets, scripts and handlers. Sets DF_POST_PROCESSED. */
    void postProcessElement(XML::XMLElement *element);
    /* For an element that keeps text, a text-data child holding text as its
     * first child. Answers 0, or 1 when memory runs out. */
    int parseScript(XML::XMLElement *element, const char *text, size_t length);
    /* The external file of a script or style-sheet element arrived. */
    int appendExternalScript(const char *bytes, size_t length, XML::XMLElement *element);

    /* The text of the root svg's first title child when that child's first
     * child is text data, else null. */
    const uint16_t *getTitle() const;
    /* The root svg's size in whole pixels (0xFFFF when absent or not svg),
     * whether each is a percentage, and the aspect ratio (16.16). */
    void getSize(uint16_t *width, uint16_t *height, uint8_t *widthPercent, uint8_t *heightPercent,
                 Graphics2D::MMFixed *aspectRatio) const;

    /* ---- the clock and the animation list (clock/) ---- */

    /* Sets up what the animation list holds: animations not yet set up
     * (with setUp; without it they are switched off), the end time, the
     * ev:listener handlers; with both flags the root's own listeners hear
     * the load event. */
    void initializeAnimations(bool setUp, bool sendLoad);
    /* The first animation of element, unless its animation is switched
     * off; else null. */
    BaseAnimation *getBaseAnimation(const XML::XMLElement *element) const;
    /* One sample: with delta 0 time is absolute, else the clock advances by
     * delta. Runs sub-documents, timers, scrolling texts, the event-time
     * queue and every animation, in that order. */
    void sampleAnimations(uint32_t time, uint32_t delta);
    /* Moves the clock; going back replays the recorded history up to time.
     * With keepQueue the events not replayed stay in the queue. */
    void seekTime(int32_t time, bool keepQueue);
    /* A new script timer of this document, or null when memory runs out. */
    Timer *createTimer();

    /* Delivers an event of code about the root element to the root's own
     * listeners (no capture, no bubbling); nothing without a root. */
    void notifyRoot(uint32_t code);

    /* Frees the event-target proxy records of the last walk. */
    void releaseTargetProxies();
    /* Takes ownership of a proxy record (mmAlloc'd element record) made by a
     * walk; answers 0, or 1 when memory runs out (the record is freed). */
    int adoptTargetProxy(XML::XMLElement *proxy);

    /* Lowers the use count of every referenced document and frees the
     * records (references/answers.cpp). */
    void releaseSubDocuments();

private:
    void runScript(XML::XMLElement *element);
    void releaseAnimations();
};

} // namespace MMS
} // namespace TIRN

#endif
