#pragma once
// The run-time tag of a menu: it collects the entries that apply to the view's
// focused tag and shows them through a MenuWidget. A view has one of level 0, its
// soft-key bar (owned by the view's frame); the secondary soft key opens a popup of
// level 1, whose "menu" entries open submenus of level 2. The entries themselves are
// "menu" and "menuItem" elements of the document (MenuTag) under the focused tag and
// its ancestors; the markup menu that declares them gives the menu its attributes
// ("fields", "files", "wrap" ...).
//
// The skin of each level is a name of the "files" list of the outermost "menu"
// element around the focus, or else of the style sheets' "files" of `menu`:
//   menu { files: "menu/softkeys.svg; menu/popup.svg; menu/submenu.svg" }
// the name at position level, the last one for a shorter list.
//
// A popup's parent (getParent) is the menu that opened it; the soft-key bar has
// none. Closing a popup (hide) takes it off its layer and out of its opener at once
// and deletes it (tag, widget, model) later, from the event loop: menus are closed
// from inside their own key handling and select handlers.
//
// GUI thread only.
#include "ui/tags/uitag.h"

#include <QString>

class MenuWidget;
class ViewTag;

class MenuImplTag : public UITag
{
public:
    enum MenuLevel : quint32 { LEVEL_SOFTKEYS = 0, LEVEL_POPUP = 1, LEVEL_SUBMENU = 2 };

    // The menu of `level` for the view; `entry` is the entry that opens it (null for
    // the soft-key bar); x, y and z are the placement numbers its widget reads (a
    // submenu starts with its opener's).
    MenuImplTag(ViewTag *view, MenuLevel level, Tag *entry = nullptr, unsigned long x = 0, unsigned long y = 0,
                unsigned long z = 0);
    // Closes an open popup first.
    ~MenuImplTag() override;

    // The markup menu's attribute (the "menu" element that declares this level's
    // entries); a null string without one.
    QString getAttribute(const QString &name, bool evaluate) override;
    // A popup: closes its own popup, leaves its layer ("popup0" for level 1, "popup1"
    // deeper) and its opener, has the soft keys refreshed and is deleted later.
    // Nothing at level 0.
    void hide() override;
    // Made once the view has a focused tag (null before); a popup is placed then.
    SVGWidget *getWidget() override;
    // A MenuWidget on the file, tied to this tag.
    SVGWidget *makeWidget(const char *file) override;
    // The list settings ("enableShortcuts", "wrap", navigation keys) of the markup
    // menu into the widget.
    void initializeWidget() override;
    // A new MenuImplDM over the view's focused tag.
    SVGDataModel *createModel() override;
    // The skin file of this level (see above); a null string without a focused tag
    // or without a template list ("No template for menus" in the error log).
    QString getFile() override;

    // The evaluated "files" style property of the element name `menu`.
    QString getMenuTemplates();
    // The "menu" element that declares this level's entries for the entry (the
    // parent of the first entry), or null.
    Tag *getVESKTag(Tag *entry);
    // Opens the submenu of the entry (a popup one level deeper) when it has entries
    // to show: into "popup0" from the soft-key bar, else into "popup1".
    void popup(Tag *entry);
    // Down to the deepest open popup: the data node of its index-th entry becomes
    // the focusedNode of the MenuTag holding the entry.
    void setFocusedIndexInMenu(unsigned long index);

    ViewTag *getView() const { return mView; }
    Tag *getEntry() const { return mEntry; }
    MenuImplTag *getPopup() const { return mPopup; }
    MenuLevel getLevel() const { return mLevel; }
    // The menu reached by following the openers up: the soft-key bar, or the
    // outermost popup.
    MenuImplTag *getOutermost();
    // The opener, or null.
    MenuImplTag *getOpener() const;
    // True once the popup was closed (it waits for its deletion).
    bool isClosed() const { return mClosed; }
    // The menu widget, when it was made.
    MenuWidget *menuWidget() const;

    // Placement numbers (16.16) its widget writes and reads.
    quint32 getX() const { return mX; }
    quint32 getY() const { return mY; }
    quint32 getZ() const { return mZ; }
    void setX(quint32 x) { mX = x; }
    void setY(quint32 y) { mY = y; }
    void setZ(quint32 z) { mZ = z; }

    // The layer a popup of this level shows in: "popup0" for level 1, "popup1"
    // deeper; null for the soft-key bar.
    const char *layerName() const;

private:
    // The layer's window: the top one, made when there is none.
    static class MainWidget *topWindow();
    // hide, with or without the soft keys' refresh (the soft-key bar may be going).
    void close(bool refreshSoftkeys);
    // The popup's deletion, later from the event loop.
    void retire();

    ViewTag *mView;             // not owned
    Tag *mEntry;                // not owned
    MenuImplTag *mPopup = nullptr; // owned until closed
    MenuLevel mLevel;
    Tag *mMarkupMenu = nullptr; // not owned
    quint32 mX;
    quint32 mY;
    quint32 mZ;
    bool mClosed = false;
};
