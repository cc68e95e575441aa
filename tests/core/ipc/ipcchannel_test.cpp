// One pipe end over real FIFOs in a temporary peer directory; the other side is
// the plain-system-call peer of fifopeer.h.
#include "core/exception.h"
#include "core/ipc/ipcchannel.h"
#include "core/peerpaths.h"
#include "fifopeer.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

using fifopeer::PeerDir;
using fifopeer::frame;

using fifopeer::messageOf;

namespace {

bool isFifo(const QByteArray &path, mode_t *mode = nullptr)
{
    struct stat status;
    if (::lstat(path.constData(), &status) != 0)
        return false;
    if (mode)
        *mode = status.st_mode & 07777;
    return S_ISFIFO(status.st_mode);
}

bool exists(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0;
}

class IoTimeout
{
public:
    explicit IoTimeout(int ms) : mSaved(ipcChannel::ioTimeout()) { ipcChannel::setIoTimeout(ms); }
    ~IoTimeout() { ipcChannel::setIoTimeout(mSaved); }

private:
    int mSaved;
};

} // namespace

TEST(IpcChannel, WriteEndWithoutReaderOrPipeFailsWithThePath)
{
    PeerDir dir;
    const QByteArray nobodyReads = dir.local("nobody");
    ASSERT_EQ(::mkfifo(nobodyReads.constData(), 0600), 0);
    for (const QByteArray &path : {nobodyReads, dir.local("missing")}) {
        EXPECT_EQ(messageOf([&] { ipcChannel end(path.constData(), false); }),
                  QStringLiteral("Couldn't open ") + QString::fromLocal8Bit(path));
    }
    // A refused end leaves the other side's pipe where it was.
    EXPECT_TRUE(isFifo(nobodyReads));
}

TEST(IpcChannel, ReadEndReplacesAFileWithAFifoOfMode0600AndLeavesTheMaskAlone)
{
    PeerDir dir;
    const QByteArray path = dir.local("x2z-1");
    QFile old(QString::fromLocal8Bit(path));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    const mode_t savedMask = ::umask(022);
    mode_t mode = 0;
    {
        ipcChannel end(path.constData(), true);
        EXPECT_TRUE(isFifo(path, &mode));
        // For the owner only: no other user may send this process requests.
        EXPECT_EQ(mode, mode_t(0600));
    }
    // The mask is not left at 0: files made later are not world-writable.
    EXPECT_EQ(::umask(savedMask), mode_t(022));
    // Deleting the read end removes its pipe.
    EXPECT_FALSE(exists(path));
}

// Another user could replace a pipe in these folders, or the pipe is theirs: no end
// is opened there. (Making another user's files needs root; elsewhere those cases
// are left out.)
TEST(IpcChannel, EndsAreRefusedInFoldersOrPipesOfOtherUsers)
{
    PeerDir dir;
    const bool root = ::geteuid() == 0;
    const uid_t nobody = 65534;
    struct Case
    {
        const char *what;
        mode_t folderMode;
        bool folderOfNobody;
        bool pipeOfNobody;
        bool in;
    } cases[] = {
        {"a read end in a folder others may write", 0777, false, false, true},
        {"a write end in a folder others may write", 0777, false, false, false},
        {"a read end in a folder of another user", 0755, true, false, true},
        {"a write end to a pipe of another user", 0755, false, true, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.folderOfNobody || c.pipeOfNobody) && !root)
            continue;
        const QByteArray folder = dir.local(QStringLiteral("f%1").arg(n++));
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        const QByteArray pipe = folder + "/x2z-1";
        ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
        // A reader, so that a write end would open.
        const int reader = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        if (c.pipeOfNobody) {
            ASSERT_EQ(::chown(pipe.constData(), nobody, nobody), 0);
        }
        if (c.folderOfNobody) {
            ASSERT_EQ(::chown(folder.constData(), nobody, nobody), 0);
        }
        ASSERT_EQ(::chmod(folder.constData(), c.folderMode), 0);
        EXPECT_EQ(messageOf([&] { ipcChannel end(pipe.constData(), c.in); }),
                  QStringLiteral("Couldn't open ") + QString::fromLocal8Bit(pipe));
        // The pipe that was there stays.
        EXPECT_TRUE(isFifo(pipe));
        ::close(reader);
    }
    // A sticky shared folder (as /tmp) is fine.
    const QByteArray shared = dir.local(QStringLiteral("shared"));
    ASSERT_EQ(::mkdir(shared.constData(), 0700), 0);
    ASSERT_EQ(::chmod(shared.constData(), 01777), 0);
    {
        ipcChannel end((shared + "/x2z-2").constData(), true);
        EXPECT_TRUE(isFifo(shared + "/x2z-2"));
    }
    // A missing folder is made for the owner only.
    const QByteArray made = dir.local(QStringLiteral("made"));
    {
        ipcChannel end((made + "/x2z-3").constData(), true);
        struct stat status;
        ASSERT_EQ(::stat(made.constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, mode_t(0700));
    }
}

TEST(IpcChannel, WriteEndRemovesAReplyPipeNameButKeepsThePeerStatePipe)
{
    PeerDir dir;
    fifopeer::Reader reply(dir.local("reply"));
    fifopeer::Reader state(peerPath(QStringLiteral("xm")).toLocal8Bit());
    {
        ipcChannel toReply(reply.path().constData(), false);
        ipcChannel toState(state.path().constData(), false);
        EXPECT_FALSE(exists(reply.path()));
        EXPECT_TRUE(isFifo(state.path()));
        // The descriptor outlives the name.
        QByteArray bytes = frame("hi");
        EXPECT_TRUE(toReply.send(bytes.data(), bytes.size()));
        EXPECT_EQ(reply.readFrame(), QByteArray("hi"));
    }
    EXPECT_TRUE(isFifo(state.path()));
}

TEST(IpcChannel, WriteEndRefusesAnythingButAFifoAndTouchesNothing)
{
    PeerDir dir;
    const QByteArray target = dir.local("precious");
    QFile file(QString::fromLocal8Bit(target));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    const QByteArray link = dir.local("reply-link");
    ASSERT_EQ(::symlink(target.constData(), link.constData()), 0);
    fifopeer::Reader fifo(dir.local("fifo"));
    const QByteArray fifoLink = dir.local("fifo-link");
    ASSERT_EQ(::symlink(fifo.path().constData(), fifoLink.constData()), 0);

    for (const QByteArray &path : {target, link, fifoLink}) {
        EXPECT_EQ(messageOf([&] { ipcChannel end(path.constData(), false); }),
                  QStringLiteral("Couldn't open ") + QString::fromLocal8Bit(path));
        EXPECT_TRUE(exists(path)) << path.constData();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep"));
}

TEST(IpcChannel, LengthWordsOutOfRangeAnswerNothingAndTheStreamGoesOn)
{
    PeerDir dir;
    ipcChannel in(dir.local("in").constData(), true);
    fifopeer::Writer peer(in.path());
    ASSERT_TRUE(peer.isOpen());

    struct Case
    {
        const char *what;
        uint32_t length;
    };
    const Case cases[] = {
        {"empty frame", 4},
        {"below four", 3},
        {"zero", 0},
        {"above the cap", ipcChannel::kMaxFrameLength + 1},
        {"huge", 0xfffffff0u},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        peer.write(QByteArray(reinterpret_cast<const char *>(&c.length), 4));
        peer.writeFrame("next");
        QByteArray body("untouched");
        ASSERT_TRUE(in.waitForRead(1000));
        EXPECT_EQ(in.receive(body), 0);
        EXPECT_EQ(body, c.length == 4 ? QByteArray() : QByteArray("untouched"));
        // Only the length word was taken: the following frame reads whole.
        EXPECT_EQ(in.receive(body), 4);
        EXPECT_EQ(body, QByteArray("next"));
    }
}

TEST(IpcChannel, ReplyFollowedByTheWriterClosingIsReadThenEndOfFile)
{
    PeerDir dir;
    ipcChannel in(dir.local("in").constData(), true);
    {
        fifopeer::Writer peer(in.path());
        peer.writeFrame("reply");
    }
    // POLLIN comes with POLLHUP here: the data is read all the same.
    ASSERT_TRUE(in.waitForRead(1000));
    QByteArray body;
    EXPECT_EQ(in.receive(body), 5);
    EXPECT_EQ(body, QByteArray("reply"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(in.receive(body), 0);
    // A bare hang-up reopens the end, which then waits for the next writer.
    EXPECT_FALSE(in.waitForRead(1000));
    EXPECT_GE(in.fd(), 0);
    fifopeer::Writer next(in.path());
    next.writeFrame("again");
    ASSERT_TRUE(in.waitForRead(1000));
    EXPECT_EQ(in.receive(body), 5);
}

TEST(IpcChannel, ASignalDuringTheWaitDoesNotEndIt)
{
    PeerDir dir;
    ipcChannel in(dir.local("in").constData(), true);
    fifopeer::Writer peer(in.path());
    // Like the scripts' time check, a handler that does not restart: poll gets EINTR.
    struct sigaction quiet = {}, saved = {};
    quiet.sa_handler = [](int) {};
    ASSERT_EQ(::sigaction(SIGUSR2, &quiet, &saved), 0);
    const pthread_t waiter = ::pthread_self();
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::pthread_kill(waiter, SIGUSR2);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        peer.writeFrame("late");
    });
    const bool ready = in.waitForRead(5000);
    other.join();
    ::sigaction(SIGUSR2, &saved, nullptr);
    ASSERT_TRUE(ready);
    QByteArray body;
    EXPECT_EQ(in.receive(body), 4);
    EXPECT_EQ(body, QByteArray("late"));
}

TEST(IpcChannel, FramesSplitAcrossWritesAreReassembled)
{
    PeerDir dir;
    ipcChannel in(dir.local("in").constData(), true);
    fifopeer::Writer peer(in.path());
    const QByteArray whole = frame(QByteArray(100000, 'b') + "end");
    // The length word itself and the body arrive in pieces.
    peer.write(whole.left(2));
    QByteArray body;
    int got = -1;
    std::thread reader([&] { got = in.receive(body); });
    peer.write(whole.mid(2, 50000));
    peer.write(whole.mid(50002));
    reader.join();
    EXPECT_EQ(got, whole.size() - 4);
    EXPECT_EQ(body, whole.mid(4));
}

TEST(IpcChannel, FramesCutShortFail)
{
    PeerDir dir;
    IoTimeout shortWait(50);
    const QByteArray path = dir.local("in");
    const QString cutBody = QStringLiteral("fix incomplete read in receive on ") + QString::fromLocal8Bit(path);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool writerCloses;
        QString message;
    };
    const Case cases[] = {
        {"body, writer stays", frame("0123456789").left(8), false, cutBody},
        {"body, writer closes", frame("0123456789").left(8), true, cutBody},
        {"length word, writer closes", QByteArray("\x10\x00", 2), true, QStringLiteral("Can't read size")},
        {"length word, writer stays", QByteArray("\x10", 1), false, QStringLiteral("Can't read size")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ipcChannel in(path.constData(), true);
        fifopeer::Writer peer(path);
        peer.write(c.bytes);
        if (c.writerCloses)
            peer.close();
        QByteArray body;
        EXPECT_EQ(messageOf([&] { in.receive(body); }), c.message);
    }
}

TEST(IpcChannel, SendAnswersFalseOnceTheReaderHasGone)
{
    PeerDir dir;
    auto reader = std::make_unique<fifopeer::Reader>(dir.local("reply"));
    ipcChannel out(reader->path().constData(), false);
    QByteArray bytes = frame("one");
    EXPECT_TRUE(out.send(bytes.data(), bytes.size()));
    reader.reset();
    // EPIPE, not SIGPIPE: the process goes on.
    EXPECT_FALSE(out.send(bytes.data(), bytes.size()));
}

TEST(IpcChannel, LargeFramesFromSeveralThreadsArriveWhole)
{
    PeerDir dir;
    fifopeer::Reader reader(dir.local("reply"));
    ipcChannel out(reader.path().constData(), false);
    // Each frame is bigger than the pipe's buffer, so it takes many writes.
    constexpr int kThreads = 3;
    constexpr int kFrames = 4;
    constexpr int kSize = 200000;
    std::vector<std::thread> writers;
    std::vector<int> sent(kThreads * kFrames, 0);
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([&, t] {
            for (int f = 0; f < kFrames; ++f) {
                QByteArray bytes = frame(QByteArray(kSize, char('a' + t)));
                sent[size_t(t * kFrames + f)] = out.send(bytes.data(), bytes.size());
            }
        });
    }
    for (int i = 0; i < kThreads * kFrames; ++i) {
        const QByteArray body = reader.readFrame();
        ASSERT_EQ(body.size(), kSize);
        EXPECT_EQ(body.count(body.at(0)), kSize) << "frames interleaved";
    }
    for (std::thread &writer : writers)
        writer.join();
    for (int ok : sent)
        EXPECT_TRUE(ok);
}
