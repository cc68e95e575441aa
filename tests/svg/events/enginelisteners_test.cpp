#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/enginelisteners.h"

#include "event_support.h"

#include <gtest/gtest.h>

#include <functional>

using TIRN::MMS::Event;
using TIRN::MMS::EvListenerHandler;
using TIRN::XML::XMLElement;
using namespace TIRN::XML;
using Element = TIRN::MMS::Element;
using TIRN::MMS::elementExtraWords;
using namespace vesktest;

namespace {

/* An ev:listener under the root naming a handler element whose script
 * listener records, registered on the rect for click as the document does. */
class ListenerElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        handler = tree.svg.add(tree.root, ELEM_handler);
        elementExtraWords(handler)[0] = &script;
        giveId(handler, "h");
        listener = tree.svg.add(tree.root, ELEM_ev_listener);
        setKey(listener, ATTR_handler, "h");
        Element::addEventListener(tree.rect, Event::CLICK, new EvListenerHandler(listener), nullptr, 0, 1);
    }

    /* A handler owns the listener in its word; this one is the test's. */
    ~ListenerElement() override { elementExtraWords(handler)[0] = nullptr; }

    uint32_t key(const char *id) { return tree.document->idMap.addId(id, 0); }

    void setKey(XMLElement *element, uint32_t opcode, const char *id)
    {
        ASSERT_EQ(element->setAttribute(opcode, VK_KEY_INDEX, wordData(key(id))), 0);
    }

    void giveId(XMLElement *element, const char *id)
    {
        tree.document->idMap.bind(key(id), element, XMLIdmapEntry::ELEMENT);
        setKey(element, ATTR_id, id);
    }

    Event click()
    {
        Event event;
        event.clear();
        event.code = Event::CLICK;
        Element::dispatchEvent(tree.rect, &event, true);
        return event;
    }

    std::vector<Heard> log;
    RecordingListener script{&log, "script"};
    EventTree tree;
    XMLElement *handler = nullptr;
    XMLElement *listener = nullptr;
};

} // namespace

TEST_F(ListenerElement, RunsTheNamedHandlerWithPropagateAndDefaultAction)
{
    Event event = click();
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"script"});
    EXPECT_FALSE(event.propagationStopped);
    EXPECT_FALSE(event.defaultPrevented);

    log.clear();
    ASSERT_EQ(listener->setAttribute(ATTR_propagate, VK_KEYWORD, wordData(KW_stop)), 0);
    ASSERT_EQ(listener->setAttribute(ATTR_defaultAction, VK_KEYWORD, wordData(KW_cancel)), 0);
    RecordingListener above(&log, "above");
    Element::addEventListener(tree.group, Event::CLICK, &above, nullptr, 0, 0);
    event = click();
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"script"}) << "propagate stop ends the bubbling";
    EXPECT_TRUE(event.propagationStopped);
    EXPECT_TRUE(event.defaultPrevented);
}

TEST_F(ListenerElement, ATargetAttributeAdmitsOnlyEventsAboutTheTargetOrObserver)
{
    setKey(listener, ATTR_target, "somewhere");
    click();
    EXPECT_TRUE(log.empty()) << "the rect has no id";

    giveId(tree.rect, "elsewhere");
    click();
    EXPECT_TRUE(log.empty());

    setKey(listener, ATTR_observer, "elsewhere");
    click();
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"script"});

    log.clear();
    setKey(listener, ATTR_target, "elsewhere");
    listener->removeAttribute(ATTR_observer);
    click();
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"script"});

    /* Through an event-target proxy the event is about the element the
     * proxy represents. */
    log.clear();
    std::vector<void *> record((sizeof(Element) + 2 * sizeof(void *)) / sizeof(void *) + 1);
    XMLElement *proxy = reinterpret_cast<XMLElement *>(record.data());
    proxy->flags = XMLElement::F_PROXY;
    proxy->ownerDocument = tree.document;
    elementExtraWords(proxy)[0] = tree.rect;
    Event event;
    event.clear();
    event.code = Event::CLICK;
    Element::dispatchEvent(proxy, &event, true);
    EXPECT_EQ(namesHeard(log), std::vector<std::string>{"script"});
}

TEST_F(ListenerElement, NothingRunsWithoutAHandlerElementAndItsScript)
{
    struct Case {
        const char *title;
        std::function<void()> breakIt;
    } cases[] = {
        {"handler names nothing", [this] { setKey(listener, ATTR_handler, "missing"); }},
        {"handler names a non-handler", [this] {
             giveId(tree.other, "o");
             setKey(listener, ATTR_handler, "o");
         }},
        {"the handler has no script listener", [this] { elementExtraWords(handler)[0] = nullptr; }},
        {"no handler attribute", [this] { listener->removeAttribute(ATTR_handler); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        c.breakIt();
        click();
        EXPECT_TRUE(log.empty());
        setKey(listener, ATTR_handler, "h");
        elementExtraWords(handler)[0] = &script;
    }
}
