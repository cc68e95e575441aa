#include "fifopeer.h"

#include "core/exception.h"
#include "core/ipc/ipcsupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fifopeer {

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.getErrMsg();
    }
    return QStringLiteral("<no exception>");
}


PeerDir::PeerDir()
{
    mHadSaved = qEnvironmentVariableIsSet("VESK_PEER_DIR");
    mSaved = qgetenv("VESK_PEER_DIR");
    qputenv("VESK_PEER_DIR", mDir.path().toLocal8Bit());
}

PeerDir::~PeerDir()
{
    if (mHadSaved)
        qputenv("VESK_PEER_DIR", mSaved);
    else
        qunsetenv("VESK_PEER_DIR");
}

Call decodeCall(const QByteArray &body)
{
    Call call;
    int argc = 0;
    variant *args = nullptr;
    try {
        call.serial = ipcSupport::unmarshall(body, call.channel, call.method, argc, args, call.batch);
    } catch (const Exception &e) {
        ADD_FAILURE() << "undecodable frame: " << e.getErrMsg().toStdString();
        return call;
    }
    unmarshallCleaner cleaner(argc, args);
    call.args.assign(args, args + argc);
    return call;
}

QByteArray callBody(const QString &replyChannel, const QString &method, std::vector<variant> args, int serial,
                    int batch)
{
    QByteArray frame;
    ipcSupport::marshall(frame, replyChannel, method, int(args.size()), args.data(), serial, batch);
    return frame.mid(4);
}

QByteArray replyBody(const variant &value, int serial, int batch)
{
    QByteArray frame;
    ipcSupport::marshall(frame, QStringLiteral("/peer"), value, serial, batch);
    return frame.mid(4);
}

QByteArray frame(const QByteArray &body)
{
    const uint32_t length = uint32_t(body.size() + 4);
    QByteArray bytes(reinterpret_cast<const char *>(&length), 4);
    return bytes + body;
}

Reader::Reader(const QByteArray &path) : mPath(path)
{
    ::unlink(path.constData());
    EXPECT_EQ(::mkfifo(path.constData(), 0600), 0) << std::strerror(errno);
    mFd = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
    EXPECT_GE(mFd, 0) << std::strerror(errno);
}

Reader::~Reader()
{
    if (mFd >= 0)
        ::close(mFd);
    ::unlink(mPath.constData());
}

bool Reader::readExactly(char *buffer, int size, int timeoutMs)
{
    int done = 0;
    while (done < size) {
        const ssize_t got = ::read(mFd, buffer + done, size_t(size - done));
        if (got > 0) {
            done += int(got);
            continue;
        }
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // End of file or no data yet: wait for a writer's bytes.
        struct pollfd wait = {mFd, POLLIN, 0};
        if (::poll(&wait, 1, timeoutMs) <= 0)
            return false;
        if (!(wait.revents & POLLIN)) {
            // Only a hang-up: no writer now; wait for the next one.
            ::close(mFd);
            mFd = ::open(mPath.constData(), O_RDONLY | O_NONBLOCK);
            struct pollfd again = {mFd, POLLIN, 0};
            if (::poll(&again, 1, timeoutMs) <= 0)
                return false;
        }
    }
    return true;
}

QByteArray Reader::readFrame(int timeoutMs)
{
    uint32_t length = 0;
    if (!readExactly(reinterpret_cast<char *>(&length), 4, timeoutMs) || length < 4)
        return QByteArray();
    QByteArray body(int(length - 4), '\0');
    if (!readExactly(body.data(), body.size(), timeoutMs))
        return QByteArray();
    return body.isEmpty() ? QByteArray("") : body;
}

Writer::Writer(const QByteArray &path)
{
    mFd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
    if (mFd >= 0) {
        // Blocking from here on: the tests write whole frames.
        ::fcntl(mFd, F_SETFL, ::fcntl(mFd, F_GETFL) & ~O_NONBLOCK);
    }
}

Writer::~Writer()
{
    close();
}

void Writer::write(const QByteArray &bytes)
{
    ASSERT_GE(mFd, 0);
    ASSERT_EQ(::write(mFd, bytes.constData(), size_t(bytes.size())), bytes.size());
}

void Writer::close()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = -1;
}

} // namespace fifopeer
