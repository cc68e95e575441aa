#include "ui/tags/formtag.h"

#include "ui/tags/models/formdm.h"

#include "ui/core/widgets/formwidget.h"

FormTag::FormTag() = default;

FormTag::~FormTag() = default;

Tag *FormTag::createTag()
{
    FormTag *form = new FormTag;
    form->mFlags |= kFlagContainer;
    return form;
}

FormWidget *FormTag::formWidget() const
{
    return dynamic_cast<FormWidget *>(mWidget);
}

void FormTag::prepareToRunLocal()
{
    buildChildList();
    getWidget();
    updateFocus();
}

void FormTag::reloadTag()
{
    // Mend: an open jump-box editor is closed first. The rebuilt widget starts with
    // its editor closed, and the editor would stay shown with nothing to close it.
    if (FormWidget *form = formWidget())
        form->hideEditor();
    UITag::reloadTag();
    updateFocus();
}

SVGWidget *FormTag::makeWidget(const char *file)
{
    return new FormWidget(file);
}

void FormTag::initializeWidget()
{
    UITag::initializeWidget();
    FormWidget *form = formWidget();
    if (!form)
        return;
    QString shortcuts;
    bool wrap = false;
    bool infinite = false;
    readUIControls(shortcuts, wrap, infinite);
    form->setKeyTranslator(createKeyTranslator());
    form->setEnableShortcuts(shortcuts);
    form->setWrapStyle(wrap, infinite);
}

SVGDataModel *FormTag::createModel()
{
    return new FormDM(this);
}

void FormTag::setJumpBoxParameters(const QString &nodeName, const QString &listId)
{
    mHasJumpBox = true;
    mJumpBoxNodeName = nodeName;
    mJumpBoxListId = listId;
}

bool FormTag::isFormJumpBox(QString &nodeName, QString &listId) const
{
    if (mHasJumpBox) {
        nodeName = mJumpBoxNodeName;
        listId = mJumpBoxListId;
    }
    return mHasJumpBox;
}

void FormTag::updateFocus()
{
    FormWidget *form = formWidget();
    if (!form)
        return;
    // Mend: rows are numbered by item (the form widget's numbering, menus and
    // non-visual children left out). Counting every child marked the wrong row as
    // soon as a handler or a menu came before a label.
    for (int row = 0; row < mChildList.size(); ++row) {
        if (!mChildList.at(row)->isFocusable())
            form->setFocusable(row, false);
    }
}
