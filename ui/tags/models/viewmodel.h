#pragma once
// The data model of a view's frame (ViewWidget). Besides the rows of the view's own
// "fields" it binds nine rows, in this order:
//   kind 4  "0" "1" "2" "3"   the foreignObject parts "statusbar", "content",
//                             "softkeys", "infoarea" (getForeignObject)
//   kind 1  "b" "i"           "show"/"hide" to "statusbar" and "infoarea"
//   kind 3  "wallpaper"       the view's "wallpaper" file to the element "wallpaper"
//   kind 1  "m" "c"           "show"/"hide" to "softkeys" and "content"
// A frame part stays hidden unless the view's style turns it on ("statusbarOn",
// "softkeysOn", "infoareaOn" equal to "true"); the content shows unless its tag's
// "visible" is "false".
//
// Parts are made on demand and kept: 0 the shared status bar (ViewTag::gpStatusBar,
// made from the view's "statusbar" skin when it ends in ".svg"), 1 the widget of
// the view's top-level child that holds the focus, 2 the soft keys (the view's
// level-0 menu, owned here), 3 an info area on the view's "infoarea" skin (owned
// here).
//
// GUI thread only.
#include "ui/tags/models/tagdm.h"

class MenuImplTag;
class Tag;
class ViewTag;

class ViewModel : public TagDM
{
public:
    static constexpr int kPartCount = 4;
    enum Part { STATUSBAR = 0, CONTENT = 1, SOFTKEYS = 2, INFOAREA = 3 };

    explicit ViewModel(ViewTag *view);
    // Deletes the info area and the soft-key menu (with its widget); never the
    // shared status bar nor the content, which belongs to its tag.
    ~ViewModel() override;

    // The view's "fields" rows, then the nine frame rows.
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    // By the field's first character: 'w' the view's attribute of that name,
    // 'b'/'m'/'i' "show" or "hide" after "statusbarOn"/"softkeysOn"/"infoareaOn",
    // 'c' "hide" for invisible content; any other field the view's attribute of
    // that name ("" when it has none).
    QString getField(void *item, char *field) override;
    // The part the field's first digit names (see above); never owned by the caller.
    SVGWidget *getForeignObject(void *item, char *field, unsigned char *owned) override;
    // The part i as it is (null when not made or outside 0-3).
    SVGWidget *getChildWidget(int index) override;
    // The view's level-0 menu, null before the soft-key part was made.
    virtual MenuImplTag *getSVGMenu() { return mSoftkeys; }

    // The view's top-level child found for the content part (not owned).
    Tag *content() const { return mContent; }
    ViewTag *view() const;

private:
    SVGWidget *makeStatusBar();
    SVGWidget *findContent();
    SVGWidget *makeSoftkeys();
    SVGWidget *makeInfoArea();

    SVGWidget *mParts[kPartCount] = {nullptr, nullptr, nullptr, nullptr};
    MenuImplTag *mSoftkeys = nullptr; // owned
    Tag *mContent = nullptr;          // not owned
};
