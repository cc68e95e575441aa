#include "core/ipc/ipcchannel.h"

#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/logmgr.h"
#include "core/peerpaths.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<int> gIoTimeoutMs{2000};

using Clock = std::chrono::steady_clock;

// A write to a pipe whose reader has gone must answer EPIPE, not end the process.
void ignoreBrokenPipes()
{
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// Milliseconds left until the deadline, at least 0.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

bool isPeerStatePipe(const char *path)
{
    return QString::fromLocal8Bit(path) == peerPath(QStringLiteral("xm"));
}

QByteArray folderOf(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    if (!slash)
        return QByteArray(".");
    return slash == path ? QByteArray("/") : QByteArray(path, int(slash - path));
}

// Why the folder of a pipe cannot hold a pipe of ours ("" when it can): another
// user could replace the pipe or read what goes through it. A shared folder with
// the sticky bit (as /tmp) is fine: there nobody removes another's file.
QByteArray folderRefusal(const QByteArray &folder)
{
    struct stat status;
    if (::stat(folder.constData(), &status) != 0)
        return QByteArray("cannot be looked at: ").append(std::strerror(errno));
    if (!S_ISDIR(status.st_mode))
        return "is not a folder";
    const bool sticky = (status.st_mode & S_ISVTX) != 0;
    if (status.st_uid != ::geteuid() && !(status.st_uid == 0 && sticky))
        return "belongs to another user";
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sticky)
        return "may be written by other users";
    return QByteArray();
}

// The folder of a pipe, made for the owner only when it is missing; false (logged)
// when it cannot be used.
bool usableFolder(const char *path, bool create)
{
    const QByteArray folder = folderOf(path);
    if (create && ::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        VLOG_SYSERROR(QStringLiteral("ipcChannel::Couldn't mkdir ") + QString::fromLocal8Bit(folder));
    const QByteArray why = folderRefusal(folder);
    if (why.isEmpty())
        return true;
    VLOG(4, "ipcChannel: the folder %s of %s %s; refused\n", folder.constData(), path, why.constData());
    return false;
}

[[noreturn]] void throwCouldNotOpen(const char *path)
{
    Exception e(__FILE_NAME__, __LINE__);
    e << "Couldn't open " << path;
    throw e;
}

} // namespace

void ipcChannel::setIoTimeout(int ms)
{
    gIoTimeoutMs = ms < 0 ? 0 : ms;
}

int ipcChannel::ioTimeout()
{
    return gIoTimeoutMs;
}

ipcChannel::ipcChannel(const char *path, bool in) : mIn(in), mOwner(pthread_self())
{
    mPath = strdup(path ? path : "");
    if (!mPath)
        throw std::bad_alloc();
    if (!usableFolder(mPath, mIn)) {
        free(mPath);
        throwCouldNotOpen(path);
    }
    if (mIn) {
        // A fresh FIFO replaces whatever is at the path. Its mode is set on the
        // descriptor below: the process's file-creation mask stays as it is.
        ::unlink(mPath);
        if (::mknod(mPath, S_IFIFO | 0600, 0) != 0)
            VLOG_SYSERROR(QStringLiteral("ipcChannel::Couldn't mknod"));
    } else {
        ignoreBrokenPipes();
    }
    mFd = openEnd(true);
    if (mFd < 0) {
        free(mPath);
        throwCouldNotOpen(path);
    }
    struct stat status;
    if (::fstat(mFd, &status) == 0) {
        mDevice = status.st_dev;
        mInode = status.st_ino;
    }
    if (mIn) {
        // For the owner only: another user must not send this process requests.
        if (::fchmod(mFd, 0600) != 0)
            VLOG_SYSERROR(QStringLiteral("ipcChannel::Couldn't chmod"));
    } else if (!isPeerStatePipe(mPath)) {
        // The name goes only while it is still the pipe just opened.
        struct stat named;
        if (::lstat(mPath, &named) == 0 && named.st_dev == mDevice && named.st_ino == mInode)
            ::unlink(mPath);
    }
}

ipcChannel::~ipcChannel()
{
    if (mFd >= 0)
        ::close(mFd);
    if (mIn) {
        // Only the pipe this end made: another file put in its place stays.
        struct stat named;
        if (::lstat(mPath, &named) == 0 && S_ISFIFO(named.st_mode) && named.st_dev == mDevice &&
            named.st_ino == mInode)
            ::unlink(mPath);
    }
    free(mPath);
}

int ipcChannel::openEnd(bool logFailure)
{
    const int flags = (mIn ? O_RDONLY : O_WRONLY) | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::open(mPath, flags);
    if (fd < 0) {
        if (logFailure)
            VLOG_SYSERROR(QStringLiteral("ipcChannel::Couldn't open"));
        return -1;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
        VLOG(4, "ipcChannel: %s is not a pipe; refused\n", mPath);
        ::close(fd);
        return -1;
    }
    if (status.st_uid != ::geteuid()) {
        VLOG(4, "ipcChannel: the pipe %s belongs to another user; refused\n", mPath);
        ::close(fd);
        return -1;
    }
    return fd;
}

void ipcChannel::reopen()
{
    if (mFd >= 0)
        ::close(mFd);
    mFd = openEnd(false);
}

bool ipcChannel::waitForRead(int ms)
{
    if (mFd < 0)
        return false;
    // A signal (a script's time check, a child ending) cuts poll short with EINTR:
    // the wait goes on for the time left instead of reading as "nothing came".
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    struct pollfd request = {mFd, POLLIN | POLLPRI, 0};
    int ready;
    do
        ready = ::poll(&request, 1, ms < 0 ? -1 : remainingMs(deadline));
    while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        VLOG_SYSERROR(QStringLiteral("ipcChannel::waitForRead(): poll() returns error"));
        return false;
    }
    if (ready == 0)
        return false;
    // Data that the writer left before closing is still read.
    if (request.revents & POLLIN)
        return true;
    if (request.revents == POLLHUP) {
        reopen();
        return false;
    }
    return (request.revents & ~(POLLIN | POLLPRI)) == 0;
}

bool ipcChannel::readFully(char *buffer, size_t size, size_t done)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ioTimeout());
    while (done < size) {
        const ssize_t got = ::read(mFd, buffer + done, size - done);
        if (got > 0) {
            done += size_t(got);
            continue;
        }
        if (got == 0)
            return false; // the writer closed mid-frame
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            return false;
        const int left = remainingMs(deadline);
        if (left == 0)
            return false;
        struct pollfd request = {mFd, POLLIN, 0};
        if (::poll(&request, 1, left) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

int ipcChannel::receive(QByteArray &body)
{
    if (mFd < 0)
        return -1;
    errno = 0;
    uint32_t length = 0;
    char *word = reinterpret_cast<char *>(&length);
    const ssize_t got = ::read(mFd, word, sizeof length);
    if (got <= 0)
        return 0; // end of file, no data yet, or an error
    if (size_t(got) < sizeof length && !readFully(word, sizeof length, size_t(got))) {
        VLOG_SYSERROR(QStringLiteral("receive failed: "));
        Exception e(__FILE_NAME__, __LINE__);
        e << "Can't read size";
        throw e;
    }
    if (length < sizeof length)
        return 0;
    if (length > kMaxFrameLength) {
        VLOG(4, "ipcChannel: frame of %u bytes on %s refused (at most %u)\n", length, mPath,
             kMaxFrameLength);
        return 0;
    }
    const int bodyLength = int(length - sizeof length);
    body.resize(bodyLength);
    if (!readFully(body.data(), size_t(bodyLength), 0)) {
        Exception e(__FILE_NAME__, __LINE__);
        e << "fix incomplete read in receive on " << mPath;
        throw e;
    }
    return bodyLength;
}

bool ipcChannel::writeFully(const char *buffer, size_t size)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ioTimeout());
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(mFd, buffer + done, size - done);
        if (wrote > 0) {
            done += size_t(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0 && errno != EAGAIN)
            return false; // EPIPE among others: the reader has gone
        const int left = remainingMs(deadline);
        if (left == 0)
            return false;
        struct pollfd request = {mFd, POLLOUT, 0};
        if (::poll(&request, 1, left) < 0 && errno != EINTR)
            return false;
    }
    return true;
}

bool ipcChannel::sendfromanythread(char *buffer, int length)
{
    if (!buffer || length < int(sizeof(uint32_t)) || unsigned(length) > kMaxFrameLength)
        return false;
    const uint32_t word = uint32_t(length);
    std::memcpy(buffer, &word, sizeof word);
    std::lock_guard<std::mutex> lock(mWriteMutex);
    if (mFd < 0)
        return false;
    errno = 0;
    return writeFully(buffer, size_t(length));
}

void ipcChannel::starttime()
{
    mStartTime = ::time(nullptr);
}
