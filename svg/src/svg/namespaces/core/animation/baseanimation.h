/* BaseAnimation: the timing state of one timed element.
 *
 * This is a small stand-in for the full timing model, enough for the
 * document clock to drive: the begin list's listed times and event-based
 * times (an event of the named element, or of the parent, plus an offset),
 * a simple active duration from dur, and the states waiting and active. An
 * animation that ends waits for its next begin. It applies no value to its
 * target; the counters let tests see what the clock asked of it.
 *
 * The animation keeps its own copy of what it registered (event, name,
 * element, offset), so that removing its listeners never reads a begin list
 * that was released with its element's attributes. Its listeners belong to
 * the lists they are on: a listener deleted with its element tells the
 * animation, and a listener whose animation goes is taken off its list. */
#ifndef SVG_CORE_ANIMATION_BASEANIMATION_H
#define SVG_CORE_ANIMATION_BASEANIMATION_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct EventTime;
struct XMLElement;
struct XMLBeginEndList;
class EventTimeListener;
} // namespace XML

namespace MMS {
struct TimeList;

struct BaseAnimation {
    enum Flag : uint32_t {
        WAITING = 0x1,
        ACTIVE = 0x2,
        FINISHED = 0x4,
        FROZEN = 0x8,
        STATE_BITS = 0xF,
        SET_UP = 0x100
    };
    static constexpr uint32_t INDEFINITE = 0xFFFFFFFFu;
    static constexpr uint32_t NONE = 0xFFFFFFFFu;

    /* One event time the animation listens for. */
    struct Registration {
        XML::EventTimeListener *listener; /* owned by base's list; null once that list let it go */
        XML::XMLElement *base;            /* the element it listens on (alive while listener is) */
        XML::EventTime *record;           /* identifies it; never read */
        uint32_t code;
        char *name;                       /* owned copy, or null */
        int32_t offset;
    };

    XML::XMLElement *element;
    uint32_t flags;
    uint32_t activeBegin;     /* ms, start of the current active interval */
    uint32_t activeDuration;  /* ms, INDEFINITE when unbounded */
    uint32_t pendingBegin;    /* an event-based begin waiting for the clock, or NONE */
    uint32_t nextOffset;      /* the next listed begin time not yet used */
    Registration *registrations;
    uint32_t registrationCount;

    /* What the clock asked, for whoever watches. */
    uint32_t setUpCount;
    uint32_t computeCount;
    uint32_t lastComputed;
    uint32_t hyperlinkCount;

    /* A new state for a timed element (not set up yet), or null when memory
     * runs out. */
    static BaseAnimation *create(XML::XMLElement *element);
    /* Frees the state and its queue items; its listeners leave the lists
     * they are on (always: a listener's list outlives it only while the
     * listener is alive, so taking it off is always safe). */
    static void destroy(BaseAnimation *animation, bool unregister);

    /* (Re)builds the timing from the element's attributes. */
    void initialize();
    /* Back to the state before the first tick. */
    void reset();
    /* One tick at the document time. */
    void computeState(uint32_t time, int forceEnd);
    /* An event-based instance time (the event's time plus the offset of
     * the event time that heard it) arrives; unless the document replays
     * its history, it is logged in the document's queue. */
    void applyEventTime(int32_t offset, uint32_t time, uint16_t accessKey);
    /* A listener of this animation was deleted by the list holding it. */
    void forgetListener(XML::EventTimeListener *listener);
    /* The registration whose record is record, or null. */
    const Registration *registrationOf(const XML::EventTime *record) const;
    /* Activation through a link: begins at the document's clock. */
    void hyperlink();
    /* Records each listed begin time above 0 into times. */
    void recordBeginTimes(TimeList *times) const;

    const XML::XMLBeginEndList *beginList() const;
    /* Whether the begin list has event-based items. */
    bool hasEventBegin() const;
    /* The last listed begin time (0 without a begin attribute), or NONE
     * when the list has no listed time. */
    uint32_t lastListedBegin() const;

private:
    void registerListeners();
    void unregisterListeners();
};

/* The active duration of a timed element: dur in ms when it is a clock
 * value, else INDEFINITE. */
uint32_t getActiveDuration(const XML::XMLElement *element);

} // namespace MMS
} // namespace TIRN

#endif
