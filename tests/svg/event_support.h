/* Helpers of the event tests: a recording listener and a small document.
 *
 * RecordingListener writes what it hears into a shared log,
 * may run an action while it handles, and counts its own lives so tests
 * can see who deleted it. Listeners with the same non-zero key are equal,
 * as two script listeners around the same function are. */
#ifndef TESTS_SVG_EVENT_SUPPORT_H
#define TESTS_SVG_EVENT_SUPPORT_H

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

#include "svg_support.h"

#include <functional>
#include <string>
#include <vector>

struct Heard {
    std::string who;
    uint32_t code;
    uint32_t time;
    void *currentTarget;
};

class RecordingListener : public TIRN::XML::EventListener {
public:
    RecordingListener(std::vector<Heard> *log, std::string name, int key = 0)
        : mLog(log), mName(std::move(name)), mKey(key)
    {
        ++alive;
    }
    ~RecordingListener() override { --alive; }

    void handleEvent(TIRN::MMS::Event *event) override
    {
        if (mLog)
            mLog->push_back({mName, event->code, event->time, event->currentTarget});
        if (mAction)
            mAction(event);
        /* Read a member after the action: a listener deleted by its own
         * action shows up here under the address sanitizer. */
        ++mHeard;
    }

    bool equals(TIRN::XML::EventListener *other) override
    {
        if (other == this)
            return true;
        RecordingListener *recording = dynamic_cast<RecordingListener *>(other);
        return recording && mKey != 0 && recording->mKey == mKey;
    }

    static int alive;

    std::vector<Heard> *mLog;
    std::string mName;
    int mKey;
    int mHeard = 0;
    std::function<void(TIRN::MMS::Event *)> mAction;
};

/* The names in a log, in order. */
std::vector<std::string> namesHeard(const std::vector<Heard> &log);

/* document > svg root > g > rect, and a second rect under the root. The
 * document flags start cleared. */
struct EventTree {
    EventTree();

    uint32_t documentFlags() const { return svg.doc()->documentFlags; }
    void clearDocumentFlags() { svg.doc()->documentFlags = 0; }

    vesktest::SvgDocument svg;
    TIRN::MMS::Document *document;
    TIRN::XML::XMLElement *root;
    TIRN::XML::XMLElement *group;
    TIRN::XML::XMLElement *rect;
    TIRN::XML::XMLElement *other;
};

#endif
