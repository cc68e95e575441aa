#pragma once
// The widget of a menu: the soft-key bar along the bottom of a view (level 0: two
// entries, the left and the right soft key) and the popup option menus the soft keys
// open (level 1, and level-2 submenus opened from a popup entry). The tag behind it
// is a MenuImplTag; its data model a MenuImplDM, made new on every refresh so that
// the entries follow the view's focus.
//
// A popup is a list whose skin names its frame:
//   "menubbox"   the frame's extra box (its y and height are the frame's margins)
//   "bbox"       one row's box; every row has its height
//   "menuborder" the frame, whose "height" the widget sets ("background" too, if any)
//   "menu"       the group that moves the whole popup
//   "menuarea"   the area a popup may use; the popup sits on its bottom
//   "uparrow", "downarrow"   scroll arrows, shown when not every row fits
//   "listitems"  marks a popup skin: rows outside the visible ones move out of sight
// setPosition places the popup (once, when its tag makes it); the layout keeps the
// focused row among the visible rows on every frame tick.
//
// Keys: the soft-key bar takes KEY_LSK and KEY_RSK; a popup takes the arrows, the
// select key, digits (shortcuts), KEY_LSK (choose), KEY_RSK and KEY_LEFT (back) and
// KEY_CLEAR (close). KEY_END goes to the view. A press plays its sound once
// ("select", "child_menu" or "parent_menu"); what happens is decided on the release.
//
// A key may close the popup whose widget handles it: the tag then leaves its layer at
// once, and tag, widget and model are deleted later, from the event loop. The key
// handling touches nothing of the widget after such a call.
//
// GUI thread only.
#include "ui/core/widgets/listwidget.h"
#include "ui/core/widgets/listwidgetimpl.h"

#include <memory>

class MenuImplDM;
class MenuImplTag;
class UITag;

class MenuWidgetImpl : public ListWidgetImpl
{
public:
    // The line placement writes on standard output when the skin lacks a frame part.
    static constexpr char kMissingIdsWarning[] = "WARNING!:::: Missing id's in MenuLogic file";

    MenuWidgetImpl();
    ~MenuWidgetImpl() override;

    // The list's layout, with the popup's row clipping ("listitems") and its scroll
    // offset written to the tag's x.
    void applyLayout(unsigned char force) override;
    // The menu keys (see above); nonzero when the key was consumed.
    int handleKeyEvent(TIRN::MMS::Event *event) override;
    // A new MenuImplDM over the current focus replaces the model (the old one is
    // deleted later), then the list's programmatic focus and data binding.
    void refresh() override;

    // Places the popup in the menu area; the arguments do not influence it.
    void setPosition(unsigned long x, unsigned long y);

    MenuImplTag *mpMenuTag = nullptr; // not owned
    bool mbArmed = false;

private:
    // The soft-key bar's keys (KEY_LSK, KEY_RSK).
    int handleSoftkey(MenuImplDM *model, unsigned long key, bool pressed);
    // A popup's keys.
    int handlePopupKey(MenuImplDM *model, unsigned long key, bool pressed, TIRN::MMS::Event *event);
    // A digit with shortcuts on: the press sounds, the release chooses.
    int handleShortcut(MenuImplDM *model, unsigned long key, bool pressed);
    // A press while not armed plays the sound and arms.
    void armWithSound(bool pressed, const char *sound);
    // Lights (or puts out) a soft key of the bar the popups hang from.
    static void highlightOutermost(MenuImplTag *outermost, bool pressed, unsigned long softkey);
    // Whether the menu was closed or deleted by the code that just ran.
    bool menuGone(const std::weak_ptr<char> &alive) const;
    // Frame-part lookups of placement and layout (menuwidget_layout.cpp).
    struct Frame;
    bool lookUpFrame(Frame &frame, bool warn);
    static void releaseFrame(Frame &frame);
    static TIRN::Graphics2D::MMFixed visibleRows(const Frame &frame, TIRN::Graphics2D::MMFixed rowHeight);
    // Translates the rows (or "scrolledlist") to the scroll offset; with a popup
    // frame, rows outside the visible ones go out of sight above it.
    void moveRows(TIRN::Graphics2D::MMFixed sx, TIRN::Graphics2D::MMFixed sy, const Frame *clip,
                  TIRN::Graphics2D::MMFixed rowHeight);

    // Expires with the implementation: code that may delete the menu checks it.
    std::shared_ptr<char> mAlive = std::make_shared<char>(0);
};

class MenuWidget : public ListWidget
{
public:
    explicit MenuWidget(const char *fileName);
    ~MenuWidget() override;

    SVGWidgetImpl *makeImpl() const override;
    // The list's recreate; the new implementation keeps the menu tag.
    void recreate(const char *fileName) override;
    // The tag must be a MenuImplTag (anything else is taken as none).
    void setTag(UITag *tag) override;
    MenuImplTag *getTag() const;
    void setPosition(unsigned long x, unsigned long y);

    // The implementation, or null when another kind is installed.
    MenuWidgetImpl *menuImpl() const;
};
