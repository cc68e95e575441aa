// The progress, tab and view widgets: their names and implementations, the tab
// strip's settings, the view widget's translator, and the order in which a view's
// keys reach the soft keys and the view.
#include "widget_support.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keytranslator.h"
#include "ui/core/widgets/progresswidget.h"
#include "ui/core/widgets/tabwidget.h"
#include "ui/core/widgets/viewwidget.h"
#include "ui/tags/viewtag.h"

#include <gtest/gtest.h>

using TIRN::MMS::Event;
using namespace widgettest;

namespace {

std::string contentSkin(const char *name)
{
    return std::string(VESK_CONTENT_DIR) + "/skins/default/" + name;
}

QString textOf(SVGWidget *widget, const char *id)
{
    const NodeRef<DOMElement> element = widget->impl()->getElementByName(id);
    if (!element)
        return QString();
    const quint16 *text = element->getText();
    QString result = text ? QString::fromUtf16(text) : QString();
    return result;
}

TEST(FrameWidgets, EachHandleNamesItselfAndMakesItsImplementation)
{
    CanvasFixture fixture;
    ProgressWidget progress(contentSkin("demo/progress.svg").c_str());
    TabWidget tabs(contentSkin("list/strip.svg").c_str());
    ViewWidget view(contentSkin("view/view.svg").c_str());
    EXPECT_STREQ(progress.mClassName, "ProgressWidget");
    EXPECT_STREQ(tabs.mClassName, "TabWidget");
    EXPECT_STREQ(view.mClassName, "ViewWidget");
    for (SVGWidget *widget : {static_cast<SVGWidget *>(&progress), static_cast<SVGWidget *>(&tabs),
                              static_cast<SVGWidget *>(&view)}) {
        SCOPED_TRACE(widget->mClassName);
        std::unique_ptr<SVGWidgetImpl> made(widget->makeImpl());
        EXPECT_EQ(typeid(*made), typeid(*widget->impl()));
    }
    EXPECT_NE(dynamic_cast<ProgressWidgetImpl *>(progress.impl()), nullptr);
    EXPECT_NE(dynamic_cast<ListWidgetImpl *>(tabs.impl()), nullptr);
    EXPECT_NE(view.viewImpl(), nullptr);
}

TEST(FrameWidgets, TextsAndPicturesGoToTheNamedElementsWhenTheyExist)
{
    CanvasFixture fixture;
    ProgressWidget progress(contentSkin("demo/progress.svg").c_str());
    progress.realize();
    const QString label = QStringLiteral("Copying");
    progress.setText("progress-label", label.constData(), ulong(label.size()));
    progress.setText("no-such-element", label.constData(), ulong(label.size()));
    EXPECT_EQ(textOf(&progress, "progress-label"), label);

    ViewWidget view(contentSkin("view/view.svg").c_str());
    // Without its widget the implementation sets no picture (and nothing breaks).
    char picture[] = "no-such-picture.png";
    view.setImage("icon", picture);
    view.realize();
    const QString title = QStringLiteral("Inbox");
    view.setText("title", title.constData(), ulong(title.size()));
    view.setImage("icon", picture);
    view.setImage("no-such-element", picture);
    EXPECT_EQ(textOf(&view, "title"), title);
}

struct TabInit
{
    const char *name;
    bool wrapBefore;
    bool carousel;
    int instances;
    bool wrap, infinite, carouselAfter;
};

TEST(FrameWidgets, TabInitPresetsTheInstancesAndTurnsTheCarouselOnTogether)
{
    CanvasFixture fixture;
    const TabInit cases[] = {
        {"no carousel keeps the wrap flags off", false, false, 5, false, false, false},
        {"no carousel keeps the wrap flags on", true, false, 5, true, false, false},
        {"a carousel wraps, infinitely", false, true, 3, true, true, true},
    };
    for (const TabInit &c : cases) {
        SCOPED_TRACE(c.name);
        TabWidget tabs(contentSkin("list/strip.svg").c_str());
        TabWidgetImpl *impl = tabs.tabImpl();
        ASSERT_NE(impl, nullptr);
        impl->mbWrap = c.wrapBefore;
        tabs.init(c.carousel, c.instances, 7, 9);
        EXPECT_EQ(impl->mInstanceCount, quint32(c.instances));
        EXPECT_EQ(impl->mbWrap, c.wrap);
        EXPECT_EQ(impl->mbInfinite, c.infinite);
        EXPECT_EQ(impl->mbCarousel, c.carouselAfter);
        EXPECT_EQ(impl->mTabFirst, 7);
        EXPECT_EQ(impl->mTabSecond, 9);
    }
}

TEST(FrameWidgets, TabLayoutAndSoundsFollowTheirSettings)
{
    CanvasFixture fixture;
    TabWidget tabs(contentSkin("list/strip.svg").c_str());
    char empty[] = "", vbox[] = "vbox", hbox[] = "hbox", other[] = "grid";
    const std::pair<char *, quint32> layouts[] = {{nullptr, ListWidgetImpl::VERTICAL_LAYOUT},
                                                  {hbox, ListWidgetImpl::HORIZONTAL_LAYOUT},
                                                  {empty, ListWidgetImpl::VERTICAL_LAYOUT},
                                                  {other, ListWidgetImpl::HORIZONTAL_LAYOUT},
                                                  {vbox, ListWidgetImpl::VERTICAL_LAYOUT}};
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.first ? layout.first : "null");
        tabs.setLayout(layout.first);
        EXPECT_EQ(tabs.tabImpl()->mLayoutType, layout.second);
    }
    tabs.setSoundFeedback(false);
    EXPECT_FALSE(tabs.tabImpl()->mbSoundFeedback);
    tabs.setSoundFeedback(true);
    EXPECT_TRUE(tabs.tabImpl()->mbSoundFeedback);
}

TEST(FrameWidgets, TheViewWidgetOwnsItsTranslatorAcrossANewSkin)
{
    CanvasFixture fixture;
    ViewWidget view(contentSkin("view/view.svg").c_str());
    EXPECT_EQ(view.keyTranslator(), nullptr);
    view.setKeyTranslator(new KeyTranslator);
    auto *second = new KeyTranslator;
    // The first one is deleted (the leak checker would see it otherwise).
    view.setKeyTranslator(second);
    EXPECT_EQ(view.keyTranslator(), second);
    ViewTag tag;
    view.setTag(&tag);
    SVGWidgetImpl *before = view.impl();
    view.recreate(contentSkin("view/mainmenu.svg").c_str());
    EXPECT_NE(view.impl(), before);
    EXPECT_EQ(view.keyTranslator(), second);
    EXPECT_EQ(view.viewImpl()->mpViewTag, &tag);
    view.setKeyTranslator(nullptr);
    EXPECT_EQ(view.keyTranslator(), nullptr);
}

// ---- keys ----

// A view that records what its key handling hears.
class KeyRecordingView : public ViewTag
{
public:
    bool executeHandler(const QString &event, bool defer) override
    {
        if (event == QLatin1String("key"))
            ++keys;
        return ViewTag::executeHandler(event, defer);
    }
    int keys = 0;
};

// The soft-key bar's model: it records every key and consumes it.
class SoftKeyModel : public SVGDataModel
{
public:
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override
    {
        *rows = nullptr;
        *count = 0;
    }
    void *getItem(unsigned long) override { return this; }
    QString getField(void *, char *) override { return QString(); }
    unsigned long getItemCount() override { return 0; }
    int handleKey(Event *event) override
    {
        codes.push_back(event->code);
        return 1;
    }
    std::vector<quint32> codes;
};

// A frame model whose soft-key part is the given widget.
class FrameModel : public TagDM
{
public:
    FrameModel(UITag *view, SVGWidget *softKeys) : TagDM(view), mSoftKeys(softKeys) {}
    SVGWidget *getChildWidget(int index) override { return index == 2 ? mSoftKeys : nullptr; }

private:
    SVGWidget *mSoftKeys;
};

struct KeyCase
{
    const char *name;
    quint32 code;
    bool stopped;
    bool viewHears;
};

TEST(FrameWidgets, TheSoftKeysSeeEveryKeyFirstAndTheViewOnlyUnstoppedReleases)
{
    CanvasFixture fixture;
    const KeyCase cases[] = {
        {"press", Event::KEYDOWN, false, false},
        {"repeat", Event::KEY_REPEAT, false, false},
        {"release", Event::KEYUP, false, true},
        {"stopped release", Event::KEYUP, true, false},
    };
    for (bool withSoftKeys : {true, false}) {
        for (const KeyCase &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withSoftKeys ? " with soft keys" : " without soft keys"));
            KeyRecordingView tag;
            SVGWidget softKeys(contentSkin("view/statusbar.svg").c_str());
            auto *softModel = new SoftKeyModel;
            softKeys.initializeWidgetData(softModel);
            ViewWidget view(contentSkin("view/view.svg").c_str());
            view.setTag(&tag);
            view.initializeWidgetData(new FrameModel(&tag, withSoftKeys ? &softKeys : nullptr));
            Event event;
            event.clear();
            event.code = c.code;
            event.keyIdentifier = 0x1013;
            event.propagationStopped = c.stopped;
            const int answer = view.impl()->handleKeyEvent(&event);
            EXPECT_EQ(answer, withSoftKeys ? 1 : 0);
            EXPECT_EQ(softModel->codes.size(), withSoftKeys ? 1u : 0u);
            EXPECT_EQ(tag.keys, c.viewHears ? 1 : 0);
        }
    }
}

} // namespace
