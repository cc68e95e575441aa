// Serves one channel's socket to other processes: accepts connections, reads
// frames (qcopframe.h) and hands each message to the channel objects of this
// process through QCopRegistry::post. Malformed frames are logged and their
// connection dropped; a connection holds at most one frame's bytes, there are
// at most MaxConnections at a time (when all are taken, the connection quiet
// longest that holds no part of a frame is closed for a new one; only when
// every one is amid a frame is the new one refused), and a connection idle for
// idleTimeoutMs() (IdleTimeoutMs unless set otherwise) is closed. Every frame
// taken is answered with QCopFrame::Taken. A sender that stops or ends
// amid a frame loses that frame, with a log line; the channel goes on.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QHash>
#include <QSet>
#include <QString>

class QLocalSocket;

class QCopListener : public QObject
{
public:
    static constexpr int MaxConnections = 64;
    static constexpr int IdleTimeoutMs = 10000;
    // The idle time-out of the connections accepted from now on.
    static int idleTimeoutMs();
    static void setIdleTimeoutMs(int msec);

    // Starts listening at once; isListening tells whether that worked.
    explicit QCopListener(const QString &channel);
    // Stops listening and removes the socket.
    ~QCopListener() override;

    bool isListening() const { return !mSocketPath.isEmpty(); }

private:
    bool listen();
    void acceptConnections();
    void readFrames(QLocalSocket *connection);
    void drop(QLocalSocket *connection);
    void dropIdlest();
    void answerTaken(QLocalSocket *connection);

    QString mChannel;
    QString mSocketPath; // empty while not listening
    QLocalServer mServer;
    QSet<QLocalSocket *> mConnections;
    QHash<QLocalSocket *, quint64> mLastActive; // when each was last accepted or heard from
    quint64 mActivity = 0;
};
