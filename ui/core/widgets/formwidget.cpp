#include "ui/core/widgets/formwidget.h"

#include "ui/core/widgets/editor/editorwidget.h"
#include "ui/core/widgets/svgdatamodel.h"
#include "ui/tags/models/tagdm.h"
#include "ui/tags/uitag.h"

void FormWidgetImpl::showEditor(UITag *editorTag)
{
    mpEditorTag = editorTag;
    mbEditorShown = editorTag != nullptr;
}

void FormWidgetImpl::hideEditor()
{
    if (!mbEditorShown)
        return;
    if (mpEditorTag) {
        mpEditorTag->setAttribute(QStringLiteral("visible"), "false");
        if (auto *editor = dynamic_cast<EditorWidget *>(mpEditorTag->existingWidget())) {
            editor->setText(QString());
            editor->setModalEditing(false);
        }
    }
    if (auto *model = dynamic_cast<TagDM *>(mModel); model && model->tag())
        model->tag()->refresh();
    mbEditorShown = false;
}

FormWidget::FormWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "FormWidget";
    mImpl = new FormWidgetImpl;
}

FormWidget::~FormWidget() = default;

SVGWidgetImpl *FormWidget::makeImpl() const
{
    return new FormWidgetImpl;
}

void FormWidget::hideEditor()
{
    if (mImpl)
        formImpl()->hideEditor();
}
