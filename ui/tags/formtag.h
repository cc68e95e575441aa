#pragma once
// The visible tag of the element "form": a focusable column of fields whose items
// are all its visible children except menu entries, each shown by the child's own
// widget inside the form's skin (a "foreignObject" per row, named "formitem.N" for
// item N). The form's widget (FormWidget) moves the focus between the rows; its
// model (FormDM) hands the children and their widgets over.
//
// Items that never take the focus (labels) are marked "focusable" "false" in the
// skin when the form is prepared or reloaded.
//
// A list of the form can serve as the form's jump box: the list widget stores the
// name of its "jumpbox" node and its own id here (setJumpBoxParameters) at the first
// digit, and the form widget reads them back (isFormJumpBox).
//
// GUI thread only.
#include "ui/tags/listtagbase.h"

class FormWidget;

class FormTag : public ListTagBase
{
public:
    FormTag();
    ~FormTag() override;

    // The maker of "form": a new tag, owned by the caller.
    static Tag *createTag();

    // The items, the widget, then the focusable pass.
    void prepareToRunLocal() override;
    // The widget rebuilt on the current skin, then the focusable pass.
    void reloadTag() override;
    // A FormWidget on the skin file.
    SVGWidget *makeWidget(const char *file) override;
    // Auto focus and focus duration, then the form's own translator (none when its
    // style names no navigation keys), shortcuts and wrap.
    void initializeWidget() override;
    // A FormDM over the items, nothing focused.
    SVGDataModel *createModel() override;

    void setJumpBoxParameters(const QString &nodeName, const QString &listId);
    // True once the parameters were set, which are then copied out; false leaves
    // the two strings as they were.
    bool isFormJumpBox(QString &nodeName, QString &listId) const;
    // The focusable pass: every item that is not focusable gets "focusable" "false"
    // on its row.
    void updateFocus();

private:
    FormWidget *formWidget() const;

    // The jump box: none at the start; its two parameters are the editor's node
    // name and the list's id.
    bool mHasJumpBox = false;
    QString mJumpBoxNodeName;
    QString mJumpBoxListId;
};
