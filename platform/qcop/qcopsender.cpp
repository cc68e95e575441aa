#include "qcopsender.h"

#include "qcopdirectory.h"
#include "qcopframe.h"
#include "qcoplog.h"
#include "qcopregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>


namespace QCopSender {

namespace {

// The sockets of the other processes on the channel.
QStringList peerSockets(const QString &channel)
{
    const QDir dir(QCopDirectory::channelDir(channel));
    const QString own = QString::number(QCoreApplication::applicationPid());
    const bool skipOwn = QCopRegistry::instance().servesSocket(channel);
    QStringList paths;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (QCopDirectory::isSocketName(name) && !(skipOwn && name == own))
            paths.append(dir.filePath(name));
    }
    return paths;
}

bool connectOrClean(QLocalSocket &socket, const QString &path)
{
    socket.connectToServer(path);
    if (socket.waitForConnected(ConnectTimeoutMs))
        return true;
    const QLocalSocket::LocalSocketError error = socket.error();
    if (error == QLocalSocket::ConnectionRefusedError || error == QLocalSocket::ServerNotFoundError) {
        if (QFile::remove(path))
            qCInfo(lcQCop, "removed \"%s\": its process is gone", qPrintable(path));
    } else {
        qCWarning(lcQCop, "cannot reach \"%s\": %s", qPrintable(path), qPrintable(socket.errorString()));
    }
    return false;
}

// What a listener answered to a frame written to it.
enum class Answer {
    Taken,   // it took the frame
    Refused, // it closed the connection without taking it (refused, or dropped it)
    None,    // nothing yet: its event loop is busy, and the frame waits on the connection
};

Answer answerOf(QLocalSocket &socket)
{
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(WriteTimeoutMs))
            return socket.state() == QLocalSocket::ConnectedState ? Answer::None : Answer::Refused;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == QCopFrame::Taken ? Answer::Taken : Answer::Refused;
}

// Whether the listener counts as having the frame: it answered that it took it, or,
// unless only a taken frame counts, it has not answered yet and holds the frame.
bool writeFrame(QLocalSocket &socket, const QString &path, const QByteArray &frame, bool onlyTaken)
{
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(WriteTimeoutMs)) {
            qCWarning(lcQCop, "cannot write to \"%s\": %s", qPrintable(path), qPrintable(socket.errorString()));
            socket.abort();
            return false;
        }
    }
    const Answer answer = answerOf(socket);
    socket.disconnectFromServer();
    switch (answer) {
    case Answer::Taken:
        return true;
    case Answer::Refused:
        qCWarning(lcQCop, "\"%s\" did not take the message: it closed the connection", qPrintable(path));
        return false;
    case Answer::None:
        break;
    }
    if (onlyTaken) {
        qCWarning(lcQCop, "\"%s\" did not take the message: no answer within %d ms", qPrintable(path),
                  WriteTimeoutMs);
        return false;
    }
    qCInfo(lcQCop, "\"%s\" has not answered within %d ms; it holds the message", qPrintable(path), WriteTimeoutMs);
    return true;
}

} // namespace

int deliver(const QString &channel, const QByteArray &frame, bool onlyTaken)
{
    int delivered = 0;
    for (const QString &path : peerSockets(channel)) {
        QLocalSocket socket;
        if (connectOrClean(socket, path) && writeFrame(socket, path, frame, onlyTaken))
            ++delivered;
    }
    return delivered;
}

bool anyListener(const QString &channel)
{
    for (const QString &path : peerSockets(channel)) {
        QLocalSocket socket;
        if (connectOrClean(socket, path)) {
            socket.abort();
            return true;
        }
    }
    return false;
}

} // namespace QCopSender
