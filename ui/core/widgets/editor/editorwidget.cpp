#include "ui/core/widgets/editor/editorwidget.h"

#include "ui/core/widgets/editor/editorwidgetimpl.h"

EditorWidget::EditorWidget(const char *fileName) : SVGWidget(fileName)
{
    mClassName = "EditorWidget";
    mImpl = new EditorWidgetImpl;
}

EditorWidget::~EditorWidget() = default;

SVGWidgetImpl *EditorWidget::makeImpl() const
{
    return new EditorWidgetImpl;
}

EditorWidgetImpl *EditorWidget::editorImpl() const
{
    return static_cast<EditorWidgetImpl *>(mImpl);
}

QString EditorWidget::getDisplayText()
{
    return mImpl ? editorImpl()->getDisplayText() : QString();
}

QString EditorWidget::getText()
{
    return mImpl ? editorImpl()->getText() : QString();
}

void EditorWidget::setText(const QString &text)
{
    if (mImpl)
        editorImpl()->setText(text);
}

void EditorWidget::setMode(Modes mode)
{
    if (mImpl)
        editorImpl()->setMode(mode);
}

bool EditorWidget::isModalEditing()
{
    return mImpl && editorImpl()->isModalEditing();
}

void EditorWidget::setModalEditing(bool on)
{
    if (mImpl)
        editorImpl()->setModalEditing(on);
}

void EditorWidget::setReadOnly(bool on)
{
    if (mImpl)
        editorImpl()->setReadOnly(on);
}

void EditorWidget::setEnabled(bool on)
{
    if (mImpl)
        editorImpl()->setEnabled(on);
}

void EditorWidget::setMaxLines(int lines)
{
    if (mImpl)
        editorImpl()->setMaxLines(lines);
}

void EditorWidget::setMaxLength(int length)
{
    if (mImpl)
        editorImpl()->setMaxLength(length);
}

void EditorWidget::resetCursorPosition(CursorPositions position)
{
    if (mImpl)
        editorImpl()->resetCursorPosition(position);
}

void EditorWidget::setMaskCharacter(QChar mask)
{
    if (mImpl)
        editorImpl()->mMaskChar = mask;
}

void EditorWidget::getInputMethodList(QStringList &names, QStringList &ids, unsigned int &index, bool flag)
{
    if (mImpl)
        editorImpl()->getInputMethodList(names, ids, index, flag);
}

Node *EditorWidget::getInputMethodCallbackNode()
{
    return mImpl ? editorImpl()->getInputMethodCallbackNode() : nullptr;
}

Node *EditorWidget::getPredictiveSettingsCallbackNode()
{
    return mImpl ? editorImpl()->getPredictionSettingsCallbackNode() : nullptr;
}

Node *EditorWidget::getViewAlternateWordsCallbackNode()
{
    return mImpl ? editorImpl()->getViewAlternateWordsCallbackNode() : nullptr;
}

EditorKbInputField *EditorWidget::getInputField()
{
    return mImpl ? editorImpl()->inputField() : nullptr;
}

void EditorWidget::setJumpBox()
{
    if (mImpl)
        editorImpl()->setJumpBox();
}
