// The list widget over scripted models and the project's list skins: instances,
// focus and data moves at the window's edge, wrapping, keys, sounds, selection,
// the scroll bar, layout geometry, re-skinning and the faults it must not have.
#include "widget_support.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"
#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/script/progressevent.h"

#include "player/document/tag.h"

#include "capture.h"

#include "graphics2d/math/mmfixed.h"
#include "graphics2d/memory/mmalloc.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/worksteps.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/udom/svgtypes.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace widgettest;
using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::Event;

namespace {

constexpr unsigned kDown = Keys::KEY_DOWN, kUp = Keys::KEY_UP, kLeft = Keys::KEY_LEFT, kRight = Keys::KEY_RIGHT;
const char kSvg[] = "http://www.w3.org/2000/svg";

std::string contentSkin(const char *name)
{
    return std::string(VESK_CONTENT_DIR) + "/skins/default/list/" + name;
}

std::string listFixture(const char *name)
{
    return skin("list/") + name;
}

// n items whose "label" field is "item <index>"; records focus and selection.
class ScriptedModel : public NumberedItems
{
public:
    explicit ScriptedModel(unsigned long n) : NumberedItems(n) {}
    void select(unsigned long index, unsigned char on) override
    {
        selects.push_back({index, on});
        if (on)
            mSelected.insert(index);
        else
            mSelected.remove(index);
    }
    bool isSelected(unsigned long index) override { return mSelected.contains(index); }
    void focus(unsigned long index) override
    {
        focuses.push_back(index);
        mFocused = index;
    }
    unsigned long focusedItem() override { return mFocused; }
    int handleKey(Event *) override
    {
        ++keysSeen;
        return handlesKeys ? 1 : 0;
    }

    std::vector<unsigned long> focuses;
    std::vector<std::pair<unsigned long, unsigned char>> selects;
    int keysSeen = 0;
    bool handlesKeys = false;
    unsigned long mFocused = ~0UL;

private:
    QSet<unsigned long> mSelected;
};

std::vector<std::string> *gSounds = nullptr;
void recordSound(const char *name)
{
    if (gSounds)
        gSounds->push_back(name);
}

// Hears the "scrollbar" reports; may ask the list to leave its slider alone.
class ScrollbarListener : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override
    {
        auto *report = dynamic_cast<ProgressEvent *>(event->nativeObject);
        if (!report)
            return;
        reports.emplace_back(report->progress(), report->maxValue());
        if (stop)
            report->setNativeProperty(QStringLiteral("stopPropagation"), variant(1));
    }
    std::vector<std::pair<int, int>> reports;
    bool stop = false;
};

class ListWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalContext *context = GlobalContext::getContext();
        mScreen = {context->mScreenWidth, context->mScreenHeight};
        context->mScreenWidth = 240;
        context->mScreenHeight = 320;
        mPlay = context->mPlayUISound;
        context->mPlayUISound = recordSound;
        gSounds = &sounds;
    }
    void TearDown() override
    {
        releaseHeld();
        list.reset();
        GlobalContext *context = GlobalContext::getContext();
        context->mScreenWidth = mScreen.first;
        context->mScreenHeight = mScreen.second;
        context->mPlayUISound = mPlay;
        gSounds = nullptr;
        ListWidgetImpl::sbStepSoundPlayed = false;
    }

    // A list of n items on the skin, set up by configure before it is realized,
    // shown in width x height and given the focus.
    void makeList(const std::string &file, unsigned long n, const std::function<void(ListWidget *)> &configure = {},
                  int width = 240, int height = 320)
    {
        releaseHeld();
        list.reset(new ListWidget(file.c_str()));
        ASSERT_NE(list->engineDocument(), nullptr) << file;
        const MMExtent rect = {0, 0, quint16(width), quint16(height)};
        list->resize(&rect);
        fixture.canvas()->setRootWidget(list.get());
        if (configure)
            configure(list.get());
        model = new ScriptedModel(n);
        list->initializeWidgetData(model);
        list->realize();
        list->redraw();
        list->setFocus(true, false);
        fixture.tick();
        forget();
    }
    ListWidgetImpl *impl() const { return list->listImpl(); }
    void forget()
    {
        sounds.clear();
        model->focuses.clear();
        model->selects.clear();
    }
    // Pressed and released through the widget, as the canvas delivers keys, then
    // one tick moving the clock on by ms; answers whether the press was consumed.
    bool press(unsigned key, int times = 1, quint32 ms = 50)
    {
        bool consumed = false;
        for (int i = 0; i < times; ++i) {
            Event event;
            event.clear();
            event.code = Event::KEYDOWN;
            event.keyIdentifier = key;
            list->propagateEvent(&event);
            consumed = event.consumed != 0;
            event.clear();
            event.code = Event::KEYUP;
            event.keyIdentifier = key;
            list->propagateEvent(&event);
        }
        fixture.tick(ms);
        return consumed;
    }
    // The element, its wrapper held until the list goes.
    DOMElement *element(const char *id)
    {
        const NodeRef<SVGDocument> document = list->getDocument();
        auto *found = document ? static_cast<DOMElement *>(document->getElementById(id)) : nullptr;
        if (found)
            mHeld.push_back(found);
        return found;
    }
    void releaseHeld()
    {
        for (DOMElement *e : mHeld)
            SVGNode::deleteRef(e);
        mHeld.clear();
    }
    std::string trait(const char *id, const char *name)
    {
        DOMElement *e = element(id);
        if (!e)
            return "<none>";
        unsigned int error = 0;
        char *text = e->getTraitNS(kSvg, name, error);
        std::string value = text ? text : "<null>";
        TIRN::Graphics2D::mmFree(text);
        return value;
    }
    std::string label(int instance)
    {
        DOMElement *e = impl()->fieldElement(instance, 0);
        const quint16 *text = e ? e->getText() : nullptr;
        if (!text)
            return "<none>";
        QString s;
        for (; *text; ++text)
            s += QChar(*text);
        return s.toStdString();
    }
    // The instance root the document focuses, or -1.
    int focusedInstance()
    {
        DOMElement *focus = static_cast<DOMElement *>(impl()->mDocument->getCurrentFocusedObject());
        int found = -1;
        for (quint32 k = 0; focus && k < impl()->mInstanceCount; ++k) {
            if (impl()->mInstanceRoots[k]->element() == focus->element())
                found = int(k);
        }
        SVGNode::deleteRef(focus);
        return found;
    }
    std::pair<MMFixed, MMFixed> translation(DOMElement *e)
    {
        unsigned int error = 0;
        std::unique_ptr<SVGMatrix> m(e ? e->getMatrixTrait("transform", error) : nullptr);
        return m ? std::make_pair(m->e, m->f) : std::make_pair(MMFixed(0), MMFixed(0));
    }
    void listen(const char *id, ScrollbarListener *listener)
    {
        unsigned int error = 0;
        element(id)->addEventListenerNS(kSvg, "scrollbar", listener, false, error, false);
    }
    void unlisten(const char *id, ScrollbarListener *listener)
    {
        unsigned int error = 0;
        element(id)->removeEventListenerNS(kSvg, "scrollbar", listener, false, error);
    }

    CanvasFixture fixture;
    std::unique_ptr<ListWidget> list;
    ScriptedModel *model = nullptr;
    std::vector<std::string> sounds;

private:
    std::pair<int, int> mScreen;
    std::vector<DOMElement *> mHeld;
    void (*mPlay)(const char *) = nullptr;
};

using Sounds = std::vector<std::string>;

TEST_F(ListWidgetTest, InstancesFillTheScreenAndACarouselAddsTwoUnfocusableOnes)
{
    makeList(contentSkin("list.svg"), 3);
    EXPECT_EQ(impl()->mInstanceCount, 3u);
    EXPECT_EQ(impl()->mInstanceMode, ListWidgetImpl::TEMPLATE_INSTANCES);
    EXPECT_EQ(label(2), "item 2");
    EXPECT_EQ(trait("item", "display"), "none");
    EXPECT_NE(element("select.2"), nullptr) << "the clone's animations carry its suffix";

    makeList(contentSkin("list.svg"), 30);
    EXPECT_EQ(impl()->mInstanceCount, 10u) << "320 / 32 rows";

    makeList(contentSkin("list.svg"), 3, [](ListWidget *l) { l->setCarouselMode(true); });
    EXPECT_EQ(impl()->mInstanceCount, 5u);
    EXPECT_EQ(trait("item.0", "focusable"), "false");
    EXPECT_EQ(trait("item.4", "focusable"), "false");
    EXPECT_EQ(trait("item.1", "focusable"), "true");

    makeList(contentSkin("list.svg"), 30, [](ListWidget *l) { l->setAllListInstances(true); });
    EXPECT_EQ(impl()->mInstanceCount, 30u);
}

// A template that measures nothing gets the windowed list's treatment: the
// instances of a screen of one-pixel rows, not one per item.
TEST_F(ListWidgetTest, ATemplateThatMeasuresNothingIsWindowedToo)
{
    makeList(listFixture("zerosize.svg"), 100000);
    EXPECT_GT(impl()->mInstanceCount, 0u);
    EXPECT_LE(impl()->mInstanceCount, 320u);
}

TEST_F(ListWidgetTest, WithoutWrapTheLastItemKeepsTheFocusSilently)
{
    makeList(contentSkin("list.svg"), 3);
    press(kDown, 2);
    ASSERT_EQ(impl()->mCurrentIndex, 2);
    forget();
    EXPECT_TRUE(press(kDown));
    EXPECT_EQ(impl()->mCurrentIndex, 2);
    EXPECT_EQ(model->focuses, std::vector<unsigned long>({2})) << "the model is told the same item again";
    EXPECT_EQ(sounds, Sounds());
    EXPECT_EQ(impl()->mEdge, 1);
}

TEST_F(ListWidgetTest, AFiniteWrapJumpsToTheFirstItemWithItsSound)
{
    makeList(contentSkin("list.svg"), 20, [](ListWidget *l) { l->setWrapStyle(true, false); });
    press(kDown, 19);
    ASSERT_EQ(impl()->mCurrentIndex, 19);
    ASSERT_EQ(focusedInstance(), 9);
    forget();
    EXPECT_TRUE(press(kDown));
    EXPECT_EQ(focusedInstance(), 0);
    EXPECT_EQ(impl()->mFirstIndex, 0);
    EXPECT_EQ(impl()->mCurrentIndex, 0);
    EXPECT_EQ(label(0), "item 0");
    EXPECT_EQ(sounds, Sounds({"wrap_up"}));
    // And back over the top to the last item.
    forget();
    press(kUp);
    EXPECT_EQ(impl()->mCurrentIndex, 19);
    EXPECT_EQ(impl()->mFirstIndex, 10);
    EXPECT_EQ(focusedInstance(), 9);
    EXPECT_EQ(label(9), "item 19");
    EXPECT_EQ(sounds, Sounds({"wrap_down"}));
}

TEST_F(ListWidgetTest, AnInfiniteWrapGoesOnRoundTheItems)
{
    makeList(contentSkin("list.svg"), 20, [](ListWidget *l) { l->setWrapStyle(true, true); });
    press(kDown, 19);
    ASSERT_EQ(impl()->mCurrentIndex, 19);
    EXPECT_STREQ(impl()->getSoundName(0, 20), "endlist") << "the sound of the crossing";
    press(kDown);
    EXPECT_EQ(impl()->mCurrentIndex, 0);
    EXPECT_EQ(focusedInstance(), 9);
    EXPECT_EQ(impl()->mFirstIndex, 11);
    EXPECT_EQ(label(9), "item 0");
    EXPECT_EQ(label(0), "item 11");
    press(kDown);
    EXPECT_EQ(label(9), "item 1");
    press(kUp, 12); // up to instance 0, then the window turns back past item 0
    EXPECT_EQ(impl()->mCurrentIndex, 9);
    press(kUp, 10);
    EXPECT_EQ(impl()->mCurrentIndex, 19);
    EXPECT_EQ(focusedInstance(), 0);
    EXPECT_EQ(label(0), "item 19");
    EXPECT_EQ(label(1), "item 0");
}

TEST_F(ListWidgetTest, PastTheLastInstanceTheItemsMoveThroughTheInstances)
{
    makeList(contentSkin("list.svg"), 20);
    press(kDown, 9);
    ASSERT_EQ(focusedInstance(), 9);
    ASSERT_EQ(label(9), "item 9");
    forget();
    EXPECT_TRUE(press(kDown));
    EXPECT_EQ(focusedInstance(), 9);
    EXPECT_EQ(label(9), "item 10");
    EXPECT_EQ(label(0), "item 1");
    EXPECT_EQ(impl()->mFirstIndex, 1);
    EXPECT_EQ(impl()->mCurrentIndex, 10);
    EXPECT_EQ(model->focuses, std::vector<unsigned long>({10}));
    EXPECT_EQ(sounds, Sounds()) << "a data move plays nothing";
    // The engine moves within the window again.
    press(kUp);
    EXPECT_EQ(focusedInstance(), 8);
    EXPECT_EQ(impl()->mCurrentIndex, 9);
    EXPECT_EQ(sounds, Sounds({"scroll_one_up"}));
}

TEST_F(ListWidgetTest, KeysAcrossTheListAreNotNavigation)
{
    struct Case
    {
        const char *skin;
        const char *layout;
        unsigned key;
        bool modelHandles;
    };
    for (const Case &c : {Case{"strip.svg", "hbox", kUp, false}, Case{"strip.svg", "hbox", kUp, true},
                          Case{"list.svg", nullptr, kLeft, false}, Case{"list.svg", nullptr, kRight, true}}) {
        SCOPED_TRACE(std::string(c.skin) + " " + std::to_string(c.key) + (c.modelHandles ? " handled" : ""));
        std::string layout = c.layout ? c.layout : "";
        makeList(contentSkin(c.skin), 5, [&](ListWidget *l) { l->listImpl()->setLayout(layout.data()); });
        model->handlesKeys = c.modelHandles;
        EXPECT_EQ(impl()->getFocusNav(c.key), 0);
        EXPECT_EQ(press(c.key), c.modelHandles);
        EXPECT_EQ(model->keysSeen, 1);
        EXPECT_EQ(impl()->mCurrentIndex, 0);
    }
    // The strip's own keys are left and right.
    makeList(contentSkin("strip.svg"), 5, [](ListWidget *l) { l->listImpl()->setLayout(const_cast<char *>("hbox")); });
    EXPECT_TRUE(press(kRight));
    EXPECT_EQ(impl()->mCurrentIndex, 1);
}

TEST_F(ListWidgetTest, TheTranslatorsListsComeFirst)
{
    makeList(contentSkin("list.svg"), 5, [](ListWidget *l) {
        auto *keys = new KeyTranslator;
        KeyTranslator::parseKeyCodes(QStringLiteral("KEY_RIGHT"), keys->mNext);
        KeyTranslator::parseKeyCodes(QStringLiteral("KEY_LEFT"), keys->mPrev);
        KeyTranslator::parseKeyCodes(QStringLiteral("KEY_LSK"), keys->mSelect);
        l->setKeyTranslator(keys);
    });
    EXPECT_EQ(impl()->getFocusNav(kRight), SVGDocument::NAV_NEXT);
    EXPECT_EQ(impl()->getFocusNav(kLeft), SVGDocument::NAV_PREV);
    EXPECT_EQ(impl()->getFocusNav(kDown), SVGDocument::NAV_NEXT);
    press(kRight);
    EXPECT_EQ(impl()->mCurrentIndex, 1);
    press(0x1038); // KEY_LSK is a select key of this list
    EXPECT_EQ(model->selects, (std::vector<std::pair<unsigned long, unsigned char>>{{1, 1}}));
    impl()->mLayoutType = ListWidgetImpl::GRID_LAYOUT;
    EXPECT_EQ(impl()->getFocusNav(kRight), SVGDocument::NAV_DOWN);
    EXPECT_EQ(impl()->getFocusNav(kUp), SVGDocument::NAV_UP);
}

TEST_F(ListWidgetTest, DigitShortcutsFocusAndSelect)
{
    makeList(contentSkin("list.svg"), 20, [](ListWidget *l) { l->setEnableShortcuts(QStringLiteral("true")); });
    EXPECT_TRUE(press('0'));
    EXPECT_EQ(model->selects, (std::vector<std::pair<unsigned long, unsigned char>>{{9, 1}}));
    EXPECT_EQ(impl()->mCurrentIndex, 9);
    EXPECT_EQ(focusedInstance(), 9);
    EXPECT_EQ(sounds, Sounds({"select"}));
    forget();
    press('3');
    EXPECT_EQ(impl()->mCurrentIndex, 2);
    EXPECT_EQ(focusedInstance(), 2);

    // Only "true" turns them on; an empty text changes nothing.
    for (const char *text : {"TRUE", "yes", "1"}) {
        list->setEnableShortcuts(QStringLiteral("true"));
        list->setEnableShortcuts(QString::fromLatin1(text));
        EXPECT_FALSE(impl()->mbEnableShortcuts) << text;
    }
    list->setEnableShortcuts(QStringLiteral("true"));
    list->setEnableShortcuts(QString());
    list->setEnableShortcuts(QStringLiteral(""));
    EXPECT_TRUE(impl()->mbEnableShortcuts);

    makeList(contentSkin("list.svg"), 20);
    forget();
    EXPECT_FALSE(press('0'));
    EXPECT_EQ(impl()->mCurrentIndex, 0);
}

TEST_F(ListWidgetTest, TheSelectKeyTogglesTheFocusedItem)
{
    makeList(contentSkin("list.svg"), 5);
    press(kDown);
    EXPECT_TRUE(press(ListWidgetImpl::kSelectKey));
    EXPECT_TRUE(press(ListWidgetImpl::kSelectKey));
    EXPECT_EQ(model->selects, (std::vector<std::pair<unsigned long, unsigned char>>{{1, 1}, {1, 0}}));
    EXPECT_EQ(sounds, Sounds({"scroll_one_down", "select", "deselect"}));
}

TEST_F(ListWidgetTest, SoundsFollowTheirRules)
{
    makeList(contentSkin("list.svg"), 10);
    ListWidgetImpl *l = impl();
    struct Case
    {
        int from;
        unsigned long to;
        bool wrap, infinite, repeat, stepPlayed;
        const char *sound;
    };
    const Case cases[] = {
        {9, 0, true, false, false, false, "wrap_up"},    {9, 0, true, true, false, false, "endlist"},
        {9, 0, false, false, false, false, nullptr},     {0, 9, true, false, false, false, "wrap_down"},
        {0, 9, true, true, false, false, "endlist"},     {0, 0, false, false, false, false, "endlist"},
        {0, 0, true, false, false, false, nullptr},      {4, 4, false, false, false, false, nullptr},
        {4, 5, false, false, true, true, "presshold"},   {4, 5, false, false, true, false, nullptr},
        {4, 5, false, false, false, false, "scroll_one_down"}, {5, 4, false, false, false, false, "scroll_one_up"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        l->mCurrentIndex = c.from;
        l->mbWrap = c.wrap;
        l->mbInfinite = c.infinite;
        l->mbKeyRepeat = c.repeat;
        ListWidgetImpl::sbStepSoundPlayed = c.stepPlayed;
        const char *sound = l->getSoundName(c.to, 10);
        EXPECT_EQ(sound ? std::string(sound) : "<none>", c.sound ? std::string(c.sound) : "<none>");
    }
    // A repeat plays "presshold" once, until a single step.
    l->mCurrentIndex = 4;
    l->mbKeyRepeat = false;
    l->getSoundName(5, 10);
    l->mbKeyRepeat = true;
    EXPECT_STREQ(l->getSoundName(5, 10), "presshold");
    EXPECT_EQ(l->getSoundName(5, 10), nullptr);
    // Every result is logged, a null one as "".
    vesktest::CaptureFd out(1);
    l->mCurrentIndex = 4;
    l->getSoundName(4, 10);
    EXPECT_TRUE(out.text().contains("GetSoundName  4 4 10 \n")) << out.text().constData();
}

TEST_F(ListWidgetTest, TheTranslatorGoesWithTheListAndReskinningKeepsTheSettings)
{
    auto *keys = new KeyTranslator;
    makeList(contentSkin("list.svg"), 20, [keys](ListWidget *l) {
        l->setKeyTranslator(keys);
        l->setWrapStyle(true, true);
        l->setAllListInstances(true);
        l->setCarouselMode(true);
        l->setEnableShortcuts(QStringLiteral("true"));
        l->listImpl()->setLayout(const_cast<char *>("hbox"));
        l->listImpl()->mbSoundFeedback = false;
    });
    ListWidgetImpl *old = impl();
    list->recreate(contentSkin("strip.svg").c_str());
    ASSERT_NE(impl(), old);
    EXPECT_EQ(list->getKeyTranslator(), keys);
    EXPECT_TRUE(impl()->mbWrap);
    EXPECT_TRUE(impl()->mbInfinite);
    EXPECT_FALSE(impl()->mbWindowed);
    EXPECT_TRUE(impl()->mbEnableShortcuts);
    EXPECT_EQ(impl()->mLayoutType, quint32(ListWidgetImpl::HORIZONTAL_LAYOUT));
    EXPECT_FALSE(impl()->mbCarousel);
    EXPECT_TRUE(impl()->mbSoundFeedback);
    EXPECT_EQ(impl()->mInstanceCount, 0u);
    EXPECT_EQ(list->getDataModel(), model) << "the model stays";
    list->realize();
    EXPECT_EQ(impl()->mInstanceCount, 20u);
    // Deleting the list deletes the translator (the leak checker would see it
    // otherwise); replacing it deletes the old one.
    list->setKeyTranslator(new KeyTranslator);
    EXPECT_NE(list->getKeyTranslator(), keys);
}

TEST_F(ListWidgetTest, AScrollbarListenerCanKeepTheDefaultSliderStill)
{
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "default");
        makeList(contentSkin("list.svg"), 100);
        ScrollbarListener listener;
        listener.stop = stop;
        listen("scrollbar", &listener);
        press(kDown, 5);
        ASSERT_FALSE(listener.reports.empty());
        EXPECT_EQ(listener.reports.back(), std::make_pair(5, 99));
        const std::pair<MMFixed, MMFixed> moved = translation(element("scrollbar.slider"));
        if (stop)
            EXPECT_EQ(moved.second, 0);
        else
            EXPECT_EQ(moved.second, TIRN::Graphics2D::fixMul(196 << 16, (5 << 16) / 99)) << "the track's 236 less the slider's 40";
        unlisten("scrollbar", &listener);
    }
}

TEST_F(ListWidgetTest, PredefinedInstancesStayWhereTheSkinPutsThem)
{
    makeList(listFixture("predefined.svg"), 12, {}, 240, 200);
    EXPECT_EQ(impl()->mInstanceCount, 5u);
    EXPECT_EQ(impl()->mInstanceMode, ListWidgetImpl::PREDEFINED_INSTANCES);
    EXPECT_EQ(label(4), "item 4");
    ScrollbarListener listener;
    listen("scrollbar", &listener);
    press(kDown, 7);
    EXPECT_EQ(impl()->mCurrentIndex, 7);
    EXPECT_EQ(label(4), "item 7");
    impl()->applyLayout(1);
    for (const char *id : {"item.0", "item.3", "item.4"})
        EXPECT_EQ(translation(element(id)), std::make_pair(MMFixed(0), MMFixed(0))) << id;
    ASSERT_FALSE(listener.reports.empty());
    EXPECT_EQ(listener.reports.back(), std::make_pair(7, 11)) << "index and count, not the layout's scale";
    unlisten("scrollbar", &listener);
}

TEST_F(ListWidgetTest, AnEmptyListShowsItsAlternative)
{
    makeList(listFixture("alt.svg"), 0);
    EXPECT_EQ(impl()->mInstanceCount, 0u);
    EXPECT_EQ(trait("alt", "visibility"), "hidden");
    EXPECT_EQ(trait("alt", "display"), "inherit");
    EXPECT_NE(trait("item", "display"), "none");

    makeList(contentSkin("list.svg"), 0);
    EXPECT_EQ(impl()->mInstanceCount, 0u);
    EXPECT_EQ(trait("item", "display"), "none");
    EXPECT_FALSE(press(kDown));
}

// A walk down and up a 100-item list. The focused row stays inside what the widget
// shows, in the skin's units: list.svg (236 units tall) drawn 1:1 into 320 pixels
// shows 320 units (its ten rows just fit), a skin of 200 units shows six rows and a
// part, so its walk scrolls by the smallest move.
TEST_F(ListWidgetTest, TheFocusedInstanceStaysInsideTheWidgetOnAWalk)
{
    struct Case
    {
        std::string skin;
        int width, height;
        int visibleUnits;
    };
    for (const Case &c : {Case{contentSkin("list.svg"), 240, 320, 320}, Case{listFixture("overflow.svg"), 240, 200, 200}}) {
        SCOPED_TRACE(c.skin);
        makeList(c.skin, 100, {}, c.width, c.height);
        ScrollbarListener listener;
        listen("scrollbar", &listener);
        const MMFixed visible = MMFixed(c.visibleUnits) << 16;
        auto check = [&](int step) {
            SCOPED_TRACE("step " + std::to_string(step));
            ListWidgetImpl *l = impl();
            l->applyLayout(0);
            const ListLayoutEntry &focused = l->mLayout[l->mFocusIndex];
            EXPECT_GE(focused.y + l->mScrollY, 0);
            EXPECT_LE(focused.y + focused.height + l->mScrollY, visible);
            for (quint32 k = 0; k < l->mInstanceCount; ++k) {
                EXPECT_EQ(l->mLayout[k].y, MMFixed(k * 32) << 16);
                EXPECT_EQ(translation(l->mLayout[k].layoutElement.get()), std::make_pair(l->mScrollX, l->mScrollY + l->mLayout[k].y));
            }
            ASSERT_FALSE(listener.reports.empty());
            EXPECT_EQ(listener.reports.back(), std::make_pair(l->mCurrentIndex, 99));
        };
        for (int step = 0; step < 99; ++step) {
            press(kDown);
            check(step);
        }
        EXPECT_EQ(impl()->mCurrentIndex, 99);
        const MMFixed rows = MMFixed(impl()->mInstanceCount * 32) << 16;
        EXPECT_EQ(impl()->mScrollY, std::min(MMFixed(0), visible - rows)) << "the smallest move shows the last instance";
        EXPECT_EQ(impl()->mScrollY < 0, c.visibleUnits < 320) << impl()->mInstanceCount;
        for (int step = 0; step < 99; ++step) {
            press(kUp);
            check(100 + step);
        }
        EXPECT_EQ(impl()->mCurrentIndex, 0);
        EXPECT_EQ(impl()->mScrollY, 0);
        unlisten("scrollbar", &listener);
    }
}

// The tick lays the list out after a focus move even when nothing else changed
// the document: with the clock standing still no focus animation is sampled, and
// the focused row must still come into sight, on the screen as in the list's state.
TEST_F(ListWidgetTest, TheTickBringsTheFocusedRowIntoSightWhileTheClockStandsStill)
{
    makeList(listFixture("overflow.svg"), 100, {}, 240, 200);
    const MMFixed visible = MMFixed(200) << 16;
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        press(kDown, 1, 0);
        ListWidgetImpl *l = impl();
        EXPECT_EQ(l->mCurrentIndex, step + 1);
        const ListLayoutEntry &focused = l->mLayout[l->mFocusIndex];
        const MMFixed shownAt = translation(focused.layoutElement.get()).second;
        EXPECT_EQ(shownAt, l->mScrollY + focused.y);
        EXPECT_GE(shownAt, 0);
        EXPECT_LE(shownAt + focused.height, visible);
    }
    EXPECT_LT(impl()->mScrollY, 0) << "the walk went past the rows that fit";
    for (int step = 0; step < 12; ++step)
        press(kUp, 1, 0);
    EXPECT_EQ(impl()->mCurrentIndex, 0);
    EXPECT_EQ(impl()->mScrollY, 0);
    EXPECT_EQ(translation(impl()->mLayout[impl()->mFocusIndex].layoutElement.get()).second, 0);
}

TEST_F(ListWidgetTest, ProgrammaticFocusAndPageSteps)
{
    makeList(contentSkin("list.svg"), 100, {}, 240, 320);
    model->mFocused = 50;
    impl()->refresh();
    EXPECT_EQ(impl()->mCurrentIndex, 50);
    EXPECT_EQ(focusedInstance(), 9);
    EXPECT_EQ(label(9), "item 50");
    EXPECT_EQ(sounds, Sounds()) << "a programmatic move is silent";
    model->mFocused = 3;
    impl()->refresh();
    EXPECT_EQ(impl()->mCurrentIndex, 3);
    EXPECT_EQ(label(focusedInstance()), "item 3");
    // Past the items, the focus goes as far as the last one.
    model->mFocused = 1000;
    impl()->refresh();
    EXPECT_EQ(impl()->mCurrentIndex, 99);

    impl()->pageScroll(SVGDocument::NAV_PREV);
    impl()->applyLayout(0);
    EXPECT_LT(impl()->mCurrentIndex, 99);
    EXPECT_GE(impl()->mCurrentIndex, 89);
    EXPECT_EQ(label(focusedInstance()), "item " + std::to_string(impl()->mCurrentIndex));
}

TEST_F(ListWidgetTest, GridCellsAndBoxesThatCannotBeScaled)
{
    // Six items in two columns of three rows, every item an instance.
    const auto grid = [](ListWidget *l) {
        l->setGridLayout();
        l->setAllListInstances(true);
        l->listImpl()->mColumns = 2;
        l->listImpl()->mGridRows = 3;
    };
    makeList(contentSkin("list.svg"), 6, grid);
    impl()->applyLayout(1);
    EXPECT_EQ(translation(element("item.3")), std::make_pair(MMFixed(120 << 16), MMFixed((320 << 16) / 3)));
    EXPECT_EQ(trait("item.0", "nav-right"), "item.1");
    EXPECT_EQ(trait("item.1", "nav-down"), "item.3");
    EXPECT_EQ(trait("item.0", "nav-up"), "item.4") << "the ring wraps round the grid";
    // A widget placed lower on the screen keeps its cells at its own origin (its
    // document is drawn at that place already).
    const MMExtent lower = {0, 104, 240, 186};
    list->resize(&lower);
    impl()->applyLayout(1);
    EXPECT_EQ(translation(element("item.3")), std::make_pair(MMFixed(120 << 16), MMFixed((186 << 16) / 3)));

    makeList(listFixture("zerobox.svg"), 6, grid);
    impl()->applyLayout(1);
    EXPECT_EQ(translation(element("item.3")), std::make_pair(MMFixed(0), MMFixed(0))) << "no cell for an empty box";
}

// A 3x3 grid of 20 items: every item is reachable. Past the last shown row the rows
// move (the cells past the last item stay empty), and the focus wraps only at the
// ends of the data: down from the lowest item of a column to its top, up back, right
// from the last item to the first, left back.
TEST_F(ListWidgetTest, EveryItemOfAGridWithMoreItemsThanCellsIsReachable)
{
    makeList(contentSkin("menugrid.svg"), 20, [](ListWidget *l) {
        l->setGridLayout();
        l->setGridShape(3, 3);
    });
    ASSERT_EQ(impl()->mInstanceCount, 9u);
    const auto at = [this](int item) {
        EXPECT_EQ(impl()->mCurrentIndex, item);
        EXPECT_EQ(label(focusedInstance()), "item " + std::to_string(item));
        EXPECT_EQ(model->focuses.empty() ? -1 : int(model->focuses.back()), item);
    };
    press(kDown, 3);
    at(9);
    EXPECT_EQ(impl()->mFirstIndex, 3) << "the rows moved by one";
    press(kDown, 3);
    at(18);
    EXPECT_EQ(impl()->mFirstIndex, 12);
    EXPECT_EQ(label(7), "item 19");
    EXPECT_EQ(trait("item.8", "display"), "none") << "no item after the last";
    press(kDown);
    at(0);
    EXPECT_EQ(impl()->mFirstIndex, 0);
    EXPECT_EQ(trait("item.8", "display"), "inline");
    press(kUp);
    at(18);
    press(kRight, 2);
    at(0);
    press(kLeft);
    at(19);
    press(kUp);
    at(16);
    // Right through all of them.
    forget();
    press(kRight, 20);
    at(16);
    EXPECT_EQ(std::set<unsigned long>(model->focuses.begin(), model->focuses.end()).size(), 20u);
}

// Records the handlers the list runs on it.
class HandlerTag : public Tag
{
public:
    bool executeHandler(const QString &event, bool defer) override
    {
        handlers.push_back(event.toStdString() + (defer ? " deferred" : ""));
        return true;
    }
    std::vector<std::string> handlers;
};

// Records the custom events of the given names an element hears.
class NamedEvents : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override { names.push_back(event->name ? event->name : "?"); }
    std::vector<std::string> names;
};

TEST_F(ListWidgetTest, ATransitionRunsItsHandlerWhenItEnds)
{
    makeList(listFixture("predefined.svg"), 5, {}, 240, 200);
    HandlerTag tag;
    EXPECT_FALSE(list->startTransition(&tag, const_cast<char *>("absent"), const_cast<char *>("done")));
    EXPECT_TRUE(list->startTransition(&tag, const_cast<char *>("flash"), const_cast<char *>("done")));
    for (int i = 0; i < 10 && tag.handlers.empty(); ++i)
        fixture.tick(100);
    EXPECT_EQ(tag.handlers, std::vector<std::string>({"done"}));
    // Without a handler name the animation runs and nothing else.
    EXPECT_TRUE(list->startTransition(&tag, const_cast<char *>("flash"), nullptr));
}

TEST_F(ListWidgetTest, SoftKeyHighlightsAndTheOverflowNoticeReachTheSkin)
{
    NamedEvents heard;
    makeList(contentSkin("list.svg"), 100);
    unsigned int error = 0;
    for (const char *name : {"select", "unselect"})
        element("item.2")->addEventListenerNS(kSvg, name, &heard, false, error, false);
    list->highlightSK(1, 2);
    list->highlightSK(0, 2);
    list->highlightSK(1, 99); // no such instance
    EXPECT_EQ(heard.names, std::vector<std::string>({"select", "unselect"}));
    for (const char *name : {"select", "unselect"})
        element("item.2")->removeEventListenerNS(kSvg, name, &heard, false, error);

    // The scroll bar hears once whether the list overflows the widget.
    for (unsigned long items : {100UL, 3UL}) {
        SCOPED_TRACE(items);
        NamedEvents notices;
        makeList(contentSkin("list.svg"), items, [&](ListWidget *) {
            for (const char *name : {"show", "hide"})
                element("scrollbar")->addEventListenerNS(kSvg, name, &notices, false, error, false);
        });
        press(kDown, 2);
        impl()->applyLayout(1);
        EXPECT_EQ(notices.names, std::vector<std::string>({items > 10 ? "show" : "hide"}));
        for (const char *name : {"show", "hide"})
            element("scrollbar")->removeEventListenerNS(kSvg, name, &notices, false, error);
    }
}

// A widget that its tag rebuilt (a list read again from a menu's handler) is laid
// out before any focus comes to it: its scroll bar still hears whether the list
// overflows, and a list that fits hides it.
TEST_F(ListWidgetTest, AListLaidOutBeforeItsFirstFocusStillTellsItsScrollBar)
{
    unsigned int error = 0;
    for (unsigned long items : {100UL, 3UL}) {
        SCOPED_TRACE(items);
        NamedEvents notices;
        releaseHeld();
        list.reset(new ListWidget(contentSkin("list.svg").c_str()));
        ASSERT_NE(list->engineDocument(), nullptr);
        const MMExtent rect = {0, 0, 240, 320};
        list->resize(&rect);
        fixture.canvas()->setRootWidget(list.get());
        for (const char *name : {"show", "hide"})
            element("scrollbar")->addEventListenerNS(kSvg, name, &notices, false, error, false);
        model = new ScriptedModel(items);
        list->initializeWidgetData(model);
        list->realize();
        impl()->applyLayout(1);
        EXPECT_EQ(notices.names, std::vector<std::string>({items > 10 ? "show" : "hide"}));
        for (const char *name : {"show", "hide"})
            element("scrollbar")->removeEventListenerNS(kSvg, name, &notices, false, error);
    }
}

TEST_F(ListWidgetTest, ThePreferredSizeCountsTheItemsOutsideTheWindow)
{
    makeList(contentSkin("list.svg"), 100);
    press(kDown, 4);
    MMLayoutData size;
    list->getPreferredSize(&size);
    EXPECT_EQ(size.height, MMFixed((10 + 90) * 32) << 16);
    EXPECT_EQ(size.width, MMFixed(232 + 90 * 232) << 16);
    EXPECT_EQ(size.scrollRange, 100);
    EXPECT_EQ(size.scrollPosition, 4);
    EXPECT_EQ(size.focusY, MMFixed(4 * 32) << 16);
    EXPECT_EQ(size.focusHeight, MMFixed(32) << 16);

    makeList(contentSkin("list.svg"), 0);
    size.width = 77;
    list->getPreferredSize(&size);
    EXPECT_EQ(size.width, 0) << "no instances, no size";
}

TEST_F(ListWidgetTest, BindingTheSameItemsAgainChangesNothing)
{
    makeList(contentSkin("list.svg"), 30);
    fixture.tick();
    TIRN::MMS::Document *document = list->engineDocument();
    document->documentFlags &= ~quint32(TIRN::MMS::Document::DF_MUTATED);
    impl()->swapData();
    EXPECT_FALSE(document->documentFlags & TIRN::MMS::Document::DF_MUTATED);
    EXPECT_EQ(label(3), "item 3");
    press(kDown, 10); // the items move: the texts change
    EXPECT_EQ(label(3), "item 4");
}

// Binding an item asks each text whether it already shows the field's text; it
// answers from its character data. Laying the new instances' texts out to read
// them back was work the new text threw away and the paint did again.
TEST_F(ListWidgetTest, BindingTheItemsLaysNoTextOut)
{
    makeList(contentSkin("list.svg"), 30);
    TIRN::XML::tWorkSteps = {};
    list->realize();
    EXPECT_EQ(TIRN::XML::tWorkSteps.textLayouts, 0u);
    EXPECT_EQ(label(3), "item 3");
    list->redraw();
    fixture.tick();
    EXPECT_GT(TIRN::XML::tWorkSteps.textLayouts, 0u) << "the paint lays the texts out";
}

// ---- faults that must not come back ----

TEST_F(ListWidgetTest, AnEmptyModelWithPredefinedInstancesDividesByNothing)
{
    makeList(listFixture("predefined.svg"), 0, {}, 240, 200);
    EXPECT_EQ(impl()->mInstanceCount, 5u);
    for (unsigned key : {kDown, kUp, kDown}) {
        EXPECT_FALSE(press(key));
    }
    EXPECT_EQ(model->keysSeen, 3) << "the model still hears every key";
    impl()->scroll(SVGDocument::NAV_NEXT);
    impl()->pageScroll(SVGDocument::NAV_NEXT);
    impl()->pageScroll(SVGDocument::NAV_PREV);
    model->handlesKeys = true;
    EXPECT_TRUE(press(kDown));
    EXPECT_EQ(impl()->mCurrentIndex, 0);
}

TEST_F(ListWidgetTest, ATemplateThatMeasuresNothingGetsAnInstancePerItem)
{
    makeList(listFixture("flat.svg"), 7);
    EXPECT_EQ(impl()->mInstanceCount, 7u);
}

TEST_F(ListWidgetTest, RealizingAgainStartsOverWithoutRepeatingIds)
{
    makeList(contentSkin("list.svg"), 30);
    press(kDown, 3);
    list->realize();
    list->realize();
    EXPECT_EQ(impl()->mInstanceCount, 10u);
    EXPECT_EQ(trait("item", "display"), "none");
    EXPECT_NE(element("item.9"), nullptr);
    EXPECT_EQ(element("item.10"), nullptr);
    // The clones show what the template showed before it was hidden, and take
    // the focus as it did.
    EXPECT_NE(trait("item.0", "display"), "none");
    EXPECT_EQ(trait("item.0", "focusable"), "true");
    list->setFocus(true, false);
    press(kDown, 2);
    EXPECT_EQ(focusedInstance(), 2);
    int items = 0;
    auto *parent = static_cast<SVGElement *>(impl()->mInstanceRoots[0]->parentNode());
    for (SVGElement *e = parent->firstElementChild(); e;) {
        const char *id = e->getId();
        items += id && std::string(id).rfind("item.", 0) == 0;
        SVGElement *next = e->nextElementSibling();
        SVGNode::deleteRef(e);
        e = next;
    }
    SVGNode::deleteRef(parent);
    EXPECT_EQ(items, 10);
}

TEST_F(ListWidgetTest, TheSliderOfAVeryLongListIsComputedInSixtyFourBits)
{
    makeList(listFixture("predefined.svg"), 50001, {}, 240, 200);
    impl()->mCurrentIndex = 40000;
    impl()->updateScrollbar();
    const MMFixed expected = TIRN::Graphics2D::fixMul(180 << 16, MMFixed((qint64(40000) << 16) / 50000));
    EXPECT_EQ(translation(element("scrollbar.slider")).second, expected);
    EXPECT_GT(expected, 140 << 16);
}

} // namespace

namespace {

// The notices the list's "scrollbar" heard, from a list made on the skin with n
// items and sized (or not) by the caller.
class OverflowNoticeTest : public ListWidgetTest
{
protected:
    void TearDown() override
    {
        stopListening();
        ListWidgetTest::TearDown();
    }
    void startListening()
    {
        unsigned int error = 0;
        mScrollbar = element("scrollbar");
        if (!mScrollbar) {
            ADD_FAILURE() << "the skin has no scroll bar";
            return;
        }
        for (const char *name : {"show", "hide"})
            mScrollbar->addEventListenerNS(kSvg, name, &notices, false, error, false);
    }
    void stopListening()
    {
        if (!mScrollbar || !list)
            return;
        unsigned int error = 0;
        for (const char *name : {"show", "hide"})
            mScrollbar->removeEventListenerNS(kSvg, name, &notices, false, error);
        mScrollbar = nullptr;
    }
    // A list of n items whose widget has no place yet (as a view prepares it).
    void makeUnplacedList(const std::string &file, unsigned long n)
    {
        makeList(file, n, [this](ListWidget *) { startListening(); }, 0, 0);
    }
    void place(int width, int height)
    {
        const MMExtent rect = {0, 0, quint16(width), quint16(height)};
        list->resize(&rect);
        fixture.tick();
    }

    NamedEvents notices;

private:
    DOMElement *mScrollbar = nullptr;
};

TEST_F(OverflowNoticeTest, TheNoticeWaitsUntilTheListHasAPlace)
{
    makeUnplacedList(listFixture("overflow.svg"), 5);
    press(kDown);
    impl()->applyLayout(0); // as a view lays its lists out before placing them
    EXPECT_TRUE(notices.names.empty()) << "no place, no answer yet";
    place(240, 200);
    press(kDown);
    EXPECT_EQ(notices.names, std::vector<std::string>({"hide"}));
}

// The items' extent against the widget's, both in the skin's units: the skin is
// 200 units high, its rows 32.
TEST_F(OverflowNoticeTest, TheItemsAreMeasuredInTheSkinsUnits)
{
    struct Case
    {
        unsigned long items;
        int width, height;
        const char *expected;
    } cases[] = {
        {5, 240, 200, "hide"},  // 160 of 200 units
        {6, 240, 200, "hide"},  // 192
        {7, 240, 200, "show"},  // 224
        {5, 120, 100, "hide"},  // drawn at half the size: still 160 of 200 units
        {7, 120, 100, "show"},
        {5, 240, 400, "hide"},  // a taller widget shows 400 units
        {12, 240, 400, "hide"}, // a window of 10 rows and 2 waiting: 384 units
        {14, 240, 400, "show"}, // 448
        {40, 240, 200, "show"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items in " << c.width << "x" << c.height);
        stopListening();
        notices.names.clear();
        makeList(listFixture("overflow.svg"), c.items, [this](ListWidget *) { startListening(); }, c.width,
                 c.height);
        press(kDown);
        EXPECT_EQ(notices.names, std::vector<std::string>({c.expected}));
    }
}

TEST_F(OverflowNoticeTest, ANewSkinAsksAgainAndAnswersRight)
{
    makeList(listFixture("overflow.svg"), 5, {}, 240, 200);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        stopListening();
        notices.names.clear();
        releaseHeld();
        list->recreate(listFixture("overflow.svg").c_str());
        startListening();
        list->realize();
        list->redraw();
        list->setFocus(false, false);
        list->setFocus(true, false);
        fixture.tick();
        press(kDown);
        EXPECT_EQ(notices.names, std::vector<std::string>({"hide"}));
        EXPECT_EQ(impl()->mInstanceCount, 5u);
    }
}

// A list nobody focused (another tag has the focus, or the program moves it)
// still hears whether its items fit.
TEST_F(OverflowNoticeTest, AListNeverFocusedIsToldToo)
{
    releaseHeld();
    list.reset(new ListWidget(listFixture("overflow.svg").c_str()));
    fixture.canvas()->setRootWidget(list.get());
    startListening();
    model = new ScriptedModel(4);
    list->initializeWidgetData(model);
    list->realize();
    list->redraw();
    fixture.tick();
    place(240, 200); // as the view places what it prepared
    EXPECT_EQ(notices.names, std::vector<std::string>({"hide"}));
}

// A skin drawn at half its size shows all of its 200 units: six rows of 32 fit,
// the focus on the last of them scrolls nothing, on the seventh it scrolls by
// the rows' overshoot in units (not by what overshoots 100 pixels).
TEST_F(ListWidgetTest, AScaledSkinScrollsInItsOwnUnits)
{
    makeList(listFixture("overflow.svg"), 7, {}, 120, 100);
    press(kDown, 5);
    EXPECT_EQ(focusedInstance(), 5);
    EXPECT_EQ(impl()->mScrollY, 0);
    EXPECT_TRUE(impl()->isItemVisible(5));
    press(kDown);
    EXPECT_EQ(impl()->mScrollY, -MMFixed((7 * 32 - 200) << 16));
    EXPECT_TRUE(impl()->isItemVisible(6));
    EXPECT_FALSE(impl()->isItemVisible(0));
}

// Building the instances again on a widget that was resized meanwhile (reloadTag,
// a skin change) fills the window as the first build did.
TEST_F(ListWidgetTest, RebuildingAfterAResizeFillsTheWindowAgain)
{
    for (bool recreate : {false, true}) {
        SCOPED_TRACE(recreate ? "recreate" : "realize");
        makeList(contentSkin("list.svg"), 30);
        const quint32 count = impl()->mInstanceCount;
        ASSERT_EQ(count, 10u);
        const MMExtent smaller = {0, 20, 240, 200};
        list->resize(&smaller);
        fixture.tick();
        releaseHeld();
        if (recreate)
            list->recreate(contentSkin("list.svg").c_str());
        list->realize();
        list->setFocus(false, false);
        list->setFocus(true, false);
        list->redraw(); // the canvas repaints the widget's place before the tick
        fixture.tick();
        EXPECT_EQ(impl()->mInstanceCount, count);
        for (quint32 k = 0; k < impl()->mInstanceCount; ++k)
            EXPECT_EQ(translation(impl()->mLayout[k].layoutElement.get()).second, MMFixed(32 * k) << 16) << k;
        EXPECT_EQ(label(0), "item 0");
        EXPECT_EQ(label(1), "item 1");
        EXPECT_EQ(focusedInstance(), 0);
    }
}

} // namespace
