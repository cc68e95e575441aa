#pragma once
// A Qt event that carries one untyped data pointer (the name CustomEvent
// belongs to the script node of host custom events): the form in which
// status-bar updates (1201) and deferred handler runs (1202) travel to "zPlayer"
// and on to the main widget. The event does not own the data; each event type
// says who frees it.
#include <QEvent>

// The custom event types that the document model posts.
constexpr int HandlerEventType = 0x4b2; // 1202: run a Handler later, in the GUI thread

class DataEvent : public QEvent
{
public:
    DataEvent(int type, void *data) : QEvent(QEvent::Type(type)), mData(data) {}

    void *data() const { return mData; }

private:
    void *mData;
};
