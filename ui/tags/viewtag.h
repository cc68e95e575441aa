#pragma once
// The tag of the element "view" as the player shows it: a View shown in a window.
//
// When the view is prepared to run it takes its window (MainWidget): the first view
// of the process makes the first window, later views share the top window. Showing
// the view makes it that window's view (MainWidget::setView hides the one shown
// before). Without a GUI application object (the document model's tests, tools)
// there is no window, and showing does nothing.
//
// A view that the player leaves for good goes through markForDeletion: its window
// keeps it until the window shows another view, then disposes and deletes it. A view
// without a window is disposed and deleted from the player's event queue, after the
// code that left it has returned.
//
// The focused tag of the screen starts, when the view is prepared, as its first UI
// child that is not a menu entry; the menus collect their entries around it.
//
// The frame (status bar, soft keys, info area), layered views and windows of a
// view's own join it with the SVG hosting and the UI tags. Until then the soft-key
// menu is whatever level-0 menu was handed to setSoftkeys (tests put its widget into
// a layer themselves).
#include "ui/tags/view.h"

#include <QPointer>

class MenuImplTag;

class ViewTag : public View
{
public:
    static constexpr char METHOD_refreshSoftkeys[] = "refreshSoftkeys";

    ViewTag();
    // Leaves its window first, when the window still knows it.
    ~ViewTag() override;

    // The maker of "view": a new tag, owned by the caller.
    static Tag *createTag();

    // Takes the window: the top one, or the first one when none exists; the focused
    // tag becomes the first UI child (getChildAt(-1)).
    void prepareToRunLocal() override;
    // Forgets the focused tag.
    void disposeLocal() override;
    // Becomes its window's view.
    void show() override;
    // Nothing: the window's next view replaces it.
    void hide() override;
    // The view's window; null before the view is prepared and without a GUI.
    MainWidget *getMainWidget() override;

    // Hands a view that the player has left for good to whoever deletes it: its
    // window, or the player's event queue. Null is allowed.
    static void markForDeletion(ViewTag *view);

    bool isShown() const { return mShown; }

    // The screen's focused tag; null until the view is prepared.
    UITag *getFocused() const { return mFocused; }
    // Null clears the focused tag. A tag that is neither the focused tag nor one of
    // its ancestors below the view becomes the focused tag, and the soft keys are
    // refreshed.
    void setFocus(UITag *tag) override;
    // Redraws the soft-key menu's widget, when there is one.
    void refreshSoftkeys();
    // The level-0 menu of the view, or null (not owned).
    MenuImplTag *getSoftkeys() const { return mSoftkeys; }
    void setSoftkeys(MenuImplTag *menu) { mSoftkeys = menu; }

private:
    QPointer<MainWidget> mMainWidget;
    bool mShown = false;
    UITag *mFocused = nullptr;        // not owned
    MenuImplTag *mSoftkeys = nullptr; // not owned
};
