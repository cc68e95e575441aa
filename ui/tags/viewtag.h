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
// The frame (status bar, soft keys, info area), layered views and windows of a
// view's own join it with the SVG hosting and the UI tags.
#include "ui/tags/view.h"

#include <QPointer>

class KeyTranslator;

class ViewTag : public View
{
public:
    ViewTag();
    // Leaves its window first, when the window still knows it.
    ~ViewTag() override;

    // The maker of "view": a new tag, owned by the caller.
    static Tag *createTag();

    // Takes the window: the top one, or the first one when none exists.
    void prepareToRunLocal() override;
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

    // The view's key translator, which lists without one of their own copy. The
    // stand-in's view has none yet: null.
    KeyTranslator *keyTranslator() { return nullptr; }

private:
    QPointer<MainWidget> mMainWidget;
    bool mShown = false;
};
