/* BaseAnimation: one timed element of a document (animate, animateColor,
 * animateMotion, animateTransform, set, discard) as the document clock runs
 * it.
 *
 * The document makes one when it post-processes the element, sets it up
 * (initialize), ticks it (computeState), replays it after a backward seek
 * (reset, then the recorded times) and destroys it with the element. While
 * it is active or frozen, its AnimationListener sits on the target's
 * listener list, and the target applies it (executeAnimation) whenever it
 * applies its animations, for drawing or measuring, and takes it back
 * afterwards.
 *
 * The flag word is the interval timing's: state, restart and fill bits
 * (intervaltiming.h), calcMode (keytimes.h), additive, accumulate and value
 * ownership (interpolators.h), and the bits below. */
#ifndef SVG_SVGEXT_ANIMATION_BASEANIMATION_H
#define SVG_SVGEXT_ANIMATION_BASEANIMATION_H

#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/svgext/animation/animationflags.h"
#include "svg/namespaces/svgext/animation/interpolators.h"
#include "svg/namespaces/svgext/animation/intervaltiming.h"
#include "svg/namespaces/svgext/animation/keytimes.h"

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/math/mmpoint.h"

#include <stdint.h>

namespace TIRN {
namespace Graphics2D {
struct MMPath;
}
namespace XML {
struct XMLElement;
class EventTimeListener;
} // namespace XML
namespace MMS {

struct Document;
struct TimeList;
class AnimationListener;
struct MotionState;

/* The commands of Element::controlAnimation. */
enum AnimationCommand : uint32_t { ANIMATION_BEGIN = 0x200000, ANIMATION_END = 0x400000 };

/* The listeners of one begin or end list: one per event record, each
 * registered on the element it observes (remembered, so that it can be
 * taken off again, and forgotten when that element goes). */
struct EventTimeListeners {
    XML::EventTimeListener *items; /* count of them, in one block */
    XML::XMLElement **observed;    /* where each is registered, or null; after the items, in their block */
    uint32_t count;
};

/* A begin or end that a script asked for before the animation was set up
 * (a script run while the document loads): told once it is. */
struct EarlyControl {
    uint32_t command; /* ANIMATION_BEGIN or ANIMATION_END */
    int32_t offset;   /* ms after the document time of the call */
    uint32_t time;    /* the document time of the call */
};

struct BaseAnimation {
    XML::XMLElement *element;
    AnimationListener *listener; /* its entry on the target's list, owned */
    XML::XMLElement *target;     /* null until resolved */
    IntervalTiming timing;       /* the flag word, begin and end lists, durations, iterations */
    const XML::XMLAnimatedValues *values;
    /* from/to/by as a two-entry list over the attributes' own values. */
    XML::XMLAnimatedValues pair;
    uint8_t pairKinds[2];
    XML::XMLAttrData pairValues[2];
    XML::XMLAttrData byValue; /* the by value, for accumulate */
    XML::XMLNumberList *zeroFrom; /* owned: the from of a transform by animation */
    uint32_t byKind;
    /* from, to and by as given when they stand for another colour
     * (currentColor, a solidColor): resolved at each application. */
    XML::XMLAttrData colourGiven[3];
    uint8_t colourReferences; /* bits 1 from, 2 to, 4 by */
    KeyTimeline keyTimes;
    XML::XMLNumberList splines; /* keySplines as four numbers a segment */
    XML::XMLAttrData savedValue; /* the target's own value word while applied */
    uint8_t savedKind;
    uint8_t targetOpcode;        /* 0xFF until resolved */
    uint8_t discardQueued;
    uint8_t transformType;       /* MMMatrix2D::TransformTypes of animateTransform */
    EventTimeListeners beginListeners;
    EventTimeListeners endListeners;
    MotionState *motion;         /* animateMotion only, owned */
    /* Kept across initialize(); the ones past the room are dropped with a
     * log line. */
    static constexpr uint32_t EarlyControlRoom = 16;
    EarlyControl earlyControls[EarlyControlRoom];
    uint32_t earlyControlCount;

    /* A state for the timed element, all zero but the target opcode; null
     * when memory runs out. */
    static BaseAnimation *create(XML::XMLElement *element);
    /* Releases everything the animation owns and the animation itself;
     * with unregister (and unless its document is going) its begin and end
     * listeners leave the elements they observe, and its entry the target. */
    static void destroy(BaseAnimation *animation, bool unregister = true);

    uint32_t &flags() { return timing.flags; }
    uint32_t state() const { return timing.flags & STATE_MASK; }
    bool switchedOff() const;

    /* (Re)builds the timing and values of the element; an element whose
     * timing cannot be set up is switched off and never runs. */
    void initialize();
    /* Resolves the target and its attribute: 0, or 2 when the element is
     * switched off. */
    int updateTarget();
    /* One tick at document time t; force ends an active interval now. */
    void computeState(uint32_t t, bool force);
    /* An event-based or scripted instance time arrives. */
    void applyEventTime(XML::EventTime *record, uint32_t t, uint16_t accessKey);
    /* A script's begin or end at document time t, offset ms later: told
     * now, or kept until the first set-up when the animation has none yet. */
    void control(uint32_t command, int32_t offset, uint32_t t);
    /* Tells the controls kept before the first set-up, once. */
    void tellEarlyControls();
    /* Registers (or takes off) the event records of the begin (or end) list. */
    void registerBeginEndEvents(bool beginList, bool doRegister);
    /* Logs an event-based instance arrival in the document's queue. */
    void recordEvent(uint32_t t, XML::EventTime *record, uint16_t accessKey);
    /* Inserts time into a sorted list of times (no duplicates, nothing not
     * later than the clock): the document's upcoming end times (nothing
     * while a seek or script control runs), or the list of a seek. */
    void recordTime(TimeList *times, uint32_t time);
    /* Records the listed begin times above 0 into the list of a seek. */
    void recordBeginTimes(Document *document);
    /* A link targets the animation element. */
    void hyperlink();
    /* Back to the state before the first tick. */
    void reset();
    /* The first listed end at or after begin, as a time from begin. */
    uint32_t getEndTime(uint32_t begin);

    /* The element's begin list, or null. */
    const XML::XMLBeginEndList *beginList() const;
    /* The active duration in ms, XMLIndefiniteTime when indefinite. */
    int32_t activeDuration() const;

    /* ---- values (executeanimation.cpp) ---- */

    /* Applies the effect on the target (apply) or takes it back. */
    void executeAnimation(bool apply);
    /* Computes the value at the current moment into the target word. */
    void animateAttribute(XML::XMLAttrData *word, XML::XMLAttribute *pair);

    Document *document() const;

    /* Motion set-up (motion.cpp): the path, the key points and rotation;
     * answers 0, or 1 when the element is switched off. */
    int initializeAnimateMotion();

private:
    bool isSetOrDiscardElement() const;
    void setUpValues();
    void setUpKeyTimes();
    void dispatchFrame(uint32_t code, uint32_t time);
    void addEntry();
    void removeEntry();
    void switchOff();
    void takeBack(XML::XMLAttrData *word, XML::XMLAttribute *pair);
    void noteColourReferences();
    void resolveColourReferences();
    bool resolveTargetAgain();
    void releaseOwned(bool unregister);
    void evaluateSyncChain();
    static void dispatchThunk(void *user, uint32_t code, uint32_t time);
};

/* Destroying an element: animations that target or observe it forget it,
 * so that nothing reaches it later. */
void forgetAnimatedElement(Document *document, XML::XMLElement *element);

/* An element of document goes: animations stop naming it
 * (forgetAnimatedElement) and, when it is timed, its own animation leaves
 * the animation list with its event-time log entries and is destroyed. */
void forgetElementAnimations(Document *document, XML::XMLElement *element);
/* The same for every element marked XMLElement::F_GOING, in one pass over the
 * document's animation list and one over its event targets (ev:listener
 * entries that name such an element leave the list too). */
void forgetGoingAnimations(Document *document);

/* The last drawn point of a path that ends with an implicit close (the
 * point before the final implicit-close run), else null. */
const Graphics2D::MMPoint2D *getLastPoint(const Graphics2D::MMPath *path);

} // namespace MMS
} // namespace TIRN

#endif
