#include "zkbglobal.h"

ZKbGlobal::CursorEvent::CursorEvent(QEvent::Type type, int position, int line)
    : QEvent(type), mPosition(position), mLine(line)
{
}

ZKbGlobal::CursorEvent::~CursorEvent() = default;
