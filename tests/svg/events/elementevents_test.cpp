#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"

#include "event_support.h"
#include "test_allocator.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

using TIRN::MMS::AnimationListener;
using TIRN::MMS::Event;
using TIRN::XML::EventListener;
using TIRN::XML::XMLElement;
using TIRN::MMS::Document;
using Element = TIRN::MMS::Element;
typedef Element::EventItem EventItem;
typedef Element::EventItemList EventItemList;

namespace {

const uint16_t kFlagBits = XMLElement::F_ANIMATED | XMLElement::F_EVENT_TARGET;

uint16_t listenerFlags(XMLElement *element)
{
    return element->flags & kFlagBits;
}

uint16_t itemCount(XMLElement *element)
{
    EventItemList *list = Element::listOf(element);
    return list ? list->items.count : 0;
}

EventItem *item(XMLElement *element, uint16_t index)
{
    return static_cast<EventItem *>(Element::listOf(element)->items.at(index));
}

Event makeEvent(uint32_t code, const char *name = nullptr)
{
    Event event;
    event.clear();
    event.code = code;
    event.name = name;
    return event;
}

class ElementEvents : public ::testing::Test {
protected:
    void SetUp() override { RecordingListener::alive = 0; }
    void TearDown() override
    {
        tree.reset();
        EXPECT_EQ(RecordingListener::alive, 0) << "a listener the lists owned outlived them";
    }

    /* A listener owned by the list it is registered on. */
    RecordingListener *owned(const std::string &name, int key = 0) { return new RecordingListener(&log, name, key); }

    std::vector<Heard> log;
    std::unique_ptr<EventTree> tree{new EventTree};
};

} // namespace

TEST(EventItemMatch, CodesNamesAndMasks)
{
    struct Case {
        uint32_t itemCode;
        const char *itemName;
        uint32_t eventCode;
        const char *eventName;
        bool match;
    } cases[] = {
        {Event::CLICK, nullptr, Event::CLICK, nullptr, true},
        {Event::CLICK, nullptr, Event::MOUSEDOWN, nullptr, false},
        {0x80000380, nullptr, Event::MOUSEUP, nullptr, true},
        {0x80000380, nullptr, Event::KEYDOWN, nullptr, false},
        {0x80000C00, nullptr, Event::KEY_REPEAT, nullptr, true},
        {0x80000C00, nullptr, Event::KEYUP, nullptr, true},
        {Event::CUSTOM, "ping", Event::CUSTOM, "ping", true},
        {Event::CUSTOM, "ping", Event::CUSTOM, "pong", false},
        {Event::CUSTOM, "ping", Event::CUSTOM, nullptr, false},
        {Event::HOST_CUSTOM, "show", Event::HOST_CUSTOM, "show", true},
        {Event::HOST_CUSTOM, "show", Event::HOST_CUSTOM, "hide", false},
        /* A custom item never matches by its code alone. */
        {Event::CUSTOM, nullptr, Event::CUSTOM, nullptr, false},
        {Event::ANIMATION_ENTRY, nullptr, Event::MOUSEUP, nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.itemCode << " hears " << c.eventCode << " "
                                        << (c.eventName ? c.eventName : ""));
        EventItem entry = {c.itemCode, const_cast<char *>(c.itemName), nullptr, nullptr, 0};
        EXPECT_EQ(entry.eventMatch(c.eventCode, c.eventName), c.match);
    }
}

TEST_F(ElementEvents, ARegistrationIsKeptOnceAndTheNewerEqualListenerWins)
{
    RecordingListener mine(&log, "mine");
    Element::addEventListener(tree->rect, Event::CLICK, &mine, nullptr, 0, 0);
    Element::addEventListener(tree->rect, Event::CLICK, &mine, nullptr, 0, 0);
    EXPECT_EQ(itemCount(tree->rect), 1);

    RecordingListener *older = owned("older", 7);
    RecordingListener *newer = owned("newer", 7);
    Element::addEventListener(tree->rect, Event::KEYUP, older, nullptr, 0, 1);
    Element::addEventListener(tree->rect, Event::KEYUP, newer, nullptr, 0, 1);
    ASSERT_EQ(itemCount(tree->rect), 2);
    EXPECT_EQ(item(tree->rect, 1)->listener, newer);
    EXPECT_EQ(RecordingListener::alive, 2) << "the replaced owned listener was not deleted";

    /* The very object registered again, owned: neither deleted nor freed. */
    Element::addEventListener(tree->rect, Event::KEYUP, newer, nullptr, 0, 1);
    ASSERT_EQ(itemCount(tree->rect), 2);
    Event keyup = makeEvent(Event::KEYUP);
    Element::executeListeners(tree->rect, &keyup);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"newer"});

    /* The same mask listener twice is kept once, and can be removed. */
    Element::addEventListener(tree->rect, 0x80000C00, &mine, nullptr, 0, 0);
    Element::addEventListener(tree->rect, 0x80000C00, &mine, nullptr, 0, 0);
    EXPECT_EQ(itemCount(tree->rect), 3);
    Element::removeEventListener(tree->rect, 0x80000C00, &mine, nullptr, 0);
    EXPECT_EQ(itemCount(tree->rect), 2);
    Element::removeEventListener(tree->rect, Event::CLICK, &mine, nullptr, 0);
    EXPECT_EQ(itemCount(tree->rect), 1);
}

TEST_F(ElementEvents, CustomEventsAreToldApartByTheirOwnCopyOfTheName)
{
    RecordingListener ping(&log, "ping");
    {
        std::string temporary = "ping";
        Element::addEventListener(tree->rect, Event::CUSTOM, &ping, temporary.c_str(), 0, 0);
        temporary.assign("XXXX");
    }
    Event pong = makeEvent(Event::CUSTOM, "pong");
    Event pinged = makeEvent(Event::CUSTOM, "ping");
    Element::executeListeners(tree->rect, &pong);
    Element::executeListeners(tree->rect, &pinged);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"ping"});
    EXPECT_TRUE(Element::hasListener(Event::CUSTOM, &Element::listOf(tree->rect)->items, "ping"));
    EXPECT_FALSE(Element::hasListener(Event::CUSTOM, &Element::listOf(tree->rect)->items, "pong"));

    std::string again = "ping";
    Element::removeEventListener(tree->rect, Event::CUSTOM, &ping, again.c_str(), 0);
    EXPECT_EQ(itemCount(tree->rect), 0);
}

TEST_F(ElementEvents, CodeZeroRegistersNothingAndDeletesAnOwnedListener)
{
    Element::addEventListener(tree->rect, 0, owned("zero"), nullptr, 0, 1);
    EXPECT_EQ(RecordingListener::alive, 0);
    EXPECT_EQ(Element::listOf(tree->rect), nullptr);
    EXPECT_EQ(tree->documentFlags(), 0u);
}

TEST_F(ElementEvents, FlagsFollowEveryAddAndRemove)
{
    RecordingListener a(&log, "a"), b(&log, "b");
    struct Step {
        bool add;
        uint32_t code;
        EventListener *listener;
        uint16_t flags;   /* the element's 0x0200 | 0x0400 afterwards */
        bool stale;       /* whether the step marked the document's targets stale */
    } steps[] = {
        {true, Event::BEGIN, &a, XMLElement::F_ANIMATED, true},
        {true, Event::CLICK, &a, kFlagBits, true}, /* becomes an event target */
        {true, Event::CLICK, &b, kFlagBits, false},
        {false, Event::CLICK, &a, kFlagBits, false},
        {false, Event::CLICK, &b, XMLElement::F_ANIMATED, true}, /* the last click listener */
        {false, Event::BEGIN, &a, 0, false},            /* a begin listener never made a target */
        {true, Event::ANIMATION_ENTRY, &a, XMLElement::F_ANIMATED, false},
        {true, 0x80000C00, &b, kFlagBits, true},        /* masks make targets and animate */
        {false, 0x80000C00, &b, XMLElement::F_ANIMATED, true},
        {false, Event::ANIMATION_ENTRY, &a, 0, false},
        {true, Event::KEYDOWN, &a, XMLElement::F_EVENT_TARGET, true},
        {true, Event::TIMER, &b, XMLElement::F_EVENT_TARGET, false},
        {false, Event::KEYUP, &a, XMLElement::F_EVENT_TARGET, false}, /* nothing to remove */
    };
    int index = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++);
        tree->clearDocumentFlags();
        if (step.add)
            Element::addEventListener(tree->rect, step.code, step.listener, nullptr, 0, 0);
        else
            Element::removeEventListener(tree->rect, step.code, step.listener, nullptr, 0);
        EXPECT_EQ(listenerFlags(tree->rect), step.flags);
        EXPECT_EQ((tree->documentFlags() & Document::DF_TARGETS_STALE) != 0, step.stale);
    }
}

TEST_F(ElementEvents, UserFocusListeners)
{
    RecordingListener a(&log, "a");
    struct Case {
        uint32_t code;
        bool focus;
    } cases[] = {
        {Event::ACTIVATE, true}, {Event::FOCUSIN, true}, {Event::FOCUSOUT, true}, {0x80000380, true},
        {Event::FOCUS, false},   {Event::CLICK, false},  {Event::BEGIN, false},
    };
    EXPECT_FALSE(Element::hasUserFocusListener(nullptr));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        Element::addEventListener(tree->other, c.code, &a, nullptr, 0, 0);
        EXPECT_EQ(Element::hasUserFocusListener(&Element::listOf(tree->other)->items), c.focus);
        Element::removeEventListener(tree->other, c.code, &a, nullptr, 0);
    }
}

TEST_F(ElementEvents, AnimationEntriesAreOrderedOnInsertion)
{
    const uint32_t T = AnimationListener::ANIMATE_TRANSFORM, M = AnimationListener::ANIMATE_MOTION,
                   O = AnimationListener::OTHER;
    struct Add {
        const char *label;
        uint32_t kind;
    };
    struct Case {
        const char *title;
        std::vector<Add> adds; /* "click" adds a click listener */
        std::vector<std::string> order;
    } cases[] = {
        {"a transform goes before everything", {{"click", 0}, {"A", O}, {"T", T}}, {"T", "click", "A"}},
        {"a transform goes first even alone", {{"click", 0}, {"T", T}}, {"T", "click"}},
        {"transforms stack newest first", {{"T1", T}, {"T2", T}}, {"T2", "T1"}},
        {"motion after a non-motion entry is appended", {{"A", O}, {"M", M}}, {"A", "M"}},
        {"motion after a transform entry is appended", {{"T", T}, {"click", 0}, {"M", M}}, {"T", "click", "M"}},
        {"motion before a leading motion entry", {{"M1", M}, {"A", O}, {"M2", M}}, {"M2", "M1", "A"}},
        {"other animations are appended", {{"A1", O}, {"click", 0}, {"A2", O}}, {"A1", "click", "A2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        EventTree fresh;
        std::vector<std::unique_ptr<EventListener>> listeners;
        std::map<EventListener *, std::string> labels;
        for (const Add &add : c.adds) {
            EventListener *listener;
            if (std::string(add.label) == "click")
                listener = new RecordingListener(nullptr, "click");
            else
                listener = new AnimationListener(nullptr, add.kind);
            listeners.emplace_back(listener);
            labels[listener] = add.label;
            const uint32_t code = std::string(add.label) == "click" ? Event::CLICK : Event::ANIMATION_ENTRY;
            Element::addEventListener(fresh.rect, code, listener, nullptr, 0, 0);
        }
        std::vector<std::string> order;
        for (uint16_t i = 0; i < itemCount(fresh.rect); ++i)
            order.push_back(labels[item(fresh.rect, i)->listener]);
        EXPECT_EQ(order, c.order);
        EXPECT_TRUE(fresh.rect->flags & XMLElement::F_ANIMATED);
    }
}

TEST_F(ElementEvents, ReAddingAnAnimationEntryMovesItWithoutDeletingIt)
{
    AnimationListener *motion = new AnimationListener(nullptr, AnimationListener::ANIMATE_MOTION);
    AnimationListener *other = new AnimationListener(nullptr, AnimationListener::OTHER);
    AnimationListener *transform = new AnimationListener(nullptr, AnimationListener::ANIMATE_TRANSFORM);
    Element::addEventListener(tree->rect, Event::ANIMATION_ENTRY, motion, nullptr, 0, 1);
    Element::addEventListener(tree->rect, Event::ANIMATION_ENTRY, other, nullptr, 0, 1);
    Element::addEventListener(tree->rect, Event::ANIMATION_ENTRY, transform, nullptr, 0, 1);
    /* The first entry is now the transform: the motion entry is appended. */
    Element::addEventListener(tree->rect, Event::ANIMATION_ENTRY, motion, nullptr, 0, 1);
    Element::addEventListener(tree->rect, Event::ANIMATION_ENTRY, transform, nullptr, 0, 1);
    ASSERT_EQ(itemCount(tree->rect), 3);
    EXPECT_EQ(item(tree->rect, 0)->listener, transform);
    EXPECT_EQ(item(tree->rect, 1)->listener, other);
    EXPECT_EQ(item(tree->rect, 2)->listener, motion);
    /* The tree deletes all three at its end: each must still be alive. */
}

TEST_F(ElementEvents, DeliveryStopsOnStopHandledOrTheDocumentsStopFlag)
{
    struct Case {
        const char *title;
        std::function<void(Event *)> firstDoes;
        std::vector<std::string> heard;
    } cases[] = {
        {"nothing", [](Event *) {}, {"rect1", "rect2", "group", "root"}},
        {"stop", [](Event *e) { e->propagationStopped = 1; }, {"rect1"}},
        {"handled", [](Event *e) { e->handled = 1; }, {"rect1"}},
        {"document stop", [](Event *e) {
             static_cast<TIRN::XML::XMLElement *>(e->currentTarget)->ownerDocument->documentFlags |= Document::DF_DISPATCHING;
         },
         {"rect1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        EventTree fresh;
        log.clear();
        RecordingListener rect1(&log, "rect1"), rect2(&log, "rect2"), group(&log, "group"), root(&log, "root"),
            document(&log, "document");
        rect1.mAction = c.firstDoes;
        Element::addEventListener(fresh.rect, Event::CLICK, &rect1, nullptr, 0, 0);
        Element::addEventListener(fresh.rect, Event::CLICK, &rect2, nullptr, 0, 0);
        Element::addEventListener(fresh.group, 0x80000380, &group, nullptr, 0, 0);
        Element::addEventListener(fresh.root, Event::CLICK, &root, nullptr, 0, 0);
        Element::addEventListener(fresh.document, Event::CLICK, &document, nullptr, 0, 0);
        Event click = makeEvent(Event::CLICK);
        Element::dispatchEvent(fresh.rect, &click, true);
        EXPECT_EQ(namesHeard(log), c.heard);
        EXPECT_EQ(click.target, fresh.rect);
        Element::releaseListeners(fresh.document);
    }
}

TEST_F(ElementEvents, BubblingSetsCurrentTargetsAndStopsBelowTheDocument)
{
    RecordingListener rect(&log, "rect"), group(&log, "group"), root(&log, "root"), document(&log, "document");
    Element::addEventListener(tree->rect, Event::KEYDOWN, &rect, nullptr, 0, 0);
    Element::addEventListener(tree->group, Event::KEYDOWN, &group, nullptr, 0, 0);
    Element::addEventListener(tree->root, 0x80000C00, &root, nullptr, 0, 0);
    Element::addEventListener(tree->document, Event::KEYDOWN, &document, nullptr, 0, 0);

    Event key = makeEvent(Event::KEYDOWN);
    Element::dispatchEvent(tree->rect, &key, false);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"rect"});

    log.clear();
    key = makeEvent(Event::KEYDOWN);
    Element::dispatchEvent(tree->rect, &key, true);
    ASSERT_EQ(namesHeard(log), (std::vector<std::string>{"rect", "group", "root"}));
    EXPECT_EQ(log[0].currentTarget, tree->rect);
    EXPECT_EQ(log[1].currentTarget, tree->group);
    EXPECT_EQ(log[2].currentTarget, tree->root);

    /* Null, already stopped or handled events go nowhere. */
    log.clear();
    Element::dispatchEvent(tree->rect, nullptr, true);
    key.propagationStopped = 1;
    Element::dispatchEvent(tree->rect, &key, true);
    key = makeEvent(Event::KEYDOWN);
    key.handled = 1;
    Element::dispatchEvent(tree->rect, &key, true);
    EXPECT_TRUE(log.empty());
    Element::releaseListeners(tree->document);
}

TEST_F(ElementEvents, AProxyDeliversTheListenersOfTheElementItRepresents)
{
    /* An event-target proxy: a record with the proxy flag whose first extra
     * word is the element it stands for (the second, the use element). */
    std::vector<void *> record((sizeof(Element) + 2 * sizeof(void *)) / sizeof(void *) + 1);
    XMLElement *proxy = reinterpret_cast<XMLElement *>(record.data());
    proxy->flags = XMLElement::F_PROXY;
    proxy->ownerDocument = tree->document;
    TIRN::MMS::elementExtraWords(proxy)[0] = tree->rect;
    TIRN::MMS::elementExtraWords(proxy)[1] = tree->other;

    RecordingListener rect(&log, "rect");
    Element::addEventListener(tree->rect, Event::CLICK, &rect, nullptr, 0, 0);
    Event click = makeEvent(Event::CLICK);
    Element::executeListeners(proxy, &click);
    ASSERT_EQ(namesHeard(log), std::vector<std::string>{"rect"});
    EXPECT_EQ(log[0].currentTarget, proxy);
    EXPECT_EQ(proxy->listeners, nullptr);
}

TEST_F(ElementEvents, ListenersThatChangeTheListDuringDeliveryNeverTouchFreedListeners)
{
    XMLElement *rect = tree->rect;
    Event click = makeEvent(Event::CLICK);

    /* A listener removes a later one: that one never runs and is deleted
     * once the delivery is over. */
    RecordingListener *killer = owned("killer");
    RecordingListener *victim = owned("victim");
    killer->mAction = [rect, victim](Event *) { Element::removeEventListener(rect, Event::CLICK, victim, nullptr, 0); };
    Element::addEventListener(rect, Event::CLICK, killer, nullptr, 0, 1);
    Element::addEventListener(rect, Event::CLICK, victim, nullptr, 0, 1);
    Element::addEventListener(rect, Event::CLICK, owned("tail"), nullptr, 0, 1);
    Element::executeListeners(rect, &click);
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"killer", "tail"}));
    EXPECT_EQ(RecordingListener::alive, 2);
    Element::releaseListeners(rect);

    /* A listener removes itself and goes on running (it reads a member
     * afterwards); the walk ends at the live count. */
    log.clear();
    RecordingListener *self = owned("self");
    self->mAction = [rect, self](Event *) { Element::removeEventListener(rect, Event::CLICK, self, nullptr, 0); };
    Element::addEventListener(rect, Event::CLICK, self, nullptr, 0, 1);
    Element::addEventListener(rect, Event::CLICK, owned("next"), nullptr, 0, 1);
    click = makeEvent(Event::CLICK);
    Element::executeListeners(rect, &click);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"self"});
    EXPECT_EQ(RecordingListener::alive, 1);
    Element::releaseListeners(rect);

    /* A listener added during a delivery waits for the next event. */
    log.clear();
    RecordingListener *adder = owned("adder");
    adder->mAction = [this, rect, adder](Event *) {
        Element::addEventListener(rect, Event::CLICK, owned("added"), nullptr, 0, 1);
        adder->mAction = nullptr;
    };
    Element::addEventListener(rect, Event::CLICK, adder, nullptr, 0, 1);
    click = makeEvent(Event::CLICK);
    Element::executeListeners(rect, &click);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"adder"});
    click = makeEvent(Event::CLICK);
    Element::executeListeners(rect, &click);
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"adder", "adder", "added"}));
}

TEST_F(ElementEvents, AHandlerMayReleaseTheListItRunsFrom)
{
    XMLElement *rect = tree->rect;
    RecordingListener *clearing = owned("clearing");
    clearing->mAction = [rect](Event *) { Element::releaseListeners(rect); };
    Element::addEventListener(rect, Event::CLICK, clearing, nullptr, 0, 1);
    Element::addEventListener(rect, Event::CLICK, owned("after"), nullptr, 0, 1);
    Event click = makeEvent(Event::CLICK);
    Element::executeListeners(rect, &click);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"clearing"});
    EXPECT_EQ(Element::listOf(rect), nullptr);
    EXPECT_EQ(RecordingListener::alive, 0);

    /* A nested delivery of the same list parks deletions until the outer one ends. */
    log.clear();
    RecordingListener *outer = owned("outer");
    RecordingListener *inner = owned("inner");
    outer->mAction = [rect](Event *) {
        Event nested = makeEvent(Event::KEYUP);
        Element::executeListeners(rect, &nested);
    };
    inner->mAction = [rect, outer, inner](Event *) {
        Element::removeEventListener(rect, Event::CLICK, outer, nullptr, 0);
        Element::removeEventListener(rect, Event::KEYUP, inner, nullptr, 0);
    };
    Element::addEventListener(rect, Event::CLICK, outer, nullptr, 0, 1);
    Element::addEventListener(rect, Event::KEYUP, inner, nullptr, 0, 1);
    click = makeEvent(Event::CLICK);
    Element::executeListeners(rect, &click);
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(RecordingListener::alive, 0);
}

TEST_F(ElementEvents, AHandlerMayDestroyTheElementItRunsFor)
{
    XMLElement *rect = tree->rect;
    XMLElement *group = tree->group;
    RecordingListener *destroyer = owned("destroyer");
    destroyer->mAction = [rect, group](Event *) {
        group->removeChild(rect);
        Element::destroy(rect);
    };
    Element::addEventListener(rect, Event::CLICK, destroyer, nullptr, 0, 1);
    Element::addEventListener(rect, Event::CLICK, owned("sibling"), nullptr, 0, 1);
    RecordingListener above(&log, "group");
    Element::addEventListener(group, Event::CLICK, &above, nullptr, 0, 0);
    Event click = makeEvent(Event::CLICK);
    Element::dispatchEvent(rect, &click, true);
    EXPECT_EQ(namesHeard(log), (std::vector<std::string>{"destroyer", "group"}));
    EXPECT_EQ(RecordingListener::alive, 1) << "the destroyed element's listeners went with its list";
    EXPECT_EQ(group->firstChild, nullptr);
}

TEST_F(ElementEvents, RunningOutOfMemoryRegistersAllOrNothing)
{
    /* A first registration takes three allocations (the name's copy, the
     * list, its items): failing any of them leaves no item, no flag, no
     * stale mark and no block, and deletes the owned listener. */
    for (int allowed = 0; allowed <= 3; ++allowed) {
        SCOPED_TRACE(testing::Message() << allowed << " allocations succeed");
        vesktest::TestAllocator allocator;
        {
            EventTree fresh;
            allocator.failAfter(allowed);
            Element::addEventListener(fresh.rect, Event::BEGIN, owned("begin"), "named", 0, 1);
            allocator.allowAll();
            const bool registered = itemCount(fresh.rect) == 1;
            EXPECT_EQ(registered, allowed == 3);
            EXPECT_EQ(RecordingListener::alive, registered ? 1 : 0);
            EXPECT_EQ(listenerFlags(fresh.rect), registered ? XMLElement::F_ANIMATED : 0);
            EXPECT_EQ((fresh.documentFlags() & Document::DF_TARGETS_STALE) != 0, registered);

            /* A full list that cannot grow keeps what it had. */
            allocator.failAfter(0);
            Element::addEventListener(fresh.rect, Event::CLICK, owned("click"), nullptr, 0, 1);
            Element::addEventListener(fresh.rect, Event::ANIMATION_ENTRY,
                                      new AnimationListener(nullptr, AnimationListener::ANIMATE_TRANSFORM), nullptr, 0, 1);
            allocator.allowAll();
            EXPECT_EQ(itemCount(fresh.rect), registered ? 1 : 0);
            EXPECT_EQ(RecordingListener::alive, registered ? 1 : 0);
            EXPECT_EQ(listenerFlags(fresh.rect), registered ? XMLElement::F_ANIMATED : 0);
        }
        EXPECT_EQ(allocator.liveBlocks(), 0u);
        EXPECT_EQ(RecordingListener::alive, 0);
    }
}

/* A list row's group holds a begin and an end listener of each of its
 * animations, and each row of a list is a copy: a list grown one item at a
 * time was copied on every registration. */
TEST_F(ElementEvents, ManyRegistrationsCopyTheListRarely)
{
    vesktest::TestAllocator allocator;
    EventTree fresh;
    Element::addEventListener(fresh.rect, Event::CLICK, owned("first", 1), nullptr, 0, 1);
    const int before = allocator.allocations();
    const int registrations = 64;
    for (int key = 2; key <= registrations; ++key)
        Element::addEventListener(fresh.rect, Event::CLICK, owned("more", key), nullptr, 0, 1);
    EXPECT_EQ(itemCount(fresh.rect), registrations);
    EXPECT_LT(allocator.allocations() - before, registrations / 4);
}

TEST_F(ElementEvents, RandomChangesKeepFlagsTrueAndRegistrationsUnique)
{
    /* Adds, removes and dispatches at random, some listeners removing
     * registrations while they run. After every step the element's flags
     * must be those its items call for, and no two items may be equal. */
    struct Registration {
        uint32_t code;
        const char *name;
    };
    const Registration registrations[] = {
        {Event::CLICK, nullptr}, {Event::KEYDOWN, nullptr}, {Event::BEGIN, nullptr}, {Event::TIMER, nullptr},
        {0x80000380, nullptr},   {0x80000C00, nullptr},     {Event::CUSTOM, "a"},    {Event::CUSTOM, "b"},
        {Event::ANIMATION_ENTRY, nullptr},
    };
    const int kRegistrations = sizeof registrations / sizeof registrations[0];
    std::mt19937 rng(25);
    auto pick = [&rng](int n) { return (int)(rng() % (uint32_t)n); };

    std::vector<std::unique_ptr<RecordingListener>> plain;
    for (int key : {1, 1, 2, 2, 0, 0})
        plain.emplace_back(new RecordingListener(nullptr, "plain", key));
    std::vector<std::unique_ptr<AnimationListener>> animations;
    for (uint32_t kind : {AnimationListener::ANIMATE_TRANSFORM, AnimationListener::ANIMATE_TRANSFORM,
                          AnimationListener::ANIMATE_MOTION, AnimationListener::ANIMATE_MOTION, AnimationListener::OTHER})
        animations.emplace_back(new AnimationListener(nullptr, kind));

    XMLElement *rect = tree->rect;
    auto listenerFor = [&](uint32_t code) -> EventListener * {
        if (code == Event::ANIMATION_ENTRY)
            return animations[pick((int)animations.size())].get();
        return plain[pick((int)plain.size())].get();
    };
    /* Mostly a registration that is there, so that lists drain as well. */
    auto removeOne = [&] {
        if (itemCount(rect) > 0 && pick(4) != 0) {
            const EventItem there = *item(rect, (uint16_t)pick(itemCount(rect)));
            const std::string name = there.name ? there.name : "";
            Element::removeEventListener(rect, there.code, there.listener, there.name ? name.c_str() : nullptr, 0);
            return;
        }
        const Registration &r = registrations[pick(kRegistrations)];
        Element::removeEventListener(rect, r.code, listenerFor(r.code), r.name, 0);
    };
    for (auto &listener : plain)
        listener->mAction = [&](Event *) {
            if (pick(3) == 0)
                removeOne();
        };

    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        const Registration &r = registrations[pick(kRegistrations)];
        switch (pick(3)) {
        case 0:
            Element::addEventListener(rect, r.code, listenerFor(r.code), r.name, 0, 0);
            break;
        case 1:
            removeOne();
            break;
        default: {
            Event event = makeEvent(r.code == Event::ANIMATION_ENTRY ? Event::KEYUP : r.code & ~Event::MASK, r.name);
            Element::executeListeners(rect, &event);
        }
        }
        uint16_t expected = 0;
        for (uint16_t i = 0; i < itemCount(rect); ++i) {
            const uint32_t code = item(rect, i)->code;
            if ((code & Event::TARGET_BITS) || !(code & Event::ANIMATED_BITS))
                expected |= XMLElement::F_EVENT_TARGET;
            if (code & Event::ANIMATED_BITS)
                expected |= XMLElement::F_ANIMATED;
            for (uint16_t j = 0; j < i; ++j)
                ASSERT_FALSE(*item(rect, j) == *item(rect, i)) << "items " << j << " and " << i;
        }
        ASSERT_EQ(listenerFlags(rect), expected);
    }
    Element::releaseListeners(rect);
}
