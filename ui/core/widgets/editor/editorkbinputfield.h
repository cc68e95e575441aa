#pragma once
// The platform input field behind an editor in modal editing. The editor makes it
// on the root canvas when it enters modal editing and deletes it when it leaves;
// the phone's input method edits through the field's text-editing hooks, which
// the field applies to its editor, so that the editor's text, cursor and marks are
// always those the skin shows.
//
// The marks (EditorTextState): a reverse-video range (a proposed completion, shown
// after the cursor) and an underline (the word being composed, before the cursor).
// Ranges handed in are clamped to the editor's text.
//
// Notifications: the canvas's signals "textChanged()" and "cursorChanged(int,int)"
// are connected by name; the first sends the canvas ZKbModifiedEvent (1235) at once,
// the second posts ZKbCursorMoveEvent (1236).
//
// GUI thread only.
#include "zinputfield.h"

#include <QPoint>
#include <QUuid>

class EditorWidgetImpl;

struct EditorTextState
{
    virtual ~EditorTextState() = default;
    virtual void clear();

    bool reverseOn = false;
    int reverseStart = 0;
    int reverseEnd = 0;
    bool underlineOn = false;
    QPoint underlineStart;
    int underlineLength = 0;
};

class EditorKbInputField : public ZInputField
{
    Q_OBJECT

public:
    // Field types of the platform by edit mode, and the canvas's name in each.
    static int fieldTypeOfMode(int mode);
    static const char *canvasNameOfMode(int mode);
    // The input modes offered to a jump box of "type" "name", the first the default.
    static QList<QUuid> nameInputModes();

    EditorKbInputField(QWidget *parent, EditorWidgetImpl *editor);
    ~EditorKbInputField() override;

    const EditorTextState &textState() const { return mState; }
    EditorTextState &textState() { return mState; }

    QString getText(const QPoint &position, bool after) override;
    QPoint getCursorPos() override;
    void setText(const QString &text) override;
    QPoint setCursorPos(const QPoint &position, int reason, bool notify) override;
    void setCursorFlag(int) override {}
    void setCursorDirection(int) override {}
    void setReverse(const QPoint &start, int length, bool redraw) override;
    void clearReverse(bool redraw) override;
    void setUnderline(const QPoint &start, int length, bool visible, bool redraw) override;
    void clearUnderline(bool redraw) override;
    void deleteString(const QPoint &position, int length, bool notify) override;
    void insertString(const QPoint &position, const QString &text, bool notify) override;
    void insertString(const QPoint &position, const QString &text, int reverseOffset, int reverseLength,
                      int underlineOffset, int underlineLength, bool notify, int cursorOffset) override;
    QString format(const QString &text) override { return text; }
    QRect getFieldBounds() override;
    QRect getCharBounds(const QPoint &position) override;
    QRect getUnderlineBounds(const QPoint &position) override;
    int maxLength() override;
    bool hasValidator() override;
    bool canInsertString(const QString &text) override;
    int editType() override { return 1; }

    // Key presses and releases reach the editor's jump-box time-out; the release of
    // '#' refreshes the input-status indicator. Filters nothing itself.
    bool eventFilter(QObject *watched, QEvent *event) override;

public Q_SLOTS:
    void slotTextChanged();
    void slotCursorChanged(int position, int line);

private:
    int textLength() const;
    int clampToText(int position) const;

    EditorTextState mState;
    QWidget *mParentWidget;
    EditorWidgetImpl *mEditor; // not owned: the editor owns the field
};
