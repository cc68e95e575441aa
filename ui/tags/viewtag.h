#pragma once
// The tag of the element "view" as the player shows it: one screen.
//
// Window. When the view is prepared to run it chooses its window (MainWidget):
//   - the first view of the process makes the first window (parked at (1280, 1280),
//     shown, raised); the view does not own it;
//   - a later view reuses the top window while that window is the active one and
//     its current view is not the one with id "default";
//   - otherwise (over the view "default", or while the window is not active) it
//     makes a new window that it owns: the old top view gives up the shared status
//     bar, and a window over "default" hides and lowers the old one.
// Then its focused tag is its first visible child that is not a menu entry.
//
// Frame. The view's widget is a ViewWidget on the view's skin, whose model
// (ViewModel) fills four foreignObject parts: the status bar (one widget shared by
// all views, ViewTag::gpStatusBar), the content (the widget of the top-level child
// that holds the focus), the soft keys (the view's level-0 menu) and an info area.
// The style turns parts on ("statusbarOn", "softkeysOn", "infoareaOn" = "true").
//
// Showing. A view whose "layered" is "true" (any case) goes into the window's layer
// "layer1" at its "offset" and shows its "label" as its frame's "title"; any other
// view becomes the window's view (MainWidget::setView). Then the frame's "icon",
// a refresh of the view and its tags, "show" on its visible children, and a soft-key
// popup left open is closed.
//
// Leaving. The player hands a view it leaves for good to markForDeletion: its
// window keeps it until the window shows another view; a view that owns its window
// takes exactly that window off the stack. A view without a window (no GUI: the
// document model's tests, tools) is disposed and deleted from the player's event
// queue, after the code that left it has returned.
//
// Scripts see, besides the view's members:
//   view.refreshSoftkeys()                 redraws the soft keys
//   view.set_Morph("MPH_MODE_INT_NAVI")    the window's morph mode 2 ("..._PHONE" 3)
//
// GUI thread only.
#include "ui/tags/view.h"

#include "ui/core/widgets/svgwidgetpointer.h"

#include <QPointer>

class KeyTranslator;
class MenuImplTag;
class SVGWidget;

class ViewTag : public View
{
public:
    // The shared status bar: made by the first frame that shows one, deleted with
    // the last window (MainWidget); null from the moment it goes.
    static SVGWidgetPointer gpStatusBar;
    static constexpr char METHOD_refreshSoftkeys[] = "refreshSoftkeys";
    static constexpr char METHOD_set_Morph[] = "set_Morph";
    // The morph modes scripts may ask for.
    static constexpr int kMorphNavigation = 2;
    static constexpr int kMorphPhone = 3;

    ViewTag();
    // Leaves its window first, when the window still knows it; a window it owns and
    // that is still on the stack goes with it.
    ~ViewTag() override;

    // The maker of "view": a new tag, owned by the caller.
    static Tag *createTag();

    // "refreshSoftkeys" and "set_Morph": 512; others as View answers them.
    unsigned int getSupportedTypes(const QString &name) override;
    // The two methods answer VARIANT_INVALID; other names go to View.
    variant callNative(const QString &name, int argc, variant *argv) override;

    // Chooses the window and the focused tag (see above).
    void prepareToRunLocal() override;
    void show() override;
    // Stops the view's timer; a layered view empties its layer. A view that is not
    // layered is left to the next view's setView.
    void hide() override;
    MainWidget *getMainWidget() override;
    // Forgets the focused tag.
    void disposeLocal() override;
    // Rebuilds the frame parts when dirty, redraws the view, the shared status bar,
    // the info area (when not dirty) and the soft keys.
    void refreshTag() override;
    // Nothing before the first show; then the soft keys and the view reload.
    void reloadTag() override;
    // The "timeout" passed: back one view.
    void onTimeOut() override;
    // A ViewWidget on the file that hands its keys to this view.
    SVGWidget *makeWidget(const char *file) override;
    // The view's own translator from its navigation keys (none without any).
    void initializeWidget() override;
    // A ViewModel on the view.
    SVGDataModel *createModel() override;
    // Null forgets the focused tag. A tag that is neither the focused tag nor one of
    // its ancestors below the view becomes the focused tag, and the soft keys are
    // redrawn; otherwise nothing changes.
    void setFocus(UITag *tag) override;

    // The view widget's translator, null without a widget; lists fall back on it.
    KeyTranslator *keyTranslator();
    // Redraws the soft-key part when it exists.
    void refreshSoftkeys();
    // When the shared status bar sits in this view's frame: it leaves the frame (not
    // deleted).
    void detachStatusBar();
    // The soft-key and frame-part widgets again from the current skin.
    void recreateViewWidgets();
    // Back one view (Player::back).
    void exit();
    // The window's morph mode; without a window only a line on standard output.
    void set_Morph(int mode);

    // Hands a view that the player has left for good to whoever deletes it: its
    // window, or the player's event queue. Null is allowed.
    static void markForDeletion(ViewTag *view);

    // The window is going: the view no longer refers to it.
    void forgetWindow();

    bool isShown() const { return mShown; }
    UITag *getFocused() const { return mFocused; }
    bool ownsWindow() const { return mOwnsWindow; }
    // The evaluated "layered" is "true", in any case.
    bool isLayered();
    // The view's level-0 menu (the soft keys), null until the frame made it.
    MenuImplTag *softkeyMenu();
    // The same, for the menus; a menu handed to setSoftkeys (not owned) stands in
    // while the frame has none (tests put its widget into a layer themselves).
    MenuImplTag *getSoftkeys() { return softkeyMenu(); }
    void setSoftkeys(MenuImplTag *menu) { mSoftkeysStandIn = menu; }

    // The evaluated "offset" as a decimal number (0 when absent or not a number).
    int layerOffset();

private:
    // A new window on top, parked, shown and raised.
    static MainWidget *openWindow();

    UITag *mFocused = nullptr; // not owned
    bool mShown = false;
    QPointer<MainWidget> mMainWidget;
    bool mOwnsWindow = false;
    MenuImplTag *mSoftkeysStandIn = nullptr; // not owned
};
