#pragma once
// The widget of a form: a vertical list whose rows embed the widgets of the form's
// child tags through the skin's "foreignObject" elements (the form's model hands
// them over). The list machinery lays the rows out, moves the focus between them and
// gives keys to the focused row's widget first.
//
// On top of that, a jump box: when a list of the form (or of a form nested one level
// down) names a jump-box editor among the form's children, a digit, "#" or "*" opens
// that editor above the list; while it is open every key goes on to the list, and
// KEY_UP, KEY_DOWN, the soft keys and select close it again (KEY_RSK is then
// consumed). The editor widget closes it too when its text runs empty or it times
// out (hideEditor).
//
//   FormWidget form("form/form.svg");
//   form.setFocusable(2, false);     // "focusable" "false" on formitem.2
//
// GUI thread only.
#include "ui/core/widgets/listwidgetimpl.h"
#include "ui/core/widgets/svgwidget.h"

#include <QString>

class KeyTranslator;
class UITag;

class FormWidgetImpl : public ListWidgetImpl
{
public:
    // Not windowed: every item gets its own row instance.
    FormWidgetImpl();
    ~FormWidgetImpl() override;

    int handleKeyEvent(TIRN::MMS::Event *event) override;

    // Looks for the editor (a child whose evaluated id is editorId) and the list (a
    // child, or a child of a child form, whose id is listId); ready when both were
    // found. Later matches overwrite earlier ones.
    void calculateJumpBoxParameters(const QString &editorId, const QString &listId);
    // Only while the editor is open: the editor tag's "visible" becomes "false", its
    // text is emptied and modal editing left, the focus goes back to the list and
    // the form redraws.
    void hideEditor();
    // "focusable" "true"/"false" on the skin element "formitem.<row>"; nothing
    // without that element.
    void setFocusable(int row, unsigned char focusable);

    // Marks the editor tag's editor open, as a digit does.
    void showEditor(UITag *editorTag);
    bool isEditorShown() const { return mbEditorShown; }
    bool isJumpBoxReady() const { return mbJumpBoxReady; }

    bool mbEditorShown = false;
    bool mbJumpBoxReady = false;
    UITag *mpEditorTag = nullptr;  // not owned
    UITag *mpSubformTag = nullptr; // not owned
    UITag *mpListTag = nullptr;    // not owned
    qint32 mEditorRow = -1;
    qint32 mSubformRow = -1;
    qint32 mListRow = -1;

private:
    // The form's tag (the model's), or null.
    UITag *formTag() const;
    // Step 2 of the keys: false while the form has no complete jump box.
    bool findJumpBox();
    void openEditor(TIRN::MMS::Event *event);
};

class FormWidget : public SVGWidget
{
public:
    explicit FormWidget(const char *fileName);
    ~FormWidget() override;

    SVGWidgetImpl *makeImpl() const override;

    void setFocusable(int row, unsigned char focusable);
    // As the list's: exactly "true" on, any other non-empty text off.
    void setEnableShortcuts(const QString &text);
    // The implementation owns the translator from then on.
    void setKeyTranslator(KeyTranslator *translator);
    void setWrapStyle(bool wrap, bool infinite);
    void hideEditor();

    // The implementation, or null when another kind is installed.
    FormWidgetImpl *formImpl() const { return dynamic_cast<FormWidgetImpl *>(mImpl); }
};
