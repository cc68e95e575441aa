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

// Whether the listener answered that it took the frame.
bool taken(QLocalSocket &socket, const QString &path)
{
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(WriteTimeoutMs)) {
            qCWarning(lcQCop, "\"%s\" did not take the message: %s", qPrintable(path),
                      qPrintable(socket.errorString()));
            return false;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == QCopFrame::Taken;
}

bool writeFrame(QLocalSocket &socket, const QString &path, const QByteArray &frame, bool waitTaken)
{
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(WriteTimeoutMs)) {
            qCWarning(lcQCop, "cannot write to \"%s\": %s", qPrintable(path), qPrintable(socket.errorString()));
            socket.abort();
            return false;
        }
    }
    const bool answered = !waitTaken || taken(socket, path);
    socket.disconnectFromServer();
    return answered;
}

} // namespace

int deliver(const QString &channel, const QByteArray &frame, bool taken)
{
    int delivered = 0;
    for (const QString &path : peerSockets(channel)) {
        QLocalSocket socket;
        if (connectOrClean(socket, path) && writeFrame(socket, path, frame, taken))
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
