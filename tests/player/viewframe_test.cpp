// The view frame: how a view chooses its window, shows itself (in "layer0" or
// layered), keeps its focused tag, fills its frame parts (status bar, content, soft
// keys, info area) and their "show"/"hide" events, hears its keys through its frame,
// and leaves its window, also out of stack order.
#include "navigation/views_support.h"

#include "capture.h"

#include "core/veskuri.h"
#include "platform/widgets/widgetmodes.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgetimpl.h"
#include "ui/core/widgets/viewwidget.h"
#include "svg/udom/svgdocument.h"
#include "ui/tags/models/infoareamodel.h"
#include "ui/tags/models/statusbarmodel.h"
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/menus/menureaper.h"
#include "ui/tags/models/viewmodel.h"
#include "ui/tags/viewtag.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>

using namespace playertest;
using TIRN::MMS::Event;

namespace {

const char kSvg[] = "http://www.w3.org/2000/svg";

// The demo's skins and style sheets for one test; the test root's afterwards.
// The player is built first, if no test has built it yet: it is built once per
// process, and its data sources and skin listener read the resource root as it is
// then. Built under the demo's root, they kept the demo's skins (and the style
// path this class puts back) for every later test of the process.
class FrameSkins
{
public:
    FrameSkins()
    {
        player();
        mResourcePath = qgetenv("SARN_RESOURCE_PATH");
        mStylePath = VeskUri::mAuthorityStylePath;
        mDefaultCss = View::mDefaultCssFile;
        qputenv("SARN_RESOURCE_PATH", VESK_CONTENT_DIR);
        GlobalContext::getContext()->initSkinPath();
        VeskUri::mAuthorityStylePath = QStringLiteral(VESK_CONTENT_DIR "/skins");
        View::mDefaultCssFile.clear();
    }
    ~FrameSkins()
    {
        qputenv("SARN_RESOURCE_PATH", mResourcePath);
        GlobalContext::getContext()->initSkinPath();
        VeskUri::mAuthorityStylePath = mStylePath;
        View::mDefaultCssFile = mDefaultCss;
    }

private:
    QByteArray mResourcePath;
    QString mStylePath;
    QString mDefaultCss;
};

// A visible tag of any element name.
class PlainUITag : public UITag
{
public:
    explicit PlainUITag(const char *name) { setName(QString::fromLatin1(name)); }
};

// Records the custom events an element hears.
class HeardEvents : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override { names.push_back(event->name ? event->name : "?"); }
    std::vector<std::string> names;
};

class ViewFrameTest : public ViewsTest
{
protected:
    void SetUp() override
    {
        ViewsTest::SetUp();
        resetNavigation();
    }
    void TearDown() override
    {
        for (ViewTag *view : mViews)
            Tag::discard(view);
        mViews.clear();
        while (MainWidget::instanceCount() > 0)
            MainWidget::deleteInstance();
        drainEvents();
        EXPECT_EQ(ViewTag::gpStatusBar, nullptr);
        ViewsTest::TearDown();
    }

    // A view with the demo's style sheets, the attributes and an id; deleted after
    // the test unless handed over (handOver).
    ViewTag *makeView(const char *id, const std::vector<std::pair<const char *, const char *>> &attributes = {})
    {
        auto *view = new ViewTag;
        view->setName(QStringLiteral("view"));
        view->setId(QString::fromLatin1(id));
        for (const auto &attribute : attributes)
            view->setAttribute(QString::fromLatin1(attribute.first), attribute.second);
        view->processImports();
        mViews.push_back(view);
        return view;
    }
    // The view is someone else's to delete from now on.
    void handOver(ViewTag *view) { mViews.erase(std::remove(mViews.begin(), mViews.end(), view), mViews.end()); }

    static ViewModel *modelOf(ViewTag *view)
    {
        SVGWidget *widget = view->getWidget();
        return widget ? dynamic_cast<ViewModel *>(widget->getDataModel()) : nullptr;
    }

    // Makes the window active, or neither active nor shown while inactive.
    static void setActive(MainWidget *window, bool active)
    {
        if (active) {
            QApplication::setActiveWindow(window);
            return;
        }
        QApplication::setActiveWindow(nullptr);
        QEvent deactivation(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &deactivation);
    }

    // The widget a root-skin layer holds.
    static SVGWidget *layerWidget(const char *id)
    {
        SVGWidget *root = MainWidget::gpCanvas ? MainWidget::gpCanvas->rootWidget() : nullptr;
        const NodeRef<SVGDocument> document = root ? root->getDocument() : nullptr;
        auto *element = document ? dynamic_cast<DOMElement *>(document->getElementById(id)) : nullptr;
        SVGWidget *widget = element ? element->getForeignObjectWidget() : nullptr;
        SVGNode::deleteRef(element);
        return widget;
    }

    static QString textOf(SVGWidget *widget, const char *id)
    {
        DOMElement *element = widget ? widget->impl()->getElementByName(id).release() : nullptr;
        const quint16 *text = element ? element->getText() : nullptr;
        QString result = text ? QString::fromUtf16(text) : QString();
        SVGNode::deleteRef(element);
        return result;
    }

    FrameSkins mSkins;
    std::vector<ViewTag *> mViews;
};

} // namespace

// What Qt's offscreen platform answers, which the window choice relies on: a window
// shown counts as active (shown inactive, or really active), an explicit change of the
// active window is seen at once, and raise and lower change nothing visible.
TEST_F(ViewFrameTest, TheOffscreenPlatformReportsActivityAsTheTestsSetIt)
{
    MainWidget *window = MainWidget::createInstance();
    window->show();
    EXPECT_TRUE(window->isActiveWindow());
    setActive(window, false);
    EXPECT_FALSE(window->isActiveWindow());
    setActive(window, true);
    EXPECT_TRUE(window->isActiveWindow());
    window->raise();
    window->lower();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ViewFrameTest, AViewChoosesItsWindowByTheStackTheActiveWindowAndTheDefaultView)
{
    ASSERT_EQ(MainWidget::instanceCount(), 0);
    ViewTag *first = makeView("first");
    first->prepareToRunLocal();
    MainWidget *firstWindow = MainWidget::topInstance();
    ASSERT_NE(firstWindow, nullptr);
    {
        SCOPED_TRACE("first view of the process: makes the first window, does not own it");
        EXPECT_EQ(first->getMainWidget(), firstWindow);
        EXPECT_FALSE(first->ownsWindow());
        EXPECT_EQ(firstWindow->pos(), QPoint(1280, 1280));
        EXPECT_TRUE(firstWindow->isVisible());
    }
    first->show();
    setActive(firstWindow, true);
    {
        SCOPED_TRACE("later view, window active, its view not \"default\": reuses the top window");
        ViewTag *later = makeView("later");
        later->prepareToRunLocal();
        EXPECT_EQ(later->getMainWidget(), firstWindow);
        EXPECT_FALSE(later->ownsWindow());
        EXPECT_EQ(MainWidget::instanceCount(), 1);
    }
    ViewTag *idle = makeView("default");
    idle->prepareToRunLocal();
    idle->show();
    ASSERT_EQ(firstWindow->getView(), idle);
    {
        SCOPED_TRACE("view over the view \"default\": a new window that it owns");
        ViewTag *over = makeView("over");
        over->prepareToRunLocal();
        EXPECT_EQ(MainWidget::instanceCount(), 2);
        EXPECT_NE(over->getMainWidget(), firstWindow);
        EXPECT_EQ(over->getMainWidget(), MainWidget::topInstance());
        EXPECT_TRUE(over->ownsWindow());
        EXPECT_FALSE(firstWindow->isVisible());
    }
    {
        SCOPED_TRACE("window not active: a new window that it owns");
        setActive(MainWidget::topInstance(), false);
        ViewTag *inactive = makeView("inactive");
        inactive->prepareToRunLocal();
        EXPECT_EQ(MainWidget::instanceCount(), 3);
        EXPECT_EQ(inactive->getMainWidget(), MainWidget::topInstance());
        EXPECT_TRUE(inactive->ownsWindow());
    }
}

// Views leaving out of stack order take exactly their own windows; every view's
// window is on the stack or null, and the canvas sits in a shown window.
TEST_F(ViewFrameTest, ViewsLeavingOutOfStackOrderTakeExactlyTheirOwnWindows)
{
    ViewTag *first = makeView("first");
    first->prepareToRunLocal();
    first->show();
    MainWidget *firstWindow = first->getMainWidget();
    std::vector<ViewTag *> owners;
    for (const char *id : {"second", "third", "fourth"}) {
        setActive(MainWidget::topInstance(), false);
        ViewTag *view = makeView(id);
        view->prepareToRunLocal();
        view->show();
        ASSERT_TRUE(view->ownsWindow());
        owners.push_back(view);
    }
    ASSERT_EQ(MainWidget::instanceCount(), 4);
    const auto checkStack = [&](const char *when) {
        SCOPED_TRACE(when);
        for (ViewTag *view : mViews) {
            MainWidget *window = view->getMainWidget();
            EXPECT_TRUE(!window || MainWidget::isInstance(window)) << view->getId().toStdString();
        }
        ASSERT_NE(MainWidget::gpCanvas, nullptr);
        EXPECT_EQ(MainWidget::gpCanvas->parentWidget(), MainWidget::topInstance());
        EXPECT_TRUE(MainWidget::topInstance()->isVisible());
    };
    MainWidget *secondWindow = owners[0]->getMainWidget();
    MainWidget *fourthWindow = owners[2]->getMainWidget();
    // The middle window goes; the top and the canvas stay.
    handOver(owners[1]);
    ViewTag::markForDeletion(owners[1]);
    EXPECT_EQ(MainWidget::instanceCount(), 3);
    EXPECT_EQ(MainWidget::topInstance(), fourthWindow);
    EXPECT_EQ(owners[0]->getMainWidget(), secondWindow);
    EXPECT_EQ(owners[2]->getMainWidget(), fourthWindow);
    checkStack("the middle window left");
    // The lowest owned window goes, then the top one: the first window is on top again.
    handOver(owners[0]);
    ViewTag::markForDeletion(owners[0]);
    checkStack("the lowest owned window left");
    handOver(owners[2]);
    ViewTag::markForDeletion(owners[2]);
    EXPECT_EQ(MainWidget::instanceCount(), 1);
    EXPECT_EQ(MainWidget::topInstance(), firstWindow);
    EXPECT_EQ(first->getMainWidget(), firstWindow);
    checkStack("only the first window is left");
}

// A view hidden or asked for the status bar's title with an empty stack makes no
// window.
TEST_F(ViewFrameTest, HidingAndReadingTheTitleNeverMakeAWindow)
{
    ViewTag *layered = makeView("layered", {{"layered", "true"}});
    layered->hide();
    StatusbarModel statusbar;
    EXPECT_EQ(statusbar.getField(statusbar.getItem(0), nullptr), QString(""));
    EXPECT_EQ(MainWidget::instanceCount(), 0);
}

TEST_F(ViewFrameTest, SetFocusMovesOnlyToTagsOutsideTheFocusedChain)
{
    ViewTag *view = makeView("focus");
    auto *list = new PlainUITag("list");
    auto *item = new PlainUITag("item");
    view->addChild(list);
    list->addChild(item);
    view->prepareToRunLocal();
    EXPECT_EQ(view->getFocused(), list);
    view->setFocus(item);
    EXPECT_EQ(view->getFocused(), item);
    // An ancestor of the focused tag, and the focused tag itself: nothing changes.
    view->setFocus(list);
    EXPECT_EQ(view->getFocused(), item);
    view->setFocus(item);
    EXPECT_EQ(view->getFocused(), item);
    // The view itself is not among the ancestors that keep the deeper focus.
    view->setFocus(view);
    EXPECT_EQ(view->getFocused(), view);
    view->setFocus(nullptr);
    EXPECT_EQ(view->getFocused(), nullptr);
}

TEST_F(ViewFrameTest, TheContentIsTheFocusedTagsTopLevelVisibleAncestorOrNothing)
{
    enum Focus { NONE, BELOW_LIST, STRANGER, BELOW_PLAIN };
    struct Case
    {
        const char *name;
        Focus focus;
    };
    const Case cases[] = {
        {"focused tag null", NONE},
        {"focused below a top-level list", BELOW_LIST},
        {"focused not under the view", STRANGER},
        {"top-level ancestor not visible", BELOW_PLAIN},
    };
    PlainUITag stranger("stranger");
    char content[] = "1";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // view > list > item, view > group (not visible) > label
        ViewTag *view = makeView("content");
        auto *list = new PlainUITag("list");
        auto *item = new PlainUITag("item");
        view->addChild(list);
        list->addChild(item);
        Tag *group = Tag::createTag();
        group->setName(QStringLiteral("group"));
        view->addChild(group);
        auto *label = new PlainUITag("label");
        group->addChild(label);
        UITag *const focused[] = {nullptr, item, &stranger, label};
        view->setFocus(focused[c.focus]);
        ViewModel *model = modelOf(view);
        ASSERT_NE(model, nullptr);
        unsigned char owned = 9;
        SVGWidget *part = model->getForeignObject(model->getItem(0), content, &owned);
        EXPECT_EQ(owned, 0);
        if (c.focus == BELOW_LIST) {
            EXPECT_EQ(model->content(), list);
            EXPECT_NE(part, nullptr);
            EXPECT_EQ(part, list->getWidget());
        } else {
            EXPECT_EQ(part, nullptr);
            EXPECT_EQ(model->content(), nullptr);
        }
        EXPECT_EQ(model->getChildWidget(ViewModel::CONTENT), part);
    }
}

TEST_F(ViewFrameTest, TheFrameRowsFollowTheViewsOwnFieldsInTheirOrder)
{
    ViewTag *view = makeView("rows");
    ViewModel *model = modelOf(view);
    ASSERT_NE(model, nullptr);
    FieldMapping *rows = nullptr;
    unsigned long count = 0;
    model->getFieldMapping(&rows, &count);
    ASSERT_EQ(count, 10u); // "title=label" from the demo's style sheet, then the frame's nine
    EXPECT_STREQ(rows[0].elementId, "title");
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {4, "0", "statusbar"}, {4, "1", "content"},  {4, "2", "softkeys"},
        {4, "3", "infoarea"},  {1, "b", "statusbar"}, {1, "i", "infoarea"},
        {3, "wallpaper", "wallpaper"}, {1, "m", "softkeys"}, {1, "c", "content"}};
    for (unsigned long i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i + 1].kind, std::get<0>(expected[i]));
        EXPECT_EQ(rows[i + 1].field, std::get<1>(expected[i]));
        EXPECT_EQ(rows[i + 1].elementId, std::get<2>(expected[i]));
    }
}

TEST_F(ViewFrameTest, TheFrameFieldsSayShowOrHideByTheViewsStyle)
{
    struct Case
    {
        const char *field;
        std::vector<std::pair<const char *, const char *>> attributes;
        const char *expected;
    };
    const Case cases[] = {
        {"b", {{"statusbarOn", "false"}}, "hide"},
        {"b", {{"statusbarOn", "true"}}, "show"},
        {"m", {{"softkeysOn", "TRUE"}}, "hide"},
        {"m", {{"softkeysOn", "true"}}, "show"},
        {"i", {}, "hide"},
        {"i", {{"infoareaOn", "true"}}, "show"},
        {"c", {}, "show"},
        {"wallpaper", {{"wallpaper", "paper.png"}}, "paper.png"},
        {"x", {}, ""},
        // The view's own "fields" rows read the view's attributes.
        {"label", {{"label", "Inbox"}}, "Inbox"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.expected);
        ViewTag *view = makeView("fields", c.attributes);
        ViewModel *model = modelOf(view);
        ASSERT_NE(model, nullptr);
        std::string field = c.field;
        EXPECT_EQ(model->getField(model->getItem(0), field.data()), QString::fromLatin1(c.expected));
    }
    // Content made invisible is hidden.
    ViewTag *view = makeView("hidden");
    auto *list = new PlainUITag("list");
    list->setAttribute(QStringLiteral("visible"), "false");
    view->addChild(list);
    view->prepareToRunLocal();
    ViewModel *model = modelOf(view);
    char content[] = "1", c[] = "c";
    model->getForeignObject(model->getItem(0), content, nullptr);
    EXPECT_EQ(model->getField(model->getItem(0), c), QString("hide"));
}

TEST_F(ViewFrameTest, AStyleWithoutStatusbarOnSendsHideToTheStatusBarElement)
{
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        ViewTag *view = on ? makeView("on", {{"statusbarOn", "true"}}) : makeView("off", {{"statusbarOn", ""}});
        // Skins load once the first window made the canvas.
        view->prepareToRunLocal();
        SVGWidget *frame = view->getWidget();
        ASSERT_NE(frame, nullptr);
        DOMElement *element = frame->impl()->getElementByName("statusbar").release();
        ASSERT_NE(element, nullptr);
        HeardEvents heard;
        unsigned int error = 0;
        for (const char *name : {"show", "hide"})
            element->addEventListenerNS(kSvg, name, &heard, false, error, false);
        frame->refresh();
        EXPECT_EQ(heard.names, std::vector<std::string>({on ? "show" : "hide"}));
        for (const char *name : {"show", "hide"})
            element->removeEventListenerNS(kSvg, name, &heard, false, error);
        SVGNode::deleteRef(element);
    }
}

TEST_F(ViewFrameTest, TheStatusBarIsSharedAndOnlyAnSvgSkinMakesAPart)
{
    char statusbar[] = "0", infoarea[] = "3", outside[] = "7";
    ViewTag *png = makeView("png", {{"statusbar", "sb.png"}, {"infoarea", "info.png"}});
    ViewModel *model = modelOf(png);
    unsigned char owned = 9;
    EXPECT_EQ(model->getForeignObject(model->getItem(0), statusbar, &owned), nullptr);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(model->getForeignObject(model->getItem(0), infoarea, &owned), nullptr);
    EXPECT_EQ(model->getForeignObject(model->getItem(0), outside, &owned), nullptr);
    EXPECT_EQ(ViewTag::gpStatusBar, nullptr);

    // The demo's style sheet names SVG skins for both; they load once the first
    // window made the canvas.
    ViewTag *first = makeView("first", {{"infolabel", "Two new messages"}});
    first->prepareToRunLocal();
    ViewModel *firstModel = modelOf(first);
    EXPECT_EQ(firstModel->getChildWidget(ViewModel::STATUSBAR), nullptr);
    SVGWidget *bar = firstModel->getForeignObject(firstModel->getItem(0), statusbar, &owned);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(bar, ViewTag::gpStatusBar);
    EXPECT_EQ(firstModel->getForeignObject(firstModel->getItem(0), statusbar, &owned), bar);
    SVGWidget *info = firstModel->getForeignObject(firstModel->getItem(0), infoarea, &owned);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(firstModel->getForeignObject(firstModel->getItem(0), infoarea, &owned), info);
    EXPECT_EQ(textOf(info, "infolabel"), QStringLiteral("Two new messages"));
    ViewTag *second = makeView("second");
    ViewModel *secondModel = modelOf(second);
    EXPECT_EQ(secondModel->getForeignObject(secondModel->getItem(0), statusbar, &owned), bar);
}

// A change of skin marks the view dirty; its next refresh builds the frame's parts
// again from the files the view names now. A refresh of a view that is not dirty
// keeps them as they are.
TEST_F(ViewFrameTest, ADirtyViewRebuildsItsFramePartsAtTheNextRefresh)
{
    char infoarea[] = "3";
    ViewTag *view = makeView("dirty", {{"infolabel", "Two new messages"}});
    view->prepareToRunLocal();
    ViewModel *model = modelOf(view);
    ASSERT_NE(model, nullptr);
    unsigned char owned = 9;
    SVGWidget *info = model->getForeignObject(model->getItem(0), infoarea, &owned);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(textOf(info, "infolabel"), QStringLiteral("Two new messages"));

    // The part shows another skin file from now on.
    view->setAttribute(QStringLiteral("infoarea"), "view/statusbar.svg");
    view->refreshTag();
    EXPECT_EQ(textOf(info, "infolabel"), QStringLiteral("Two new messages")) << "not dirty: kept";

    view->setDirty("skin");
    ASSERT_TRUE(view->isDirty());
    view->refreshTag();
    EXPECT_FALSE(view->isDirty());
    EXPECT_EQ(model->getChildWidget(ViewModel::INFOAREA), info) << "the same part, rebuilt";
    EXPECT_TRUE(textOf(info, "infolabel").isNull()) << "the old skin's element is gone";
    DOMElement *signal = info->impl()->getElementByName("signal").release();
    EXPECT_NE(signal, nullptr) << "the new skin's element is there";
    SVGNode::deleteRef(signal);
}

// reloadTag reloads the frame on its skin only once the view has been shown; before,
// it changes nothing.
TEST_F(ViewFrameTest, AReloadBeforeTheFirstShowLeavesTheFrameAlone)
{
    ViewTag *view = makeView("reloaded");
    view->prepareToRunLocal();
    SVGWidget *frame = view->getWidget();
    ASSERT_NE(frame, nullptr);
    auto has = [frame](const char *id) {
        DOMElement *element = frame->impl()->getElementByName(id).release();
        SVGNode::deleteRef(element);
        return element != nullptr;
    };
    ASSERT_FALSE(has("iconMail"));
    view->setAttribute(QStringLiteral("file"), "view/mainmenu.svg");
    view->reloadTag();
    EXPECT_FALSE(has("iconMail")) << "not shown yet: the frame stays";
    view->show();
    view->reloadTag();
    EXPECT_TRUE(has("iconMail")) << "shown: the frame is reloaded on the view's skin";
}

TEST_F(ViewFrameTest, TheStatusBarShowsTheTitleOfTheTopWindowsView)
{
    ViewTag *view = makeView("titled", {{"label", "Inbox"}});
    view->prepareToRunLocal();
    view->show();
    StatusbarModel model;
    FieldMapping *rows = nullptr;
    unsigned long count = 0;
    model.getFieldMapping(&rows, &count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(rows[0].kind, 2);
    EXPECT_STREQ(rows[0].field, "sbtitle");
    EXPECT_STREQ(rows[0].elementId, "title");
    EXPECT_EQ(model.getField(model.getItem(0), rows[0].field), QStringLiteral("Inbox"));
    EXPECT_EQ(model.getItemCount(), 1u);
    // Drawn, the frame's status bar shows it too.
    MainWidget::gpCanvas->grab(QRect(0, 0, 240, 320));
    ASSERT_NE(ViewTag::gpStatusBar, nullptr);
    EXPECT_EQ(textOf(ViewTag::gpStatusBar, "title"), QStringLiteral("Inbox"));
    MainWidget::topInstance()->setView(nullptr);
    EXPECT_EQ(model.getField(model.getItem(0), rows[0].field), QString(""));
}

TEST_F(ViewFrameTest, ALayeredViewGoesIntoLayerOneAtItsOffset)
{
    ViewTag *base = makeView("base");
    base->prepareToRunLocal();
    base->show();
    struct Case
    {
        const char *name;
        const char *offset;
        int expected;
    };
    const Case cases[] = {{"no offset", nullptr, 0}, {"offset 12", "12", 12}, {"not a number", "x", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<const char *, const char *>> attributes = {{"layered", "TRUE"}, {"label", "Over"}};
        if (c.offset)
            attributes.push_back({"offset", c.offset});
        ViewTag *over = makeView("over", attributes);
        over->prepareToRunLocal();
        over->show();
        EXPECT_EQ(over->layerOffset(), c.expected);
        EXPECT_EQ(layerWidget("layer1"), over->getWidget());
        EXPECT_EQ(MainWidget::topInstance()->getView(), base);
        EXPECT_EQ(textOf(over->getWidget(), "title"), QStringLiteral("Over"));
        over->hide();
        EXPECT_EQ(layerWidget("layer1"), nullptr);
    }
}

TEST_F(ViewFrameTest, SetMorphReachesTheWindowForTheTwoModeNamesOnly)
{
    ViewTag *view = makeView("morph");
    {
        vesktest::CaptureFd out(1);
        view->set_Morph(2);
        EXPECT_EQ(out.text(), QByteArray("\n******pWidget is NULL*******"));
    }
    view->prepareToRunLocal();
    MainWidget *window = view->getMainWidget();
    EXPECT_EQ(view->getSupportedTypes(QStringLiteral("set_Morph")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(view->getSupportedTypes(QStringLiteral("refreshSoftkeys")), unsigned(VARIANT_TYPE_METHOD));
    struct Case
    {
        const char *name;
        std::vector<variant> arguments;
        int mode;
    };
    const Case cases[] = {
        {"navigation", {variant(QStringLiteral("MPH_MODE_INT_NAVI"))}, 2},
        {"no argument", {}, 2},
        {"phone", {variant(QStringLiteral("MPH_MODE_INT_PHONE"))}, 3},
        {"other text", {variant(QStringLiteral("MPH_MODE_INT_OTHER"))}, 3},
        {"a number", {variant(2)}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<variant> arguments = c.arguments;
        const variant answer =
            view->callNative(QStringLiteral("set_Morph"), int(arguments.size()), arguments.data());
        EXPECT_EQ(answer.type(), VARIANT_INVALID.type());
        EXPECT_EQ(morphMode(window), c.mode);
    }
    EXPECT_EQ(view->callNative(QStringLiteral("refreshSoftkeys"), 0, nullptr).type(), VARIANT_INVALID.type());
    // Other names are the view's.
    variant id(QStringLiteral("nothing"));
    EXPECT_EQ(view->callNative(QStringLiteral("getElementById"), 1, &id).type(), VARIANT_NULL.type());
}

// Keys reach the view through its frame, on release and once; Return reaches the
// hard-key handling as the key itself, so "centerSelectKey" runs.
TEST_F(ViewFrameTest, AReleasedReturnReachesTheViewThroughItsFrameAsTheSelectKey)
{
    ASSERT_TRUE(openView(flowUri("frame/Framed.xml")));
    eval("defaultEvents.centerSelectKey = function() { println('centerSelectKey'); return true; };");
    SVGCanvas *canvas = MainWidget::gpCanvas;
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->rootWidget(), nullptr);
    auto *frame = dynamic_cast<ViewWidget *>(static_cast<ViewTag *>(mPlayer->getView())->existingWidget());
    ASSERT_NE(frame, nullptr);
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        SCOPED_TRACE(key);
        QByteArray pressed, released;
        {
            vesktest::CaptureFd out(1);
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &down);
            pressed = out.text();
        }
        {
            vesktest::CaptureFd out(1);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(canvas, &up);
            released = out.text();
        }
        EXPECT_FALSE(pressed.contains("key handler of Framed")) << pressed.constData();
        EXPECT_EQ(released.count("key handler of Framed\n"), 1) << released.constData();
        EXPECT_EQ(released.count("centerSelectKey\n"), key == Qt::Key_Return ? 1 : 0) << released.constData();
    }
    eval("delete defaultEvents.centerSelectKey;");
}

namespace {

// One key pressed and released on the canvas; what was printed.
QByteArray pressKey(int key)
{
    vesktest::CaptureFd out(1);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QCoreApplication::sendEvent(MainWidget::gpCanvas, &event);
    }
    MenuReaper::flush();
    return out.text();
}

} // namespace

// The soft keys of the markup: F9 runs the primary entry, F11 opens the options
// popup, where F9 chooses and F11 backs out; showing the view again closes a popup
// left open.
TEST_F(ViewFrameTest, TheSoftKeysOpenTheOptionsAndShowingTheViewClosesThem)
{
    ASSERT_TRUE(openView(flowUri("frame/Framed.xml")));
    auto *view = static_cast<ViewTag *>(mPlayer->getView());
    MainWidget::gpCanvas->grab(QRect(0, 0, 240, 320));
    ASSERT_NE(view->softkeyMenu(), nullptr);
    ViewModel *model = modelOf(view);
    ASSERT_NE(model->getChildWidget(ViewModel::SOFTKEYS), nullptr);

    EXPECT_TRUE(pressKey(Qt::Key_F9).contains("soft key Go\n"));
    EXPECT_EQ(layerWidget("popup0"), nullptr);
    pressKey(Qt::Key_F11);
    ASSERT_NE(layerWidget("popup0"), nullptr);
    ASSERT_NE(view->softkeyMenu()->getPopup(), nullptr);
    pressKey(Qt::Key_F11);
    EXPECT_EQ(layerWidget("popup0"), nullptr);
    pressKey(Qt::Key_F11);
    pressKey(Qt::Key_Down);
    EXPECT_TRUE(pressKey(Qt::Key_F9).contains("option Second\n"));
    EXPECT_EQ(layerWidget("popup0"), nullptr);

    // A popup left open when the view shows again is closed.
    pressKey(Qt::Key_F11);
    ASSERT_NE(layerWidget("popup0"), nullptr);
    view->show();
    MenuReaper::flush();
    EXPECT_EQ(layerWidget("popup0"), nullptr);
    EXPECT_EQ(view->softkeyMenu()->getPopup(), nullptr);
}
