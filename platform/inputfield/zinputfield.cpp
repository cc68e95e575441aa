#include "zinputfield.h"

#include "zdirectinputmethod.h"

#include <QCoreApplication>
#include <QPair>

#include <algorithm>

ZTextEditInterface::~ZTextEditInterface() = default;

ZInputField::ZInputField(QWidget *parent) : mParent(parent), mInputMethod(new ZDirectInputMethod(this))
{
}

ZInputField::~ZInputField()
{
    enableFilter(false);
}

void ZInputField::enableFilter(bool on)
{
    if (on == mFilterEnabled)
        return;
    mFilterEnabled = on;
    if (!mParent)
        return;
    if (on)
        mParent->installEventFilter(mInputMethod);
    else
        mParent->removeEventFilter(mInputMethod);
}

void ZInputField::sendFieldClosed(QWidget *widget)
{
    if (!widget)
        return;
    QEvent closed(kInputFieldClosedEvent);
    QCoreApplication::sendEvent(widget, &closed);
}

QRect ZInputField::canvasFieldBounds() const
{
    return mParent ? mParent->rect() : QRect();
}

QString ZInputField::textAround(const QString &text, const QPoint &position, bool after)
{
    if (position == QPoint(-1, -1))
        return text;
    const int x = position.x();
    if (after)
        return x < 0 ? text : text.mid(x);
    return x <= 0 ? QString() : text.left(x);
}

QPair<int, int> ZInputField::deletedRange(int textLength, int x, int length)
{
    // Both ends are clipped to the text, so a range reaching outside it removes
    // only what lies inside.
    const int first = length < 0 ? x + length : x;
    const int last = length < 0 ? x : x + length;
    const int start = std::clamp(first, 0, textLength);
    const int end = std::clamp(last, 0, textLength);
    return qMakePair(start, std::max(0, end - start));
}

QString ZInputField::getText(const QPoint &position, bool after)
{
    return textAround(mText, position, after);
}

QPoint ZInputField::getCursorPos()
{
    return QPoint(mCursor, 0);
}

void ZInputField::setText(const QString &text)
{
    mText = text;
    mCursor = std::min(mCursor, int(mText.size()));
}

QPoint ZInputField::setCursorPos(const QPoint &position, int, bool)
{
    mCursor = std::clamp(position.x(), 0, int(mText.size()));
    return getCursorPos();
}

void ZInputField::setCursorFlag(int)
{
}

void ZInputField::setCursorDirection(int)
{
}

void ZInputField::setReverse(const QPoint &, int, bool)
{
}

void ZInputField::clearReverse(bool)
{
}

void ZInputField::setUnderline(const QPoint &, int, bool, bool)
{
}

void ZInputField::clearUnderline(bool)
{
}

void ZInputField::deleteString(const QPoint &position, int length, bool)
{
    const QPair<int, int> range = deletedRange(mText.size(), position.x(), length);
    mText.remove(range.first, range.second);
    mCursor = range.first;
}

void ZInputField::insertString(const QPoint &position, const QString &text, bool)
{
    setCursorPos(position, 0, false);
    if (!canInsertString(text))
        return;
    mText.insert(mCursor, text);
    mCursor += text.size();
}

void ZInputField::insertString(const QPoint &position, const QString &text, int, int, int, int, bool notify,
                               int cursorOffset)
{
    insertString(position, text, notify);
    setCursorPos(QPoint(position.x() + cursorOffset, position.y()), 0, false);
}

QString ZInputField::format(const QString &text)
{
    return text;
}

QRect ZInputField::getFieldBounds()
{
    return canvasFieldBounds();
}

QRect ZInputField::getCharBounds(const QPoint &)
{
    return QRect();
}

QRect ZInputField::getUnderlineBounds(const QPoint &)
{
    return QRect();
}

int ZInputField::maxLength()
{
    return mMaxLength;
}

bool ZInputField::hasValidator()
{
    return false;
}

bool ZInputField::canInsertString(const QString &text)
{
    return mMaxLength < 0 || mText.size() + text.size() <= mMaxLength;
}

int ZInputField::editType()
{
    return 0;
}
