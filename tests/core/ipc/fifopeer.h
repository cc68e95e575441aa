#pragma once
// The other side of the pipes, written with plain system calls so that it does not
// share the code under test: it makes and reads its own FIFO, and writes frames
// (a 4-byte length word in machine order counting itself, then the body) into
// pipes that the code under test reads.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "core/variant.h"

#include <functional>
#include <vector>

namespace fifopeer {

// The message of the Exception that the action throws; "<no exception>" when none.
QString messageOf(const std::function<void()> &action);

// A temporary directory that VESK_PEER_DIR points at while it lives.
class PeerDir
{
public:
    PeerDir();
    ~PeerDir();
    QString path(const QString &name) const { return mDir.path() + QLatin1Char('/') + name; }
    QByteArray local(const QString &name) const { return path(name).toLocal8Bit(); }

private:
    QTemporaryDir mDir;
    QByteArray mSaved;
    bool mHadSaved;
};

// A call or reply as the peer sees it, built and read with the message format of the
// message layer (whose bytes the message tests pin).
struct Call
{
    int serial = 0;
    int batch = 0;
    QString channel;
    QString method;
    std::vector<variant> args;
};
// Decodes a body; an undecodable one is a test failure (an empty call).
Call decodeCall(const QByteArray &body);
QByteArray callBody(const QString &replyChannel, const QString &method, std::vector<variant> args, int serial,
                    int batch);
// A reply from the peer's pipe "/peer".
QByteArray replyBody(const variant &value, int serial, int batch);

// A frame: length word and body.
QByteArray frame(const QByteArray &body);

// A FIFO that the peer makes and reads (blocking reads with a time limit).
class Reader
{
public:
    explicit Reader(const QByteArray &path);
    ~Reader();
    // The next frame's body; a null array when none arrived within timeoutMs.
    QByteArray readFrame(int timeoutMs = 5000);
    const QByteArray &path() const { return mPath; }

private:
    bool readExactly(char *buffer, int size, int timeoutMs);
    QByteArray mPath;
    int mFd = -1;
};

// The peer's write end of a pipe that the code under test reads.
class Writer
{
public:
    // Opens the pipe for writing (it waits for no reader: the code under test made it).
    explicit Writer(const QByteArray &path);
    ~Writer();
    bool isOpen() const { return mFd >= 0; }
    // Writes raw bytes as they are.
    void write(const QByteArray &bytes);
    void writeFrame(const QByteArray &body) { write(frame(body)); }
    void close();

private:
    int mFd = -1;
};

} // namespace fifopeer
