// The menu widget on the project's skins: where a popup goes and how tall its frame
// grows, the arrows, rows out of sight, submenus at their opener's row, and the
// keys of the soft-key bar and of the popups.
#include "menus_support.h"

#include "ui/core/domelement.h"
#include "ui/core/keys/keys.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"

using namespace menutest;
using TIRN::MMS::Event;

namespace {

constexpr unsigned long kUp = Keys::KEY_UP;
constexpr unsigned long kDown = Keys::KEY_DOWN;
constexpr unsigned long kLeft = Keys::KEY_LEFT;
constexpr unsigned long kRight = Keys::KEY_RIGHT;
constexpr unsigned long kEnd = Keys::KEY_END;
constexpr unsigned long kClear = Keys::KEY_CLEAR;
constexpr unsigned long kLsk = Keys::KEY_LSK;
constexpr unsigned long kRsk = Keys::KEY_RSK;
const char kSvg[] = "http://www.w3.org/2000/svg";

// Records the custom events an element hears.
class EventRecorder : public TIRN::XML::EventListener
{
public:
    void handleEvent(Event *event) override { heard.push_back(event->name ? event->name : "?"); }
    std::vector<std::string> heard;
};

class MenuWidgetTest : public MenuTest
{
protected:
    // The rows document with n rows, the soft keys made from the view.
    void loadRows(int n)
    {
        eval(QStringLiteral("var rows = new Node(); for (var i = 0; i < %1; ++i) {"
                            " var r = new Node(); r.label = 'Row ' + i; r.id = 'r' + i; rows.append(r); }")
                 .arg(n));
        ASSERT_NE(load("rows.xml"), nullptr);
        softkeys();
    }
    // Opens the options popup with the secondary soft key and answers it.
    MenuImplTag *openOptions()
    {
        key(mSoftkeys->existingWidget(), kRsk);
        settle();
        return mSoftkeys->getPopup();
    }
    // The options document focused on the tag with that id, its options opened with
    // the secondary soft key; what was logged until then is forgotten.
    MenuImplTag *openOptionsAround(const char *focusId)
    {
        if (!load("options.xml"))
            return nullptr;
        mView->setFocus(focusId ? byId<UITag>(focusId) : mView);
        softkeys();
        MenuImplTag *options = openOptions();
        log().clear();
        return options;
    }
    SVGWidget *widgetOf(MenuImplTag *menu) { return menu ? menu->existingWidget() : nullptr; }
    MenuWidgetImpl *implOf(MenuImplTag *menu)
    {
        auto *widget = dynamic_cast<MenuWidget *>(widgetOf(menu));
        return widget ? widget->menuImpl() : nullptr;
    }
    void listen(SVGWidget *widget, const char *id, const char *event, EventRecorder *recorder)
    {
        unsigned int error = 0;
        element(widget, id)->addEventListenerNS(kSvg, event, recorder, false, error, false);
    }
    void unlisten(SVGWidget *widget, const char *id, const char *event, EventRecorder *recorder)
    {
        unsigned int error = 0;
        element(widget, id)->removeEventListenerNS(kSvg, event, recorder, false, error);
    }
};

TEST_F(MenuWidgetTest, APopupOfThreeRowsSitsOnTheAreasBottomWithoutArrows)
{
    loadRows(3);
    MenuImplTag *popup = openOptions();
    ASSERT_NE(popup, nullptr);
    SVGWidget *widget = widgetOf(popup);
    EXPECT_EQ(layerWidget("popup0"), widget);
    // Three rows of 32 and the margins 4 + 4; the area ends at 288.
    EXPECT_EQ(trait(widget, "menuborder", "height"), "104");
    EXPECT_EQ(trait(widget, "background", "height"), "104");
    EXPECT_EQ(translationY(widget, "menu"), 184.0);
    EXPECT_EQ(trait(widget, "uparrow", "visibility"), "hidden");
    EXPECT_EQ(trait(widget, "downarrow", "visibility"), "hidden");
    EXPECT_EQ(popup->getY(), 184u << 16);
    EXPECT_EQ(popup->getZ(), 0u);
    EXPECT_EQ(text(widget, "label.2"), "Row 2");
}

TEST_F(MenuWidgetTest, APopupOfNineRowsShowsFiveAndItsArrowsAndKeepsTheFocusInside)
{
    loadRows(9);
    MenuImplTag *popup = openOptions();
    ASSERT_NE(popup, nullptr);
    SVGWidget *widget = widgetOf(popup);
    // 200 high less two arrows of 12: five rows of 32.
    EXPECT_EQ(trait(widget, "menuborder", "height"), "168");
    EXPECT_EQ(trait(widget, "uparrow", "visibility"), "visible");
    EXPECT_EQ(trait(widget, "downarrow", "visibility"), "visible");
    EXPECT_EQ(translationY(widget, "menu"), 108.0);
    EXPECT_EQ(translationY(widget, "uparrow"), 96.0);
    EXPECT_EQ(translationY(widget, "downarrow"), 276.0);
    EXPECT_EQ(popup->getZ(), 12u << 16);
    // Rows 0-4 in place, the others out of sight above the screen.
    for (int k = 0; k < 9; ++k) {
        const QByteArray id = "item." + QByteArray::number(k);
        if (k < 5)
            EXPECT_EQ(translationY(widget, id.constData()), 32.0 * k) << k;
        else
            EXPECT_LT(translationY(widget, id.constData()), -100.0) << k;
    }
    // Down to the sixth row: it becomes the last visible one, the first goes.
    for (int i = 0; i < 5; ++i) {
        key(widget, kDown);
        settle();
    }
    MenuWidgetImpl *impl = implOf(popup);
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->mCurrentIndex, 5);
    EXPECT_EQ(translationY(widget, "item.5"), 128.0);
    EXPECT_LT(translationY(widget, "item.0"), -100.0);
    EXPECT_EQ(translationY(widget, "item.1"), 0.0);
    EXPECT_EQ(popup->getX(), 128u << 16) << "the focused row's place, for a submenu";
}

TEST_F(MenuWidgetTest, ASubmenuOpensAtItsOpenersRowOrOnTheBottomWhenItWouldPassIt)
{
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(byId<UITag>("inner"));
    softkeys();
    MenuImplTag *options = openOptions();
    ASSERT_NE(options, nullptr);
    // Seven entries: five rows shown, the frame at 108.
    EXPECT_EQ(translationY(widgetOf(options), "menu"), 108.0);
    // From the first row: the submenu starts at the opener's row.
    options->setX(0);
    options->popup(byId("sort"));
    ASSERT_NE(options->getPopup(), nullptr);
    EXPECT_EQ(translationY(widgetOf(options->getPopup()), "menu"), 108.0);
    EXPECT_EQ(trait(widgetOf(options->getPopup()), "menuborder", "height"), "72");
    // From the fifth row it would pass the bottom: it sits on it instead.
    options->setX(128u << 16);
    options->popup(byId("sort"));
    ASSERT_NE(options->getPopup(), nullptr);
    EXPECT_EQ(translationY(widgetOf(options->getPopup()), "menu"), 216.0);
    settle();
}

TEST_F(MenuWidgetTest, MissingFramePartsWarnAndPlaceNothing)
{
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(mView);
    softkeys();
    // The soft-key bar's skin has no frame.
    testing::internal::CaptureStdout();
    dynamic_cast<MenuWidget *>(mSoftkeys->existingWidget())->setPosition(0, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("WARNING!:::: Missing id's in MenuLogic file"), std::string::npos);
}

TEST_F(MenuWidgetTest, LeftSoftKeyOnTheBarSelectsItsEntryWithOneSound)
{
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(mView);
    softkeys();
    SVGWidget *bar = mSoftkeys->existingWidget();
    key(bar, kLsk, true, false);
    EXPECT_EQ(log(), (Log{"sound select"}));
    key(bar, kLsk, false, true);
    EXPECT_EQ(log(), (Log{"sound select", "select open"}));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    // Keys other than the soft keys are not the bar's.
    Event event;
    event.clear();
    event.code = Event::KEYDOWN;
    event.keyIdentifier = kDown;
    EXPECT_EQ(dynamic_cast<MenuWidget *>(bar)->menuImpl()->handleKeyEvent(&event), 0);
}

TEST_F(MenuWidgetTest, RightSoftKeyOpensTheOptionsAndRightSoftKeyInThemClosesThem)
{
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(mView);
    softkeys();
    SVGWidget *bar = mSoftkeys->existingWidget();
    MenuImplTag *options = openOptions();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(log(), (Log{"sound select", "select options"}));
    EXPECT_EQ(text(bar, "label.0") + "|" + text(bar, "label.1"), "Select|Cancel");
    log().clear();
    EventRecorder lit;
    listen(bar, "item.1", "select", &lit);
    listen(bar, "item.1", "unselect", &lit);
    SVGWidget *popupWidget = widgetOf(options);
    key(popupWidget, kRsk, true, false);
    EXPECT_EQ(log(), (Log{"sound parent_menu"}));
    EXPECT_EQ(lit.heard, (std::vector<std::string>{"select"}));
    EXPECT_EQ(mSoftkeys->getPopup(), options);
    key(popupWidget, kRsk, false, true);
    EXPECT_EQ(lit.heard, (std::vector<std::string>{"select", "unselect"}));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    EXPECT_EQ(layerWidget("popup0"), nullptr);
    EXPECT_EQ(text(bar, "label.0") + "|" + text(bar, "label.1"), "Open|Options");
    unlisten(bar, "item.1", "select", &lit);
    unlisten(bar, "item.1", "unselect", &lit);
    settle();
}

// Opening the options binds the bar's new labels once: the view refreshes the soft
// keys as the popup opens, and the key's own refresh bound them all again after.
TEST_F(MenuWidgetTest, OpeningTheOptionsBindsTheBarOnce)
{
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(mView);
    softkeys();
    SVGWidget *bar = mSoftkeys->existingWidget();
    const ListWidgetImpl *impl = dynamic_cast<MenuWidget *>(bar)->menuImpl();
    key(bar, kRsk, true, false);
    const quint64 bindings = impl->mBindings;
    key(bar, kRsk, false, true);
    ASSERT_NE(mSoftkeys->getPopup(), nullptr);
    EXPECT_EQ(impl->mBindings - bindings, 1u);
    EXPECT_EQ(text(bar, "label.0") + "|" + text(bar, "label.1"), "Select|Cancel");
    settle();
}

// A menu widget is realized with the model its tag made for it: the entries are
// gathered once per build, not a second time for the first binding.
TEST_F(MenuWidgetTest, AMenuIsBuiltWithTheModelItsTagMade)
{
    class RecordingMenu : public MenuImplTag
    {
    public:
        using MenuImplTag::MenuImplTag;
        SVGDataModel *createModel() override { return made = MenuImplTag::createModel(); }
        SVGDataModel *made = nullptr;
    };
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(mView);
    auto *bar = new RecordingMenu(mView, MenuImplTag::LEVEL_SOFTKEYS);
    mSoftkeys = bar;
    mView->setSoftkeys(bar);
    ASSERT_NE(bar->getWidget(), nullptr);
    EXPECT_EQ(bar->existingWidget()->getDataModel(), bar->made);
    EXPECT_EQ(text(bar->existingWidget(), "label.0") + "|" + text(bar->existingWidget(), "label.1"), "Open|Options");
    settle();
}

TEST_F(MenuWidgetTest, ClearAndLeftClosePopups)
{
    ASSERT_NE(load("options.xml"), nullptr);
    mView->setFocus(byId<UITag>("inner"));
    softkeys();
    for (const unsigned long code : {kClear, kLeft}) {
        SCOPED_TRACE(code);
        MenuImplTag *options = openOptions();
        ASSERT_NE(options, nullptr);
        key(widgetOf(options), code, true, false);
        EXPECT_EQ(mSoftkeys->getPopup(), options);
        key(widgetOf(options), code, false, true);
        EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
        settle();
    }
}

TEST_F(MenuWidgetTest, RightOpensASubmenuAndLeftTakesItBack)
{
    MenuImplTag *options = openOptionsAround("inner");
    ASSERT_NE(options, nullptr);
    // "Sort by" is the fifth entry: the digit 5 with shortcuts would choose it; the
    // arrows reach it here.
    for (int i = 0; i < 4; ++i)
        key(widgetOf(options), kDown);
    settle();
    ASSERT_EQ(implOf(options)->mCurrentIndex, 4);
    key(widgetOf(options), kRight);
    EXPECT_EQ(log(), (Log{"sound select", "select sort (open)"}));
    MenuImplTag *submenu = options->getPopup();
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(layerWidget("popup1"), widgetOf(submenu));
    settle();
    key(widgetOf(submenu), kLeft);
    EXPECT_EQ(options->getPopup(), nullptr);
    EXPECT_EQ(mSoftkeys->getPopup(), options);
    EXPECT_EQ(layerWidget("popup1"), nullptr);
    settle();
}

TEST_F(MenuWidgetTest, TheEndKeyReachesTheViewOncePerStroke)
{
    MenuImplTag *options = openOptionsAround("inner");
    ASSERT_NE(options, nullptr);
    key(widgetOf(options), kEnd);
    EXPECT_EQ(log(), (Log{"key menus"}));
    settle();
}

TEST_F(MenuWidgetTest, SelectingInAPopupClosesItBeforeTheHandlerAndLeavesTheWidgetAlone)
{
    MenuImplTag *options = openOptionsAround("inner");
    ASSERT_NE(options, nullptr);
    key(widgetOf(options), kDown);
    key(widgetOf(options), kDown);
    key(widgetOf(options), kDown);
    settle();
    key(widgetOf(options), kLsk);
    EXPECT_EQ(log(), (Log{"sound select", "select innerA"}));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    // The widget and its model live until the event loop comes round.
    EXPECT_TRUE(options->isClosed());
    EXPECT_NE(options->existingWidget(), nullptr);
    settle();
    EXPECT_EQ(MenuReaper::pending(), 0);
}

TEST_F(MenuWidgetTest, ADigitChoosesItsEntryWhenTheMenuTurnsShortcutsOn)
{
    // The menu that declares the view's options turns shortcuts on.
    MenuImplTag *options = openOptionsAround(nullptr);
    ASSERT_NE(options, nullptr);
    key(widgetOf(options), '1', true, false);
    EXPECT_EQ(log(), (Log{"sound select"}));
    EXPECT_EQ(mSoftkeys->getPopup(), options) << "the release chooses";
    key(widgetOf(options), '1', false, true);
    EXPECT_EQ(log(), (Log{"sound select", "select rootA"}));
    EXPECT_EQ(mSoftkeys->getPopup(), nullptr);
    settle();
}

} // namespace
