// QCop channels: named message channels between the processes of a user. A
// QCopChannel object listens on its channel for as long as it lives; send
// delivers a message and its data to every listener of the channel, in this
// process and in others.
//
// Delivery is asynchronous: a listener's `received` is emitted from its
// thread's event loop, never inside `send`, for listeners in the sending
// process too. Messages of one sender to one listener arrive in order.
//
// Between processes the messages travel over local sockets: every process
// that listens on a channel serves one socket for it under the directory
// described in qcopdirectory.h, which the environment variable VESK_QCOP_DIR
// moves (by default $XDG_RUNTIME_DIR/vesk-qcop, or /tmp/vesk-qcop-<uid>).
// The frames are described in qcopframe.h. Listening and sending to other
// processes need an application object (QCoreApplication or a subclass);
// without one a channel is heard in its own process only. Channels, send and
// isRegistered belong to the GUI thread.
//
// A send to another process connects to its socket, writes the frame and waits
// for the listener's answer (waiting at most a few seconds for a listener that
// does not read or answer). A socket that refuses the connection belongs to a
// process that is gone: send and isRegistered remove it.
//
// Logs go to the category "vesk.qcop".
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QCopRegistry;

class QCopChannel : public QObject
{
    Q_OBJECT

public:
    explicit QCopChannel(const QString &channel, QObject *parent = nullptr);
    ~QCopChannel() override;

    QString channel() const { return mChannel; }

    // Whether any process, this one included, listens on the channel.
    static bool isRegistered(const QString &channel);

    // Sends msg (as UTF-8) with data to every listener of the channel. Answers
    // true when at least one listener has it: a listener of this process, or one
    // of another process that answered that it took it or has not answered yet
    // (its event loop is busy, and the message waits for it on its connection).
    // A listener that refuses the message or drops it does not count, so that a
    // refused message is never reported as delivered. An empty channel name, or a
    // message and data too large for one frame, are refused with a log line.
    static bool send(const QString &channel, const QString &msg, const QByteArray &data = QByteArray());
    // As send, but counts another process's listener only when it answered that it
    // took the message: one that has not answered within a few seconds does not
    // count either. For a tool whose exit status tells whether the message was taken.
    static bool sendTaken(const QString &channel, const QString &msg, const QByteArray &data = QByteArray());

signals:
    void received(const QByteArray &msg, const QByteArray &data);

private:
    friend class QCopRegistry;
    void deliver(const QByteArray &msg, const QByteArray &data) { emit received(msg, data); }

    static bool send(const QString &channel, const QString &msg, const QByteArray &data, bool onlyTaken);

    QString mChannel;
};
