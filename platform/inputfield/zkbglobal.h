#pragma once
// The input framework's notification events that an input field sends to its parent
// widget: the text was modified (type 1235, with the cursor after the change) and the
// cursor moved (type 1236). Each carries two integers, the cursor's position in the
// text and its line.
//
//   ZKbGlobal::ZKbModifiedEvent modified(3, 0);
//   QCoreApplication::sendEvent(canvas, &modified);
//   QCoreApplication::postEvent(canvas, new ZKbGlobal::ZKbCursorMoveEvent(4, 0));
#include <QEvent>

class ZKbGlobal
{
public:
    static constexpr QEvent::Type ModifiedEventType = static_cast<QEvent::Type>(1235);
    static constexpr QEvent::Type CursorMoveEventType = static_cast<QEvent::Type>(1236);

    // An event of one of the types above carrying the cursor.
    class CursorEvent : public QEvent
    {
    public:
        CursorEvent(QEvent::Type type, int position, int line);
        ~CursorEvent() override;
        int position() const { return mPosition; }
        int line() const { return mLine; }

    private:
        int mPosition;
        int mLine;
    };

    class ZKbModifiedEvent : public CursorEvent
    {
    public:
        ZKbModifiedEvent(int position, int line) : CursorEvent(ModifiedEventType, position, line) {}
    };

    class ZKbCursorMoveEvent : public CursorEvent
    {
    public:
        ZKbCursorMoveEvent(int position, int line) : CursorEvent(CursorMoveEventType, position, line) {}
    };
};
