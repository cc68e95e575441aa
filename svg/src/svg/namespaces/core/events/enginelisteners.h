/* The engine's own listener kinds. Each keeps EventListener's identity
 * equals and type 0.
 *
 *   EventTimeListener   an animation's begin or end event-time record: the
 *                       event becomes a new event-based instance time
 *   EvListenerHandler   an ev:listener element: runs the handler it names
 *   AnimationListener   an animation entry on its target's list: applies the
 *                       animation (or, called with null, takes it back)
 *   AnchorListener      hyperlinks of a elements */
#ifndef SVG_CORE_EVENTS_ENGINELISTENERS_H
#define SVG_CORE_EVENTS_ENGINELISTENERS_H

#include "svg/namespaces/core/events/eventlistener.h"

#include <stdint.h>

namespace TIRN {
namespace XML {
struct EventTime;
struct XMLElement;
} // namespace XML

namespace MMS {
struct BaseAnimation;
}

namespace XML {

class EventTimeListener : public EventListener {
public:
    EventTimeListener(MMS::BaseAnimation *animation, EventTime *record)
        : mAnimation(animation), mRecord(record) {}
    /* Applies the event's time and the access key (the low 16 bits of its
     * key identifier) to the record. */
    void handleEvent(MMS::Event *event) override;

    MMS::BaseAnimation *mAnimation;
    EventTime *mRecord;
};

} // namespace XML

namespace MMS {

class AnimationListener : public XML::EventListener {
public:
    /* The kinds whose entries go first on their target's list; the bits
     * are the animation's own kind flags. */
    enum Kind : uint32_t { OTHER = 0, ANIMATE_TRANSFORM = 0x1000000, ANIMATE_MOTION = 0x2000000 };

    AnimationListener(BaseAnimation *animation, uint32_t kind) : mAnimation(animation), mKind(kind) {}
    void handleEvent(Event *event) override;

    uint32_t kind() const { return mKind; }

    BaseAnimation *mAnimation;
    uint32_t mKind;
};

class EvListenerHandler : public XML::EventListener {
public:
    explicit EvListenerHandler(XML::XMLElement *listenerElement) : mListenerElement(listenerElement) {}
    /* Runs the script listener of the handler element that the listener
     * element's handler attribute names. With a target attribute, only for
     * events about an element whose id is the target or the observer. Sets
     * the event's propagation-stopped and default-prevented fields from
     * propagate="stop" and defaultAction="cancel" first. */
    void handleEvent(Event *event) override;

    XML::XMLElement *mListenerElement;
};

} // namespace MMS
} // namespace TIRN

class AnchorListener : public TIRN::XML::EventListener {
public:
    explicit AnchorListener(void *player) : mPlayer(player) {}
    /* Activating or clicking an a element (host/anchor.cpp): a link to an
     * animated element of the same document starts that animation; any
     * other goes to the host's hyperlink callback as an absolute URL, and
     * the event is then handled. */
    void handleEvent(TIRN::MMS::Event *event) override;

    void *mPlayer;
};

#endif
