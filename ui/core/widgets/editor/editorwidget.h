#pragma once
// The handle of a text editor: an SVGWidget on the editor's skin whose
// implementation (EditorWidgetImpl) keeps the text, the cursor and the edit state.
// The tag that owns the handle talks to the editor only through these forwarders.
//
//   auto *editor = new EditorWidget("editor.svg");
//   editor->setMode(EditorWidget::MODE_PASSWORD);
//   editor->setText("abc");           // getDisplayText() == "***"
//
// GUI thread only.
#include "ui/core/widgets/svgwidget.h"

#include <QChar>
#include <QString>
#include <QStringList>

class EditorKbInputField;
class EditorWidgetImpl;
class Node;

class EditorWidget : public SVGWidget
{
public:
    // Edit modes, in the order of the editor tag's "type" names.
    // Stored as given: a value past the table (from a newer markup) keeps the
    // field's type as it was.
    enum Modes : int {
        MODE_TEXT = 0,
        MODE_NAME = 1,
        MODE_URL = 2,
        MODE_PHONE = 3,
        MODE_EMAIL = 4,
        MODE_NUMERIC = 5,
        MODE_ZIP = 6,
        MODE_PASSWORD = 7,
    };
    enum CursorPositions { CURSOR_START = 0, CURSOR_END = 1 };

    explicit EditorWidget(const char *fileName);
    ~EditorWidget() override;

    SVGWidgetImpl *makeImpl() const override;

    QString getDisplayText();
    QString getText();
    void setText(const QString &text);
    void setMode(Modes mode);
    bool isModalEditing();
    void setModalEditing(bool on);
    void setReadOnly(bool on);
    void setEnabled(bool on);
    void setMaxLines(int lines);
    void setMaxLength(int length);
    void resetCursorPosition(CursorPositions position);
    void setMaskCharacter(QChar mask);
    void getInputMethodList(QStringList &names, QStringList &ids, unsigned int &index, bool flag);
    Node *getInputMethodCallbackNode();
    Node *getPredictiveSettingsCallbackNode();
    Node *getViewAlternateWordsCallbackNode();
    EditorKbInputField *getInputField();
    void setJumpBox();

    // The implementation in mImpl (null only while a re-skin replaces it).
    EditorWidgetImpl *editorImpl() const;
};
