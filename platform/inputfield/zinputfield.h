#pragma once
// The platform's input field, on plain Qt objects. An editor (and the date picker)
// makes one on the root canvas while the user types into it; the phone's input
// method then edits the text through the field's text-editing hooks
// (ZTextEditInterface), which the editor's field overrides to edit the editor.
//
// What the callers rely on:
//   - construction on a parent widget, the root canvas; the field is not a child
//     object of it: whoever makes the field deletes it;
//   - enableFilter: while on, the field's input method listens to the keys that reach
//     the parent (see below); setType: the kind of field (0 regular, 1 name, 2 e-mail,
//     3 URL, 4 phone number, 6 numeric, 7 postcode, 8 password), kept for the input
//     method;
//   - the hooks, virtual, with the defaults below;
//   - getFieldBounds of an editor's field asks canvasFieldBounds: the rectangle of the
//     field's parent widget in its own coordinates (the canvas-side query).
//
// The input method here is a minimal direct one. While the filter is on, a key event
// that reaches the parent widget and types text (printable characters, or, when the
// event carries no text as synthetic presses do, the key codes of "0" to "9", "#"
// and "*") is first shown to the field's eventFilter; unless that eats it, a press
// inserts its text once through insertString(getCursorPos(), text, true) and the
// release is eaten without inserting. Every other key passes on to the parent: the
// editor's own key handling takes arrows, select, clear and the rest.
//
// When an input field closes, the editor sends the canvas a plain QEvent of type
// kInputFieldClosedEvent (101). Nothing is expected in return; in Qt 5 the number is
// QEvent::IconTextChange, which a QWidget takes without effect.
//
// The defaults of the hooks keep a text of the field's own, so that a bare field can
// be typed into: getText and deleteString as the editor's field answers them, a
// cursor clamped to the text, insertion up to maxLength (setMaxLength, -1 = no
// limit), no marks, no validator, edit type 0, and empty character and underline
// rectangles.
//
// GUI thread only.
#include "ztexteditinterface.h"

#include <QEvent>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QWidget>

class ZDirectInputMethod;

constexpr QEvent::Type kInputFieldClosedEvent = static_cast<QEvent::Type>(101);

class ZInputField : public QObject, public ZTextEditInterface
{
    Q_OBJECT

public:
    explicit ZInputField(QWidget *parent);
    ~ZInputField() override;

    QWidget *parentWidget() const { return mParent.data(); }

    void enableFilter(bool on);
    bool isFilterEnabled() const { return mFilterEnabled; }
    void setType(int type) { mType = type; }
    int type() const { return mType; }
    void setMaxLength(int length) { mMaxLength = length; }

    // The parent widget's rectangle in its own coordinates; empty without a parent.
    QRect canvasFieldBounds() const;
    // Sends the widget the field-closed event (kInputFieldClosedEvent); nothing for
    // a null widget.
    static void sendFieldClosed(QWidget *widget);

    QString getText(const QPoint &position, bool after) override;
    QPoint getCursorPos() override;
    void setText(const QString &text) override;
    QPoint setCursorPos(const QPoint &position, int reason, bool notify) override;
    void setCursorFlag(int flag) override;
    void setCursorDirection(int direction) override;
    void setReverse(const QPoint &start, int length, bool redraw) override;
    void clearReverse(bool redraw) override;
    void setUnderline(const QPoint &start, int length, bool visible, bool redraw) override;
    void clearUnderline(bool redraw) override;
    void deleteString(const QPoint &position, int length, bool notify) override;
    void insertString(const QPoint &position, const QString &text, bool notify) override;
    void insertString(const QPoint &position, const QString &text, int reverseOffset, int reverseLength,
                      int underlineOffset, int underlineLength, bool notify, int cursorOffset) override;
    QString format(const QString &text) override;
    QRect getFieldBounds() override;
    QRect getCharBounds(const QPoint &position) override;
    QRect getUnderlineBounds(const QPoint &position) override;
    int maxLength() override;
    bool hasValidator() override;
    bool canInsertString(const QString &text) override;
    int editType() override;

    // The part of `text` before (after = false) or from (after = true) `position`, as
    // getText answers it: (-1, -1) is the whole text.
    static QString textAround(const QString &text, const QPoint &position, bool after);
    // The range deleteString removes: `length` characters from x on, or before x for
    // a negative length, clipped to the text. Answers (start, count).
    static QPair<int, int> deletedRange(int textLength, int x, int length);

private:
    QPointer<QWidget> mParent;
    ZDirectInputMethod *mInputMethod;
    bool mFilterEnabled = false;
    int mType = 0;
    int mMaxLength = -1;
    QString mText;
    int mCursor = 0;
};
