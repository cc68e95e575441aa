#include "qcoplistener.h"

#include "qcopdirectory.h"
#include "qcopframe.h"
#include "qcoplog.h"
#include "qcopregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>

namespace {

int gIdleTimeoutMs = QCopListener::IdleTimeoutMs;

// Whether part of a frame waits on the connection: read already, or still with the system.
bool holdsBytes(QLocalSocket *connection)
{
    int waiting = 0;
    const qintptr fd = connection->socketDescriptor();
    return connection->bytesAvailable() > 0 || (fd >= 0 && ::ioctl(int(fd), FIONREAD, &waiting) == 0 && waiting > 0);
}

} // namespace

int QCopListener::idleTimeoutMs()
{
    return gIdleTimeoutMs;
}

void QCopListener::setIdleTimeoutMs(int msec)
{
    gIdleTimeoutMs = msec;
}

QCopListener::QCopListener(const QString &channel) : mChannel(channel)
{
    if (!listen())
        return;
    connect(&mServer, &QLocalServer::newConnection, this, &QCopListener::acceptConnections);
}

QCopListener::~QCopListener()
{
    for (QLocalSocket *connection : qAsConst(mConnections)) {
        connection->disconnect(this);
        delete connection;
    }
    mServer.close();
    if (!mSocketPath.isEmpty())
        QFile::remove(mSocketPath);
}

// The socket is made under a temporary name and renamed into place once it
// listens, so that a socket under a process id always accepts connections: a
// sender may then take a refused connection for a dead process and remove it.
bool QCopListener::listen()
{
    if (!QCopDirectory::prepareChannelDir(mChannel))
        return false;
    const QString path = QCopDirectory::socketPath(mChannel, QCoreApplication::applicationPid());
    const QString temporary = path + QStringLiteral(".new");
    // Anything under our own process id was left by a dead process of the same id.
    QLocalServer::removeServer(path);
    QLocalServer::removeServer(temporary);
    if (!mServer.listen(temporary)) {
        qCWarning(lcQCop, "cannot listen on \"%s\": %s", qPrintable(temporary), qPrintable(mServer.errorString()));
        return false;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        qCWarning(lcQCop, "cannot rename \"%s\": %s", qPrintable(temporary), std::strerror(errno));
        mServer.close();
        return false;
    }
    mSocketPath = path;
    return true;
}

void QCopListener::acceptConnections()
{
    while (QLocalSocket *connection = mServer.nextPendingConnection()) {
        if (mConnections.size() >= MaxConnections)
            dropIdlest();
        if (mConnections.size() >= MaxConnections) {
            qCWarning(lcQCop, "\"%s\" has %d connections already; refusing another", qPrintable(mChannel),
                      MaxConnections);
            connection->abort();
            connection->deleteLater();
            continue;
        }
        mConnections.insert(connection);
        mLastActive.insert(connection, ++mActivity);
        // Qt stops reading from the system when the buffer is full; a whole frame always fits.
        connection->setReadBufferSize(QCopFrame::MaxFrameBytes);
        const int idleMs = gIdleTimeoutMs;
        auto *idle = new QTimer(connection);
        idle->setSingleShot(true);
        idle->start(idleMs);
        connect(idle, &QTimer::timeout, this, [this, connection] {
            if (!mConnections.contains(connection))
                return;
            if (connection->bytesAvailable() > 0)
                qCWarning(lcQCop, "closing a connection to \"%s\" that stopped amid a frame", qPrintable(mChannel));
            drop(connection);
        });
        connect(connection, &QLocalSocket::readyRead, this, [this, connection, idle, idleMs] {
            idle->start(idleMs);
            mLastActive.insert(connection, ++mActivity);
            readFrames(connection);
        });
        connect(connection, &QLocalSocket::disconnected, this, [this, connection] {
            readFrames(connection);
            if (mConnections.contains(connection) && connection->bytesAvailable() > 0)
                qCWarning(lcQCop, "a connection to \"%s\" ended amid a frame; the frame is lost",
                          qPrintable(mChannel));
            drop(connection);
        });
        readFrames(connection);
    }
}

void QCopListener::readFrames(QLocalSocket *connection)
{
    while (mConnections.contains(connection)) {
        QCopMessage message;
        QString error;
        switch (QCopFrame::read(*connection, message, error)) {
        case QCopFrame::Result::NeedMore:
            return;
        case QCopFrame::Result::Malformed:
            qCWarning(lcQCop, "malformed frame on \"%s\" dropped: %s", qPrintable(mChannel), qPrintable(error));
            drop(connection);
            return;
        case QCopFrame::Result::Frame:
            if (message.channel != mChannel) {
                qCWarning(lcQCop, "a frame for \"%s\" reached the socket of \"%s\"; dropped",
                          qPrintable(message.channel), qPrintable(mChannel));
                drop(connection);
                return;
            }
            QCopRegistry::instance().post(mChannel, message.message, message.data);
            answerTaken(connection);
            break;
        }
    }
}

// Tells the sender its frame was taken, at once: the message may end this
// process before the event loop would send the answer.
void QCopListener::answerTaken(QLocalSocket *connection)
{
    if (connection->state() != QLocalSocket::ConnectedState)
        return;
    connection->write(&QCopFrame::Taken, 1);
    connection->flush();
}

// Makes room for a new connection: the one that has been quiet longest among
// those holding no part of a frame goes (a connection amid a frame stays).
void QCopListener::dropIdlest()
{
    QLocalSocket *idlest = nullptr;
    for (QLocalSocket *connection : qAsConst(mConnections)) {
        if (holdsBytes(connection))
            continue;
        if (!idlest || mLastActive.value(connection) < mLastActive.value(idlest))
            idlest = connection;
    }
    if (!idlest)
        return;
    qCInfo(lcQCop, "\"%s\" has %d connections; the idlest is closed for a new one", qPrintable(mChannel),
           MaxConnections);
    drop(idlest);
}

void QCopListener::drop(QLocalSocket *connection)
{
    mLastActive.remove(connection);
    if (!mConnections.remove(connection))
        return;
    connection->disconnect(this);
    connection->abort();
    connection->deleteLater();
}
