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

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/memory/mmvector.h"

struct JsEngine;

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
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
};

} // namespace XML

namespace MMS {

class Timer;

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

    XML::XMLIdmap fontTable;      /* SVG fonts by family name, wide keys */
    JsEngine *scriptEngine;  /* made at the first script, owned */

    Graphics2D::MMVector animations;     /* AnimationEntry */
    Graphics2D::MMVector timers;         /* Timer pointers, owned */
    Graphics2D::MMVector eventTargets;   /* XMLElement pointers, rebuilt by the walk */
    Graphics2D::MMVector targetProxies;  /* event-target proxy records, owned */
    Graphics2D::MMVector eventReceivers; /* receivers of the event being processed */
    Graphics2D::MMVector discardList;    /* XMLElement pointers */
    Graphics2D::MMVector subDocuments;   /* referenced documents, not owned */

    XML::XMLElement *focusedElement;
    XML::XMLElement *hoverElement;

    uint32_t clock;          /* ms */
    uint32_t lastSample;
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

    /* Sets up the animation list at the end of a parse; with sendLoad the
     * root's own listeners hear the load event. Until animation timing
     * exists it only sends that event, and only after a normal parse. */
    void initializeAnimations(bool setUp, bool sendLoad);

    /* Frees the event-target proxy records of the last walk. */
    void releaseTargetProxies();
    /* Takes ownership of a proxy record (mmAlloc'd element record) made by a
     * walk; answers 0, or 1 when memory runs out (the record is freed). */
    int adoptTargetProxy(XML::XMLElement *proxy);

private:
    void runScript(XML::XMLElement *element);
    void releaseAnimations();
};

} // namespace MMS
} // namespace TIRN

#endif
