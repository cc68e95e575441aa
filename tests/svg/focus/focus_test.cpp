// Events and focus in documents, driven through the player as a host does:
// who receives pointer and key events, hover, focus moves with their
// focusout and focusin, the focus ring and nav-* attributes, hyperlinks.
#include "host/screen_support.h"

#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/focus/focus.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TIRN::MMS::Event;
using vesktest::Screen;

namespace {

typedef std::vector<std::string> Names;

const char *kOverlap = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <g id="g">
    <rect id="low" x="0" y="0" width="60" height="60" fill="red"/>
    <rect id="up" x="30" y="30" width="60" height="60" fill="blue"/>
  </g>
  <rect id="far" x="70" y="0" width="20" height="20" fill="none" stroke="black" stroke-width="4"/>
</svg>)svg";

TEST(DocumentEvents, PointerEventsReachTheTopmostHitAndBubble)
{
    struct Case {
        const char *name;
        int kind;
        int x, y;
        Names expected;
    } cases[] = {
        {"overlap goes to the upper rect only", MMG_CLICK, 40, 40, {"up:click", "g:click"}},
        {"the lower rect where it shows", MMG_CLICK, 10, 10, {"low:click", "g:click"}},
        {"nothing outside every shape", MMG_CLICK, 95, 95, {}},
        {"an unfilled shape inside its outline", MMG_CLICK, 80, 10, {}},
        {"its stroke is hit", MMG_CLICK, 71, 10, {"far:click"}},
        {"mousedown by kind", MMG_MOUSEDOWN, 40, 40, {"up:mousedown"}},
        {"negative coordinates hit nothing", MMG_CLICK, -5, 40, {}},
        {"extreme coordinates are clamped", MMG_CLICK, 2147483647, -2147483647, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(100, 100);
        ASSERT_EQ(screen.load(kOverlap), 0);
        for (const char *id : {"low", "up", "g", "far"})
            screen.listen(id, Event::CLICK);
        screen.listen("up", Event::MOUSEDOWN);
        MMG_mouseEvent(screen.player, c.kind, c.x, c.y);
        EXPECT_EQ(screen.heard(), c.expected);
    }
}

TEST(DocumentEvents, KeysReachEveryKeyListenerTopmostFirst)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(kOverlap), 0);
    for (const char *id : {"low", "g", "far"})
        screen.listen(id, Event::KEYDOWN);
    EXPECT_EQ(MMG_keyEvent(screen.player, 0, 'A'), 0);
    EXPECT_EQ(screen.heard(), (Names{"far:keydown", "low:keydown", "g:keydown"}));
    EXPECT_EQ(screen.log[0].time, screen.doc()->clock);

    // A listener may end the delivery through the document's flag; that
    // ends this delivery only.
    TIRN::MMS::Document *doc = screen.doc();
    screen.listeners[0]->mAction = [doc](Event *) { doc->documentFlags |= TIRN::MMS::Document::DF_DISPATCHING; };
    screen.log.clear();
    MMG_keyEvent(screen.player, 0, 'B');
    EXPECT_EQ(screen.heard(), (Names{"far:keydown", "low:keydown"}));
    screen.listeners[0]->mAction = nullptr;
    screen.log.clear();
    MMG_keyEvent(screen.player, 0, 'C');
    EXPECT_EQ(screen.heard(), (Names{"far:keydown", "low:keydown", "g:keydown"}));
}

TEST(DocumentEvents, HoverSendsMouseoutBeforeMouseoverAndNothingWithinOneElement)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(kOverlap), 0);
    for (const char *id : {"low", "up", "g"}) {
        screen.listen(id, Event::MOUSEOVER);
        screen.listen(id, Event::MOUSEOUT);
    }
    MMG_mouseEvent(screen.player, MMG_MOUSEOVER, 10, 10);
    EXPECT_EQ(screen.heard(), (Names{"low:mouseover", "g:mouseover"}));
    screen.log.clear();
    MMG_mouseEvent(screen.player, MMG_MOUSEOVER, 12, 14);
    EXPECT_EQ(screen.heard(), Names{});
    MMG_mouseEvent(screen.player, MMG_MOUSEOVER, 40, 40);
    EXPECT_EQ(screen.heard(), (Names{"low:mouseout", "g:mouseout", "up:mouseover", "g:mouseover"}));
    screen.log.clear();
    MMG_mouseEvent(screen.player, MMG_MOUSEOVER, 99, 99);
    EXPECT_EQ(screen.heard(), (Names{"up:mouseout", "g:mouseout"}));
    EXPECT_EQ(screen.doc()->hoverElement, nullptr);
}

const char *kRing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <g id="g" focusable="false">
    <rect id="a" x="0" y="0" width="10" height="10" focusable="true"/>
    <rect id="b" x="20" y="0" width="10" height="10" focusable="true" nav-right="self" nav-left="url(#gone)"/>
  </g>
  <rect id="c" x="40" y="0" width="10" height="10" focusable="true" nav-up="url(#a)"/>
  <rect id="plain" x="60" y="0" width="10" height="10"/>
</svg>)svg";

TEST(DocumentFocus, FocusMovesWithFocusoutAndFocusinBeyondSharedAncestors)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(kRing), 0);
    for (const char *id : {"a", "b", "c", "g"}) {
        screen.listen(id, Event::FOCUSIN);
        screen.listen(id, Event::FOCUSOUT);
    }
    EXPECT_EQ(MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT), 0);
    EXPECT_EQ(screen.focus(), "a");
    EXPECT_EQ(screen.heard(), (Names{"a:focusin", "g:focusin"}));
    screen.log.clear();
    MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
    EXPECT_EQ(screen.focus(), "b");
    EXPECT_EQ(screen.heard(), (Names{"a:focusout", "b:focusin"})) << "the shared g hears neither";
    screen.log.clear();
    MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
    EXPECT_EQ(screen.heard(), (Names{"b:focusout", "g:focusout", "c:focusin"}));
    screen.log.clear();
    MMG_setDocumentFocus(screen.player, nullptr);
    EXPECT_EQ(screen.focus(), "");
    EXPECT_EQ(screen.heard(), (Names{"c:focusout"}));
}

TEST(DocumentFocus, SearchesByDirectionAndNavigationAttributes)
{
    struct Case {
        const char *name;
        const char *from; // "" for no focus
        uint32_t direction;
        bool keep;
        int status;
        const char *after;
    } cases[] = {
        {"next from nothing is the first", "", TIRN::MMS::FOCUS_NEXT, false, 0, "a"},
        {"previous from nothing is the last", "", TIRN::MMS::FOCUS_PREVIOUS, false, 0, "c"},
        {"previous", "b", TIRN::MMS::FOCUS_PREVIOUS, false, 0, "a"},
        {"nav-right self keeps the focus", "b", TIRN::MMS::FOCUS_RIGHT, false, 0, "b"},
        {"nav-left naming a missing id", "b", TIRN::MMS::FOCUS_LEFT, false, TIRN::ST_NO_SUCH_ELEMENT, "b"},
        {"no nav attribute for down", "b", TIRN::MMS::FOCUS_DOWN, false, TIRN::ST_NO_NAVIGATION, "b"},
        {"nav-up names a", "c", TIRN::MMS::FOCUS_UP, false, 0, "a"},
        {"next from the last finds nothing", "c", TIRN::MMS::FOCUS_NEXT, false, 0, "c"},
        {"next from the last with keep", "c", TIRN::MMS::FOCUS_NEXT, true, 0, "c"},
        {"previous from the first finds nothing", "a", TIRN::MMS::FOCUS_PREVIOUS, false, 0, "a"},
        {"activate leaves the focus", "a", TIRN::MMS::FOCUS_ACTIVATE, false, 0, "a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(100, 100);
        ASSERT_EQ(screen.load(kRing), 0);
        if (*c.from)
            screen.doc()->setFocus(screen.byId(c.from));
        EXPECT_EQ(screen.doc()->moveFocus(c.direction, c.keep), c.status);
        EXPECT_EQ(screen.focus(), c.after);
    }
}

TEST(DocumentFocus, NextFromTheLastWithKeepAnswersTheStart)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(kRing), 0);
    TIRN::XML::XMLElement *found = nullptr;
    EXPECT_EQ(screen.doc()->getNextFocus(TIRN::MMS::FOCUS_NEXT, screen.byId("c"), &found, false), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(screen.doc()->getNextFocus(TIRN::MMS::FOCUS_NEXT, screen.byId("c"), &found, true), 0);
    EXPECT_EQ(found, screen.byId("c"));
    EXPECT_EQ(screen.doc()->getNextFocus(TIRN::MMS::FOCUS_RIGHT, screen.byId("b"), &found, false), 0);
    EXPECT_EQ(found, screen.byId("b"));
}

TEST(DocumentFocus, FocusableAutoFollowsFocusListenersAndFalseLeavesTheRing)
{
    struct Case {
        const char *name;
        const char *focusable; // attribute text, or null
        bool listener;
        bool noImplicit;
        bool inRing;
    } cases[] = {
        {"auto with a focusin listener", nullptr, true, false, true},
        {"auto without listener", nullptr, false, false, false},
        {"auto, implicit focus switched off", nullptr, true, true, false},
        {"false with a listener", "false", true, false, false},
        {"true without listener", "true", false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect id="r" width="10" height="10")svg";
        if (c.focusable)
            svg += std::string(" focusable=\"") + c.focusable + "\"";
        svg += "/></svg>";
        Screen screen(100, 100);
        ASSERT_EQ(screen.load(svg), 0);
        screen.doc()->noImplicitFocus = c.noImplicit;
        if (c.listener)
            screen.listen("r", Event::FOCUSIN);
        MMG_redraw(screen.player, nullptr);
        EXPECT_EQ(TIRN::MMS::isFocusable(screen.byId("r")), c.inRing);
        MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
        EXPECT_EQ(screen.focus(), c.inRing ? "r" : "");
    }
}

TEST(DocumentFocus, LinksAndEditableTextAreFocusableOfThemselves)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100">
  <text id="plain" x="0" y="10">a</text>
  <a id="link" xlink:href="x.svg"><rect width="10" height="10"/></a>
  <text id="edit" x="0" y="30" editable="simple">b</text>
  <a id="off" xlink:href="y.svg" focusable="false"><rect y="40" width="10" height="10"/></a>
  <text id="hidden" x="0" y="60" editable="simple" display="none">c</text>
</svg>)svg"),
              0);
    MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
    EXPECT_EQ(screen.focus(), "link");
    MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
    EXPECT_EQ(screen.focus(), "edit");
    MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
    EXPECT_EQ(screen.focus(), "edit") << "the rest is not focusable";
}

TEST(DocumentFocus, AFocusThatLeavesTheRingMovesOnAtTheNextListing)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(kRing), 0);
    screen.doc()->setFocus(screen.byId("b"));
    TIRN::XML::XMLElement *b = screen.byId("b");
    TIRN::XML::XMLAttribute pair = {TIRN::MMS::DTDNumbers::ATTR_focusable, 0};
    TIRN::XML::XMLAttrData value = 0;
    ASSERT_EQ(b->parseValue(screen.doc(), "false", 5, &value, &pair), 0);
    b->setAttribute(pair.opcode, pair.kind, value);
    b->attributeMutation(true);
    MMG_redraw(screen.player, nullptr); // b leaves the ring: the targets are listed again
    MMG_redraw(screen.player, nullptr);
    EXPECT_FALSE(TIRN::MMS::isFocusable(b));
    EXPECT_EQ(screen.focus(), "c");
}

TEST(DocumentFocus, ListenersThatDestroyElementsDuringFocusMovesAreSurvived)
{
    // Each focusin destroys the group after the one focused, and each
    // focusout destroys the group of the focus that is leaving, element
    // and all, while its own listeners run: every search and delivery must
    // end on live elements only (the address sanitizer watches).
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="20">)svg";
    for (int i = 0; i < 12; ++i)
        svg += "<g id=\"g" + std::to_string(i) + "\"><rect id=\"r" + std::to_string(i) + "\" x=\"" +
               std::to_string(i * 15) + "\" width=\"10\" height=\"10\" focusable=\"true\"/></g>";
    svg += "</svg>";
    Screen screen(200, 20);
    ASSERT_EQ(screen.load(svg), 0);
    for (int i = 0; i < 12; ++i) {
        std::string id = "r" + std::to_string(i);
        screen.listen(id.c_str(), Event::FOCUSIN);
        screen.listen(id.c_str(), Event::FOCUSOUT);
        TIRN::MMS::Document *doc = screen.doc();
        screen.listeners.back()->mAction = [doc](Event *event) {
            (void)event;
            TIRN::XML::XMLElement *focus = doc->focusedElement;
            if (focus && focus->parent && focus->parent->parent && !focus->parent->parent->isDocument()) {
                TIRN::XML::XMLElement *group = focus->parent;
                group->parent->removeChild(group);
                TIRN::MMS::Element::destroy(group);
            }
        };
        screen.listeners[screen.listeners.size() - 2]->mAction = [doc](Event *event) {
            TIRN::XML::XMLElement *target = static_cast<TIRN::XML::XMLElement *>(event->target);
            TIRN::XML::XMLElement *group = target ? target->parent : nullptr;
            TIRN::XML::XMLElement *next = group ? group->nextSibling : nullptr;
            if (next) {
                next->parent->removeChild(next);
                TIRN::MMS::Element::destroy(next);
            }
        };
    }
    for (int step = 0; step < 30; ++step) {
        MMG_focus(screen.player, step % 3 == 2 ? TIRN::MMS::FOCUS_PREVIOUS : TIRN::MMS::FOCUS_NEXT);
        MMG_redraw(screen.player, nullptr);
    }
    // The moves have taken all groups but one, and the focus is on its rect.
    std::vector<std::string> remaining;
    for (int i = 0; i < 12; ++i) {
        const std::string id = "r" + std::to_string(i);
        if (screen.byId(id.c_str()))
            remaining.push_back(id);
    }
    EXPECT_EQ(remaining, std::vector<std::string>{"r10"});
    EXPECT_EQ(screen.idOf(screen.doc()->focusedElement), "r10");
    EXPECT_EQ(screen.doc()->focusedElement, screen.byId("r10"));
}

int hyperlinks;
std::string lastUrl;

void onHyperlink(void *, const char *url, int kind, MMGPlayer *)
{
    ++hyperlinks;
    lastUrl = url;
    EXPECT_EQ(kind, 1);
}

TEST(DocumentLinks, ALinkToAnAnimationStartsItAndOthersReachTheHost)
{
    const char *svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="100" height="100">
  <a id="toAnim" xlink:href="#spin"><rect width="40" height="40"/></a>
  <a id="away" xlink:href="pages/next.svg"><rect x="50" width="40" height="40"/></a>
  <rect id="box" x="0" y="60" width="10" height="10">
    <animate id="spin" attributeName="x" from="0" to="50" begin="indefinite" dur="1s"/>
  </rect>
</svg>)svg";
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(svg, "file:///skins/menu/main.svg"), 0);
    MMGCallbacks callbacks = {};
    callbacks.followHyperlink = onHyperlink;
    MMG_registerCallbacks(screen.player, &callbacks, nullptr);
    hyperlinks = 0;
    TIRN::MMS::BaseAnimation *animation = screen.doc()->getBaseAnimation(screen.byId("spin"));
    ASSERT_NE(animation, nullptr);

    // The link gives the animation a begin instance, without the host.
    ASSERT_EQ(animation->timing.begin.current, TIRN::MMS::TimeIntervals::None);
    MMG_mouseEvent(screen.player, MMG_CLICK, 10, 10);
    EXPECT_NE(animation->timing.begin.current, TIRN::MMS::TimeIntervals::None);
    EXPECT_EQ(hyperlinks, 0);

    MMG_mouseEvent(screen.player, MMG_CLICK, 60, 10);
    EXPECT_EQ(hyperlinks, 1);
    EXPECT_EQ(lastUrl, "file:///skins/menu/pages/next.svg");

    // The link takes the focus ring's activate too.
    screen.doc()->setFocus(screen.byId("away"));
    MMG_focus(screen.player, TIRN::MMS::FOCUS_ACTIVATE);
    EXPECT_EQ(hyperlinks, 2);
}

} // namespace

namespace {

TEST(DocumentFocus, ObjectDocumentMovesAndSetsTheFocus)
{
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(kRing), 0);
    SVGDocument *document = static_cast<SVGDocument *>(SVGNode::addRef(screen.doc()));
    ASSERT_NE(document, nullptr);
    unsigned int error = 99;
    for (int nothing : {0, 12, -1}) {
        error = 99;
        document->moveFocus(nothing, error);
        EXPECT_EQ(error, 0u);
        EXPECT_EQ(screen.focus(), "");
    }
    document->moveFocus(SVGDocument::NAV_NEXT, error);
    EXPECT_EQ(screen.focus(), "a");
    document->moveFocus(SVGDocument::NAV_AUTO, error);
    EXPECT_EQ(screen.focus(), "b");
    document->moveFocus(SVGDocument::NAV_PREV, error);
    EXPECT_EQ(screen.focus(), "a");
    SVGElement *c = document->getElementById("c");
    document->setFocus(c, error);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(screen.focus(), "c");
    document->moveFocus(SVGDocument::NAV_UP, error);
    EXPECT_EQ(screen.focus(), "a") << "nav-up of c";
    SVGElement *next = document->getNextFocusedObject(SVGDocument::NAV_NEXT, nullptr, error);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->getId(), "b");
    EXPECT_EQ(screen.focus(), "a") << "asking does not move";
    document->setFocus(nullptr, error);
    EXPECT_EQ(screen.focus(), "");
    SVGNode::deleteRef(next);
    SVGNode::deleteRef(c);
    SVGNode::deleteRef(document);
}

} // namespace

namespace {

TEST(DocumentFocus, AStoppedFocusinTellsTheSharedAncestorsTheFocusLeft)
{
    const char *svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <g id="G" focusable="false">
    <rect id="o" width="10" height="10" focusable="true"/>
    <g id="P" focusable="false"><rect id="n" x="20" width="10" height="10" focusable="true"/></g>
  </g>
</svg>)svg";
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(svg), 0);
    screen.doc()->setFocus(screen.byId("o"));
    for (const char *id : {"o", "n", "P", "G"}) {
        screen.listen(id, Event::FOCUSIN);
        screen.listen(id, Event::FOCUSOUT);
    }
    std::string focusDuringRollback;
    TIRN::MMS::Document *doc = screen.doc();
    screen.listeners[2]->mAction = [](Event *event) { event->propagationStopped = 1; }; // n's focusin
    screen.listeners[7]->mAction = [&](Event *) { focusDuringRollback = screen.idOf(doc->focusedElement); };
    doc->setFocus(screen.byId("n"));
    EXPECT_EQ(screen.heard(), (Names{"o:focusout", "n:focusin", "G:focusout"}));
    EXPECT_EQ(focusDuringRollback, "o");
    EXPECT_EQ(screen.focus(), "n");
}

TEST(DocumentFocus, AFocusFoundAgainWhoseListenersDestroyListedElementsLeavesTheSearchSafe)
{
    // b leaves the ring; the next search lists the targets again, which
    // moves the lost focus on to c, whose focusin destroys d: the search
    // that asked must not read the list that still names d.
    Screen screen(100, 100);
    ASSERT_EQ(screen.load(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <rect id="a" width="10" height="10" focusable="true"/>
  <rect id="b" x="15" width="10" height="10" focusable="true"/>
  <rect id="c" x="30" width="10" height="10" focusable="true"/>
  <rect id="d" x="45" width="10" height="10" focusable="true"/>
  <rect id="e" x="60" width="10" height="10" focusable="true"/>
</svg>)svg"),
              0);
    TIRN::MMS::Document *doc = screen.doc();
    doc->setFocus(screen.byId("b"));
    screen.listen("c", Event::FOCUSIN);
    screen.listeners.back()->mAction = [&](Event *) {
        if (TIRN::XML::XMLElement *d = screen.byId("d")) {
            d->parent->removeChild(d);
            TIRN::MMS::Element::destroy(d);
        }
    };
    TIRN::XML::XMLElement *b = screen.byId("b");
    TIRN::XML::XMLAttribute pair = {TIRN::MMS::DTDNumbers::ATTR_focusable, 0};
    TIRN::XML::XMLAttrData value = 0;
    ASSERT_EQ(b->parseValue(doc, "false", 5, &value, &pair), 0);
    b->setAttribute(pair.opcode, pair.kind, value);
    doc->documentFlags |= TIRN::MMS::Document::DF_TARGETS_STALE;
    MMG_focus(screen.player, TIRN::MMS::FOCUS_NEXT);
    EXPECT_EQ(screen.byId("d"), nullptr);
    EXPECT_EQ(screen.focus(), "e");
}

} // namespace
