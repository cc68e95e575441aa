#pragma once
// The deferred run of a handler: custom event 0x4b2 (HandlerEventType), posted to
// "zPlayer", which hands it on to the main widget, which runs the handler in the
// GUI thread after the current event has finished.
//
// The event carries the Handler as its data (it does not own it). A view may be
// disposed and deleted between posting and delivery, so the event also watches the
// handler's Qt face (made when the handler is prepared, deleted when it is disposed
// or destroyed): liveHandler() answers null once that is gone, and a receiver runs
// only a live handler. Copies (for re-posting) keep the watch.
#include "player/handlers/dataevent.h"
#include "player/handlers/zhandler.h"

#include <QPointer>

class Handler;

class HandlerEvent : public DataEvent
{
public:
    explicit HandlerEvent(Handler *handler);

    Handler *handler() const { return static_cast<Handler *>(data()); }
    // The handler when it still exists and is not disposed; null otherwise.
    Handler *liveHandler() const { return mFace ? handler() : nullptr; }

    // Runs the handler when it is still live; answers whether it ran.
    bool run() const;

private:
    QPointer<ZHandler> mFace;
};
