#pragma once
// The text-editing requests the phone's input method sends to an input field. The
// editor's field and the date picker's field (ZInputField subclasses) override them;
// the input method reaches them through this interface, ZInputField's second base.
//
// Positions are QPoints: x the character index in the text, y the line. Rectangles
// are given by two corners, both included.
#include <QPoint>
#include <QRect>
#include <QString>

class ZTextEditInterface
{
public:
    virtual ~ZTextEditInterface();

    // With the position (-1, -1) the whole text; otherwise, with `after` false, the
    // text before the position, with `after` true the text from the position on.
    virtual QString getText(const QPoint &position, bool after) = 0;
    virtual QPoint getCursorPos() = 0;
    virtual void setText(const QString &text) = 0;
    // Moves the cursor and answers where it went.
    virtual QPoint setCursorPos(const QPoint &position, int reason, bool notify) = 0;
    virtual void setCursorFlag(int flag) = 0;
    virtual void setCursorDirection(int direction) = 0;

    // The range shown in reverse video (a proposed completion) and the underlined
    // range (the word being composed); `redraw` asks for the change to be shown.
    virtual void setReverse(const QPoint &start, int length, bool redraw) = 0;
    virtual void clearReverse(bool redraw) = 0;
    virtual void setUnderline(const QPoint &start, int length, bool visible, bool redraw) = 0;
    virtual void clearUnderline(bool redraw) = 0;

    // Removes `length` characters from the position on (a negative length: before it).
    virtual void deleteString(const QPoint &position, int length, bool notify) = 0;
    // Inserts at the position; the cursor ends after the text.
    virtual void insertString(const QPoint &position, const QString &text, bool notify) = 0;
    // Inserts with marks: reverse video and underline relative to the position, and
    // the cursor at x + cursorOffset afterwards.
    virtual void insertString(const QPoint &position, const QString &text, int reverseOffset, int reverseLength,
                              int underlineOffset, int underlineLength, bool notify, int cursorOffset) = 0;
    virtual QString format(const QString &text) = 0;

    // Where the field, a character and the underline lie on the screen.
    virtual QRect getFieldBounds() = 0;
    virtual QRect getCharBounds(const QPoint &position) = 0;
    virtual QRect getUnderlineBounds(const QPoint &position) = 0;

    // The longest text the field takes (-1: no limit), whether it checks what is
    // inserted, whether `text` may be inserted, and the kind of editing (0 plain
    // entry, 1 a text editor).
    virtual int maxLength() = 0;
    virtual bool hasValidator() = 0;
    virtual bool canInsertString(const QString &text) = 0;
    virtual int editType() = 0;
};
