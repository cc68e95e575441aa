#pragma once
// The Qt face of one handler: an object whose slot runs the handler, so that widgets
// and timers can trigger it through signals. Made when the handler is prepared,
// deleted when it is disposed or destroyed; a deferred run of the handler checks that
// it still exists before running (see HandlerEvent).
#include <QObject>

class Handler;

class ZHandler : public QObject
{
    Q_OBJECT

public:
    explicit ZHandler(Handler *handler) : mHandler(handler) {}

    Handler *getHandler() const { return mHandler; }

public slots:
    // Runs the handler (Handler::execute); without one, nothing.
    void slotExecute();

private:
    Handler *mHandler; // not owned: the handler owns this object
};
