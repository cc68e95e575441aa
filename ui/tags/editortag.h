#pragma once
// The visible tag of the element "editor": a text-entry field, or, with "type"
// "date", a date picker.
//
// The kind is fixed when the view prepares the tag (prepareToRunLocal), which also
// makes the widget (an EditorWidget with EditorDM, or a PickerWidget with PickerDM)
// and puts the evaluated "data" into it. The value flows back through the script:
// generateScript gives the tag's script node a "commit" function that assigns the
// node's "value" to the "data" expression, and commitTag (or the script method
// "commit") runs it. Every change of the text runs the "contentChanged" handlers of
// the tag and its visible ancestors (EditorDM).
//
// Attributes of a text editor: "type" (an edit mode name, case-sensitive: "text",
// "name", "url", "phone", "email", "numeric", "zip", "password"), "readOnly",
// "enabled", "maxLength", "maskChar", "maxLines". Of a date picker: "minDate",
// "maxDate", "defaultDate" (day/month/year), "editableOnFocus", "wrap",
// "wrapResponse" and "endofscroll-response" (the sounds). Bad numbers and mask
// characters print an "[ERROR] <editor> ..." line on standard output and change
// nothing.
//
// Scripts see "value" (the text, or the picked date in the phone's date order; ""
// without a widget; a string write replaces a text editor's text, shown at the next
// refresh) and "maxLength" (integer writes only; a write of any other value reaches
// the tag and is refused with its error line).
//
// A date picker whose dates do not validate has no widget from then on.
//
// GUI thread only.
#include "ui/tags/menus/menuimpltag.h"
#include "ui/tags/uitag.h"

class EditorWidget;
class Handler;
class PickerWidget;
class TextEntryMenuTag;

class EditorTag : public UITag
{
public:
    EditorTag();
    ~EditorTag() override;

    // The maker of "editor": a new tag, owned by the caller.
    static Tag *createTag();

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    // The commit function for the view's script; empty (logged) when the tag cannot
    // be named by a path.
    QString generateScript() override;
    void prepareToRunLocal() override;

    // No widget once a date picker failed to validate; otherwise UITag's.
    SVGWidget *getWidget() override;
    void refreshTag() override;
    void commitTag() override;
    SVGWidget *makeWidget(const char *file) override;
    SVGDataModel *createModel() override;

    // The attributes into a text editor's widget.
    void _setTagAttributesToWidget();

    bool isDate() const { return mIsDate; }
    bool pickerFailed() const { return mPickerFailed; }
    // The edit mode of a "type" value: its index among the names, else 0.
    static int modeOfType(const QString &type);

    // ---- the "Text Entry" submenu (editor/textentrymenu.h) ----

    // The last "Text Entry" submenu made (null once it went with its menu model).
    // Only a TextEntryMenuTag is held: its destructor clears the pointer.
    static TextEntryMenuTag *gpTextEntryMenu;

    // Adds the submenu under the collecting tag when all of these hold: a text
    // editor (no date picker) in modal editing, the group "primary", "readOnly" not
    // "true" in any case, a collecting tag without a direct child "textentry", and
    // a current view; then writes the flows' parameters on the view context.
    void augmentMenu(const QString &group, Tag *items) override;
    // A new menu tag (TextEntryMenuTag) for the current view (the view context's
    // "viewId" names it): the element name, each non-empty "id", "label", "enabled",
    // "visible" and "group", added under the parent (a menu's collecting container
    // also lists it as an entry). Null, nothing made, without a current view. The
    // level is not used.
    static TextEntryMenuTag *_createMenuTag(Tag *parent, MenuImplTag::MenuLevel level, const QString &element,
                                            const QString &id, const QString &label, const QString &enabled,
                                            const QString &visible, const QString &group);
    // The items' "select" handlers, owned by the caller until added to an item.
    static Handler *_createTextModesHandler();
    static Handler *_createSetPredHandler();
    static Handler *_createViewTutorialHandler();
    static Handler *_createViewAltWordsHandler();

private:
    EditorWidget *editorWidget() const;
    PickerWidget *pickerWidget() const;
    // The ids from the view down to this tag; false, with the reason, when a script
    // reading one of them from its parent's node would get something else.
    bool pathIds(QStringList &ids, QString &reason);
    static bool reachesChild(Tag *parent, Tag *child);

    bool mIsDate = false;
    // Mend: a picker whose dates did not validate is not made again (a later
    // getWidget would make one without bounds).
    bool mPickerFailed = false;
};
