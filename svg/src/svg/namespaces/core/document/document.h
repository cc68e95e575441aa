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

#include "svg/namespaces/core/model/documentflags.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/model/xmlidmap.h"
#include "svg/namespaces/core/outlines/outlinecache.h"
#include "svg/namespaces/core/parser/xmlparser.h"
#include "svg/namespaces/core/syntax/parsecontext.h"

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/memory/mmvector.h"

struct JsEngine;
struct MMGForeignObjectCallbacks;

namespace TIRN {
namespace Graphics2D {
struct MMContext2D;
}

namespace XML {

class EventListener;
struct XMLClassMap;

/* The document is the parse context of its values (syntax/parsecontext.h):
 * the key table, the pixel density, the base URI, immediate loading and
 * the inline-image counter are its members there. */
struct XMLDocument : XMLElement, XMLParseContext {
    XMLClassMap *classMap; /* CSS classes and their rules, owned */
    XMLParser parser;

    /* Header of type 254 owned by itself, 96 pixels per inch, namespace
     * word 0, the key table, the class map and the parser. Answers 0, or 1
     * when memory runs out. */
    int initialize();
    /* Destroys the tree, the document's wrapper, the base URI, the parser,
     * the key table and the class map. */
    void deinitialize();
};

} // namespace XML

namespace MMS {

class Timer;
struct Event;
struct Renderer;

/* The host's calls into the hosting widget that a document keeps. */
struct DocumentHost {
    typedef void (*ForeignObjectCreate)(void *userData, XML::XMLElement *element, int, int);
    typedef void (*ForeignObjectDestroy)(void *userData, XML::XMLElement *element);
    typedef void (*RequestResource)(void *userData, const char *url, int, Document *document);
    typedef Document *(*ParseReferenced)(void *player, const char *url, const uint8_t *bytes, size_t length);

    void *dataModelWords[3];          /* handed to the script engine */
    const char *const *languages;     /* null-terminated, owned by the host */
    uint8_t rightToLeft;
    ForeignObjectCreate foreignObjectCreate;
    ForeignObjectDestroy foreignObjectDestroy;
    void *foreignObjectUserData;
    XML::EventListener *hyperlinkListener; /* owned by the player */
    RequestResource requestResource;  /* asks the host for a file */
    ParseReferenced parseReferenced;  /* parses a referenced document's bytes */
    void *player;                     /* what parseReferenced is given */
};

/* One entry of the animation list. */
struct AnimationEntry {
    enum Kind : uint32_t { ANIMATION = 1, EV_LISTENER = 2 };
    uint32_t kind;
    void *pointer; /* a BaseAnimation, or an ev:listener element */
};

/* The animation list's least growth step: most documents hold a few. */
const uint8_t kAnimationGrowStep = 8;

struct BaseAnimation;

/* One recorded event time: an event-based instance time of an animation
 * (kind 0, pointer the EventTime record) or a hyperlink start (kind 1). */
struct EventTimeItem {
    enum Kind : uint8_t { EVENT_TIME = 0, HYPERLINK = 1 };
    uint32_t time;
    void *pointer;
    BaseAnimation *animation;
    uint16_t parameter;
    uint8_t kind;
};

/* A growable array of 32-bit times, sorted, with a read position. */
struct TimeList {
    uint32_t *times;
    uint32_t count;
    uint32_t capacity;
    uint32_t read;
};

struct Document : XML::XMLDocument, DocumentFlags {
    typedef void (*AttributeMutationCallback)(void *userData, int redraw);
    /* Inline image data for the host to decode: key, media type and bytes
     * pass to the host (mmAlloc'd), which frees them. */
    typedef void (*ImageDecodeCallback)(void *userData, char *key, char *mediaType, uint8_t *bytes, uint32_t length);

    uint32_t documentFlags; /* DocumentFlags::Flag bits */
    Graphics2D::MMContext2D *context; /* owned by the host; null until given */
    AttributeMutationCallback attributeMutationCallback;
    void *callbackUserData;
    DocumentHost host;
    ImageDecodeCallback imageDecodeCallback;

    XML::XMLIdmap fontTable;      /* SVG fonts by family name, wide keys */
    JsEngine *scriptEngine;  /* made at the first script, owned */

    Graphics2D::MMVector animations;     /* AnimationEntry */
    Graphics2D::MMVector timers;         /* Timer pointers, owned */
    uint16_t nextTimer;                  /* where the next tick's timers begin */
    /* Elements of the document that live (text data left out, as the parse
     * counts them), whoever made them: the parse, a script, a clone. */
    uint32_t liveElements;
    uint8_t elementLimitLogged;
    Graphics2D::MMVector eventTargets;   /* XMLElement pointers, rebuilt by the walk */
    Graphics2D::MMVector targetProxies;  /* event-target proxy records, owned */
    Graphics2D::MMVector eventReceivers; /* receivers of the event being processed */
    Graphics2D::MMVector discardList;    /* XMLElement pointers */
    Graphics2D::MMVector subDocuments;   /* SubDocument records (owned), each at one address */
    uint32_t useCount;                   /* documents that hold a record for this one */
    /* Parsed by the engine for an answer of the host (no host keeps it): the
     * documents that hold a record for it own it, and the last record to go
     * destroys it. */
    uint8_t ownedByReferrers;
    /* Every live document, so that a record never reaches a document that
     * went first: documents that refer to each other cannot both outlive
     * the other. */
    Document *liveNext;
    Document *livePrev;
    static bool isLive(const Document *document);

    Graphics2D::MMVector scrollingTexts; /* text elements, entries may be null */
    /* Off-screen buffers of elements with zind:buffer (ElementBuffer
     * records, buffers/elementbuffer.h); set up at the first one. */
    Graphics2D::MMVector offscreenBuffers;
    /* The device outlines of shapes drawn, kept for the next frame
     * (outlines/outlinecache.h); an element's entry goes with it. */
    OutlineCache outlines;

    /* The event-time queue: the whole history a backward seek replays, so
     * it is not an MMVector (whose count stops at 65535). */
    EventTimeItem *eventQueue;
    uint32_t eventQueueCount;
    uint32_t eventQueueCapacity;
    uint32_t eventQueueRead;
    TimeList *seekTimes;     /* begin times of a seek in progress, else null */
    /* Upcoming interval end times (svgext/animation/endtimes.h). */
    TimeList upcomingEndTimes;
    uint8_t reinitializeAnimations; /* a script changed an animation element */
    uint8_t sampling;        /* inside a sample: documents that refer to each other sample once */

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

    /* ---- the clock and the animation list (clock.cpp) ---- */

    /* Sets up what the animation list holds: with setUp every animation not
     * yet set up is initialised, without it its element is switched off;
     * each ev:listener without a handler gets one on its observer. Extends
     * the end time. With both flags the root's own listeners hear load.
     * Entries before first are left as they are: a clone's animations are
     * the last entries, and a list of many clones sets up each clone's
     * own, not the whole list again per clone. */
    void initializeAnimations(bool setUp, bool sendLoad, uint16_t first = 0);
    /* Appends to the animation list, which a list of many clones takes to
     * tens of thousands of entries. Answers as MMVector::push. */
    int addAnimation(const AnimationEntry &entry);
    /* The first animation state of element, unless its animation is off. */
    BaseAnimation *getBaseAnimation(const XML::XMLElement *element) const;
    /* One sample: with delta 0 time is absolute (an earlier time than the
     * clock does nothing unless the clock is 0), else the clock advances by
     * delta. Sub-documents, timers, scrolling texts, the event-time queue,
     * then every animation's state. */
    void sampleAnimations(uint32_t time, uint32_t delta);
    /* The script timers' share of a sample: bounded, see tickTimers. */
    static const uint32_t MAX_TIMER_FIRINGS_PER_TICK = 1000;
    static const uint32_t MAX_TIMER_MS_PER_TICK = 100;
    void tickTimers();
    /* Moves the clock; backwards it replays the listed begin times and the
     * queue from 0. Without keepQueue the items not replayed are dropped. */
    void seekTime(int32_t time, bool keepQueue);
    /* A new script timer of the document (listed, owned); null when memory
     * runs out. */
    Timer *createTimer();
    /* Logs an event time into the queue in time order (not while the clock
     * jumps). Answers 0, or 1 when memory runs out. */
    int logEventTime(uint32_t time, uint8_t kind, void *pointer, BaseAnimation *animation, uint16_t parameter);
    /* Takes every queue item of an animation state that goes away out of
     * the queue, so that no later replay reaches it. */
    void forgetEventTimes(const BaseAnimation *animation);
    /* Records a listed begin time of a seek in progress. */
    void recordSeekTime(uint32_t time);
    /* The event of a handler or ev:listener element: its ev:event as a code
     * of the event table, or Event::CUSTOM with *name set; 0 when none. */
    static uint32_t eventOf(const XML::XMLElement *element, const char **name);

    /* Frees the event-target proxy records of the last walk. */
    void releaseTargetProxies();
    /* Takes ownership of a proxy record (mmAlloc'd element record) made by a
     * walk; answers 0, or 1 when memory runs out (the record is freed). */
    int adoptTargetProxy(XML::XMLElement *proxy);

    /* ---- input events and focus (focus/) ---- */

    /* The walk the host keeps for this document (the player's), or null:
     * events then list targets and hit-test with a walk of their own. */
    Renderer *renderer;
    /* Where the next focus search starts in the event-target list (the
     * place of a focus that stopped being focusable), -1 when unset. */
    int32_t focusIndex;
    /* Set by the hosting widget: listeners alone make nothing focusable. */
    uint8_t noImplicitFocus;
    /* The player's foreign-object callbacks (draw, preferred size), or null. */
    const MMGForeignObjectCallbacks *foreignObjectCallbacks;

    /* Delivers an input or document event: to the topmost hit element and
     * its ancestors for mouse events, to every listening element (topmost
     * first) for the others; mouseover also sends mouseout to the element
     * the pointer left. Answers 0. */
    int processEvent(Event *event);
    /* Moves the focus to element (null clears it), with focusout and
     * focusin for the elements the two chains do not share. Answers 0. */
    int setFocus(XML::XMLElement *element);
    /* Finds the next focus in direction (MMFocusType) and sets it; answers
     * getNextFocus's status. */
    int moveFocus(uint32_t direction, bool keep);
    /* The next focus from current in direction: 0 with *out set (null when
     * none), 0x60000 (no usable nav attribute), 0x70000 (the nav attribute
     * names no element), 0xF0 (what was found is not focusable). */
    int getNextFocus(uint32_t direction, XML::XMLElement *current, XML::XMLElement **out, bool keep);
    /* The next element of the focus ring from current (or after start), or
     * null. */
    XML::XMLElement *getNextFocusedElement(uint32_t direction, XML::XMLElement *current, XML::XMLElement *start);

private:
    void runScript(XML::XMLElement *element);
    void releaseAnimations();
    void deliverQueuedEvents(bool exactlyAtClock);
    void sampleOnce(uint32_t time, uint32_t delta);
    void extendEndTime(BaseAnimation *animation);
    void attachListenerHandler(XML::XMLElement *listenerElement);
};

} // namespace MMS
} // namespace TIRN

/* The host's foreign-object callbacks, set through the player (host/): a
 * document's foreignObject elements are made, drawn, laid out and destroyed
 * through them. The user data is passed to all four. */
struct MMGForeignObjectCallbacks {
    /* (user data, element, 0, 0): the parser closed a foreignObject. */
    TIRN::MMS::DocumentHost::ForeignObjectCreate create;
    /* (user data, element, x, y, width, height; 16.16 user units). */
    void (*draw)(void *userData, TIRN::XML::XMLElement *element, TIRN::Graphics2D::MMFixed x,
                 TIRN::Graphics2D::MMFixed y, TIRN::Graphics2D::MMFixed width, TIRN::Graphics2D::MMFixed height);
    /* (user data, element): the element is destroyed. */
    TIRN::MMS::DocumentHost::ForeignObjectDestroy destroy;
    /* The box layout's question: the element's preferred width and height
     * (16.16) into the two words; answers 0 when it has one. */
    int (*preferredSize)(void *userData, TIRN::XML::XMLElement *element, TIRN::Graphics2D::MMFixed *width,
                         TIRN::Graphics2D::MMFixed *height);
    void *userData;
};

#endif
