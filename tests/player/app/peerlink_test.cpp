// The link to the peer process from the outside: the player started with -m in a
// scratch directory, and this test as its peer over real FIFOs in the scratch
// directory's peer directory (fifopeer.h: plain pipe calls; frames built with the
// message format that the message-layer tests pin). The player is vesk-player built
// with a clock that runs the 4 seconds of the end-of-file grace in about half a
// second (quickgrace_clock.cpp).
#include "capture.h"
#include "fifopeer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using fifopeer::Call;
using fifopeer::callBody;
using fifopeer::decodeCall;
using fifopeer::replyBody;

namespace {

// An instrumented player starts slowly; nothing here waits this long when it works.
constexpr int kWaitMs = 60000;
const char kStartDocument[] = "view:flows/p/Peer.xml";

class PeerLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(mDir.path()).mkpath(QStringLiteral("peer/xp"));
        QDir(mDir.path()).mkpath(QStringLiteral("qcop"));
        QDir(mDir.path()).mkpath(QStringLiteral("flows/p"));
        mDir.write(QStringLiteral("config.ini"), "[docroot]\nvesk = .\n[player]\npreload =\n");
        mDir.write(QStringLiteral("defaultEvents.js"),
                   "defaultEvents.hello = function(x) { println('hello ' + x); return true; };\n");
        mDir.write(QStringLiteral("systemEvents.js"), "\n");
        mDir.write(QStringLiteral("flows/p/Peer.xml"),
                   "<view id=\"Peer\" flow=\"p\" public=\"true\" label=\"Peer\">\n"
                   "  <handler event=\"show\"><eval expr=\"println('show Peer')\"/></handler>\n"
                   "</view>\n");
        mDir.write(QStringLiteral("flows/p/Quit.xml"),
                   "<view id=\"Quit\" flow=\"p\" public=\"true\" label=\"Quit\">\n"
                   "  <handler event=\"show\"><eval expr=\"println('show Quit'); player.kill()\"/></handler>\n"
                   "</view>\n");
    }

    void TearDown() override
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished(kWaitMs);
        }
    }

    QString peerPath(const QString &name) const { return mDir.path() + QStringLiteral("/peer/") + name; }
    QByteArray peerLocal(const QString &name) const { return peerPath(name).toLocal8Bit(); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VESK_QCOP_DIR"), mDir.path() + QStringLiteral("/qcop"));
        env.insert(QStringLiteral("VESK_PEER_DIR"), mDir.path() + QStringLiteral("/peer"));
        env.remove(QStringLiteral("VESK_APLOG_FILE"));
        const QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
        env.insert(QStringLiteral("LSAN_OPTIONS"), lsan + (lsan.isEmpty() ? "" : ":") +
                                                       "fast_unwind_on_malloc=0:suppressions=" VESK_LSAN_SUPPRESSIONS);
        return env;
    }

    void start(const QStringList &arguments)
    {
        mProcess.setProcessEnvironment(environment());
        mProcess.setWorkingDirectory(mDir.path());
        mProcess.start(QStringLiteral(VESK_PLAYER_BIN), arguments);
        ASSERT_TRUE(mProcess.waitForStarted(kWaitMs));
    }

    // Waits for the end of the player; its exit status.
    int finish()
    {
        EXPECT_TRUE(mProcess.waitForFinished(kWaitMs)) << "vesk-player did not end";
        EXPECT_EQ(mProcess.exitStatus(), QProcess::NormalExit) << mProcess.readAllStandardError().constData();
        mOut = mProcess.readAllStandardOutput();
        return mProcess.exitCode();
    }

    QString inPipe() const { return peerPath(QStringLiteral("x2z-%1").arg(mProcess.processId())); }

    // The "started" report, checked field by field.
    Call expectStarted(fifopeer::Reader &state)
    {
        const Call started = decodeCall(state.readFrame(kWaitMs));
        EXPECT_EQ(started.method, QStringLiteral("_playerLf"));
        EXPECT_EQ(started.serial, 1);
        EXPECT_EQ(started.batch, 0);
        EXPECT_EQ(started.channel, inPipe());
        const std::vector<variant> expected = {variant(int(mProcess.processId())), variant(QStringLiteral("started")),
                                               variant(QString::fromLatin1(kStartDocument)), VARIANT_NULL,
                                               VARIANT_NULL};
        EXPECT_EQ(started.args, expected);
        return started;
    }

    vesktest::ScratchDir mDir;
    QProcess mProcess;
    QByteArray mOut;
};

} // namespace

TEST_F(PeerLinkTest, WithoutTheOptionThereIsNoThreadAndNoPipe)
{
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    start({QStringLiteral("view:flows/p/Quit.xml"), QStringLiteral("0")});
    EXPECT_EQ(finish(), 0);
    EXPECT_TRUE(mOut.contains("show Quit")) << mOut.constData();
    // The process has ended: nothing was reported, and no in-pipe was made.
    EXPECT_TRUE(state.readFrame(0).isNull());
    EXPECT_EQ(QDir(peerPath(QString())).entryList({QStringLiteral("x2z-*")}, QDir::System), QStringList());
}

TEST_F(PeerLinkTest, RequestsRunInTheGuiThreadAndAreAnsweredWithTheirSerialAndBatch)
{
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    fifopeer::Reader replies(peerLocal(QStringLiteral("reply")));
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    const Call started = expectStarted(state);
    // The peer keeps its end of the player's in-pipe open from here on.
    fifopeer::Writer requests(inPipe().toLocal8Bit());
    ASSERT_TRUE(requests.isOpen());
    requests.writeFrame(replyBody(VARIANT_TRUE, started.serial, started.batch));

    const QString replyPath = QString::fromLocal8Bit(replies.path());
    struct Case
    {
        const char *what;
        QString method;
        std::vector<variant> args;
        variant expected;
    };
    const Case cases[] = {
        {"foreground drops its arguments", QStringLiteral("foreground"), {variant(1), variant(2)}, VARIANT_NULL},
        {"kill", QStringLiteral("kill"), {}, VARIANT_NULL},
        {"an unknown method", QStringLiteral("bogus"), {}, VARIANT_INVALID},
    };
    int serial = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++serial;
        requests.writeFrame(callBody(replyPath, c.method, c.args, serial, 40 + serial));
        const Call reply = decodeCall(replies.readFrame(kWaitMs));
        EXPECT_EQ(reply.method, QStringLiteral("__REPLY__"));
        EXPECT_EQ(reply.serial, serial);
        EXPECT_EQ(reply.batch, 40 + serial);
        EXPECT_EQ(reply.channel, inPipe());
        ASSERT_EQ(reply.args.size(), 1u);
        EXPECT_EQ(reply.args[0].type(), c.expected.type());
    }
    // A request without a reply pipe is carried out and not answered; one that cannot
    // be decoded is dropped; the next request is answered as usual.
    requests.writeFrame(callBody(QString(), QStringLiteral("postEvent"), {variant(QStringLiteral("hello")), variant(5)}, 200, 1));
    requests.writeFrame(QByteArray::fromHex("00000001 00000002 ffffffff 7fff"));  // cut in the method
    requests.writeFrame(callBody(replyPath, QStringLiteral("pause"), {}, 201, 1));
    const Call last = decodeCall(replies.readFrame(kWaitMs));
    EXPECT_EQ(last.serial, 201);

    // The peer goes: after more than 4 seconds of its clock the player reports "closed" without
    // waiting, then again waiting for the answer, which ends it with status 0.
    requests.close();
    const Call closedFirst = decodeCall(state.readFrame(kWaitMs));
    EXPECT_EQ(closedFirst.method, QStringLiteral("_playerLf"));
    ASSERT_EQ(closedFirst.args.size(), 5u);
    EXPECT_EQ(closedFirst.args[1], variant(QStringLiteral("closed")));
    EXPECT_TRUE(closedFirst.channel.isNull());
    // The answer to the report that waits is in the pipe before that report is sent:
    // its serial is the next one.
    fifopeer::Writer answers(inPipe().toLocal8Bit());
    answers.writeFrame(replyBody(VARIANT_TRUE, closedFirst.serial + 1, 0));
    const Call closedSecond = decodeCall(state.readFrame(kWaitMs));
    EXPECT_EQ(closedSecond.args.at(1), variant(QStringLiteral("closed")));
    EXPECT_EQ(closedSecond.channel, inPipe());
    EXPECT_EQ(closedSecond.serial, closedFirst.serial + 1);

    const QString inPipeOfThePlayer = inPipe();
    EXPECT_EQ(finish(), 0) << mOut.constData();
    // The link took its in-pipe away with it.
    EXPECT_FALSE(QFileInfo::exists(inPipeOfThePlayer));
    EXPECT_TRUE(mOut.contains("show Peer\n")) << mOut.constData();
    EXPECT_TRUE(mOut.contains("hello 5\n")) << mOut.constData();
    EXPECT_TRUE(mOut.contains("dropped a request that cannot be decoded")) << mOut.constData();
}

// A reply that cannot be delivered stops the link; the requests queued behind it
// are dropped unrun (they would run against the window the failure closed), and
// the player ends with status 0.
TEST_F(PeerLinkTest, RequestsQueuedBehindAFailedReplyAreDroppedAndThePlayerEndsWith0)
{
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    mDir.write(QStringLiteral("regular"), "not a pipe\n");
    ASSERT_TRUE(QFile::link(mDir.path() + QStringLiteral("/regular"), mDir.path() + QStringLiteral("/link")));
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    const Call started = expectStarted(state);
    fifopeer::Writer requests(inPipe().toLocal8Bit());
    ASSERT_TRUE(requests.isOpen());
    requests.writeFrame(replyBody(VARIANT_TRUE, started.serial, started.batch));
    const QString replyChannels[] = {mDir.path() + QStringLiteral("/regular"), mDir.path() + QStringLiteral("/link"),
                                     QStringLiteral("/dev/null"), mDir.path() + QStringLiteral("/missing"),
                                     mDir.path() + QStringLiteral("/regular")};
    int serial = 300;
    for (const QString &channel : replyChannels)
        requests.writeFrame(callBody(channel, QStringLiteral("foreground"), {}, ++serial, 1));
    // The link reports "closed" without waiting, then once more waiting for the
    // answer (once its message loop has stopped), which ends the player.
    const Call closedFirst = decodeCall(state.readFrame(kWaitMs));
    ASSERT_EQ(closedFirst.args.size(), 5u);
    EXPECT_EQ(closedFirst.args[1], variant(QStringLiteral("closed")));
    const Call closedSecond = decodeCall(state.readFrame(kWaitMs));
    ASSERT_EQ(closedSecond.args.size(), 5u);
    EXPECT_EQ(closedSecond.args[1], variant(QStringLiteral("closed")));
    EXPECT_EQ(closedSecond.channel, inPipe());
    requests.writeFrame(replyBody(VARIANT_TRUE, closedSecond.serial, 0));
    EXPECT_EQ(finish(), 0) << mOut.constData();
    EXPECT_TRUE(mOut.contains("not a pipe; refused")) << mOut.constData();
    EXPECT_TRUE(mOut.contains("the link to the peer process stopped; event")) << mOut.constData();
    EXPECT_EQ(QFile(mDir.path() + QStringLiteral("/regular")).size(), qint64(11));
}

// The request pipe is for its owner only, and an end is refused in a peer directory
// of another user or one that other users may write.
TEST_F(PeerLinkTest, ThePeerDirectoryMustBeTheUsersOwn)
{
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    const Call started = expectStarted(state);
    struct stat status;
    ASSERT_EQ(::stat(inPipe().toLocal8Bit().constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, mode_t(0600));
    {
        fifopeer::Writer requests(inPipe().toLocal8Bit());
        requests.writeFrame(replyBody(VARIANT_TRUE, started.serial, started.batch));
    }
    const Call closedFirst = decodeCall(state.readFrame(kWaitMs));
    fifopeer::Writer answers(inPipe().toLocal8Bit());
    answers.writeFrame(replyBody(VARIANT_TRUE, closedFirst.serial + 1, 0));
    EXPECT_EQ(decodeCall(state.readFrame(kWaitMs)).args.at(1), variant(QStringLiteral("closed")));
    EXPECT_EQ(finish(), 0) << mOut.constData();

    // Other users may write the folder: the player does not serve requests there.
    ASSERT_EQ(::chmod(peerLocal(QString()).constData(), 0777), 0);
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    EXPECT_NE(finish(), 0);
    EXPECT_TRUE(mOut.contains("may be written by other users; refused")) << mOut.constData();
}

TEST_F(PeerLinkTest, AFailedClosingReportEndsTheProcessWithStatus1)
{
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    const Call started = expectStarted(state);
    {
        fifopeer::Writer requests(inPipe().toLocal8Bit());
        requests.writeFrame(replyBody(VARIANT_TRUE, started.serial, started.batch));
    }
    // Nobody answers the report that waits: the in-pipe has no writer any more.
    EXPECT_TRUE(state.readFrame(kWaitMs).size() > 0);
    EXPECT_TRUE(state.readFrame(kWaitMs).size() > 0);
    EXPECT_EQ(finish(), 1) << mOut.constData();
    EXPECT_TRUE(mOut.contains("comminucation error with xm: request: failed wait on " + peerLocal("xm")))
        << mOut.constData();
}

TEST_F(PeerLinkTest, RequestsAreHandledWhileTheStartedReportWaits)
{
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    fifopeer::Reader replies(peerLocal(QStringLiteral("reply")));
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    const Call started = expectStarted(state);
    fifopeer::Writer requests(inPipe().toLocal8Bit());
    requests.writeFrame(callBody(QString::fromLocal8Bit(replies.path()), QStringLiteral("resume"), {}, 7, 3));
    const Call reply = decodeCall(replies.readFrame(kWaitMs));
    EXPECT_EQ(reply.serial, 7);
    EXPECT_EQ(reply.args.size(), 1u);
    // Only now is "started" answered; the link then ends as the peer goes.
    requests.writeFrame(replyBody(VARIANT_TRUE, started.serial, started.batch));
    requests.close();
    const Call closedFirst = decodeCall(state.readFrame(kWaitMs));
    fifopeer::Writer answers(inPipe().toLocal8Bit());
    answers.writeFrame(replyBody(VARIANT_TRUE, closedFirst.serial + 1, 0));
    EXPECT_EQ(decodeCall(state.readFrame(kWaitMs)).args.at(1), variant(QStringLiteral("closed")));
    EXPECT_EQ(finish(), 0) << mOut.constData();
}

TEST_F(PeerLinkTest, WithoutAReaderOfTheStatePipeTheProcessEndsWithStatus1)
{
    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    EXPECT_EQ(finish(), 1) << mOut.constData();
    EXPECT_TRUE(mOut.contains("comminucation error with xm: Couldn't open " + peerLocal("xm")))
        << mOut.constData();
}

TEST_F(PeerLinkTest, APlayerThatEndsWhileItsStartedReportWaitsExitsWith0)
{
    // The start document does not open, so the player ends at once, while its
    // message thread waits for an answer that never comes: the exit path wakes it.
    fifopeer::Reader state(peerLocal(QStringLiteral("xm")));
    start({QStringLiteral("-m"), QStringLiteral("view:flows/p/Missing.xml"), QStringLiteral("0")});
    EXPECT_EQ(finish(), 0) << mOut.constData();
}

// vesk-peer as a person uses it: one serving the state pipe, one sending a request.
TEST_F(PeerLinkTest, TheDeveloperPeerDrivesAPlayerAndLetsItGo)
{
    QProcess server;
    server.setProcessEnvironment(environment());
    server.start(QStringLiteral(VESK_PEER_BIN), QStringList());
    QByteArray served;
    const auto waitFor = [&](const QByteArray &text) {
        while (!served.contains(text) && server.waitForReadyRead(kWaitMs))
            served += server.readAllStandardOutput();
        return served.contains(text);
    };
    ASSERT_TRUE(waitFor("waiting for reports on " + peerLocal(QStringLiteral("xm")))) << served.constData();

    start({QStringLiteral("-m"), QString::fromLatin1(kStartDocument), QStringLiteral("0")});
    ASSERT_TRUE(waitFor("\"started\"")) << served.constData();

    QProcess sender;
    sender.setProcessEnvironment(environment());
    sender.start(QStringLiteral(VESK_PEER_BIN),
                 {QStringLiteral("--pid"), QString::number(mProcess.processId()), QStringLiteral("foreground")});
    ASSERT_TRUE(sender.waitForFinished(kWaitMs));
    EXPECT_EQ(sender.exitCode(), 0);
    EXPECT_EQ(sender.readAllStandardOutput(), QByteArray("reply: null\n"));

    ::kill(pid_t(server.processId()), SIGINT);
    ASSERT_TRUE(server.waitForFinished(kWaitMs));
    served += server.readAllStandardOutput();
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_EQ(served.count("\"closed\""), 2) << served.constData();
    EXPECT_EQ(finish(), 0) << mOut.constData();
}

// The marker file "xp/<pid>" cannot be redirected: the child plants a symbolic link
// at its own marker path and then becomes the player (same process id).
TEST_F(PeerLinkTest, AMarkerFileThatIsASymbolicLinkIsRefusedWithStatus12)
{
    const QByteArray target = (mDir.path() + QStringLiteral("/elsewhere")).toLocal8Bit();
    mDir.write(QStringLiteral("elsewhere"), "untouched\n");
    const QByteArray markers = peerLocal(QStringLiteral("xp"));
    const QProcessEnvironment env = environment();
    std::vector<QByteArray> envStrings;
    for (const QString &entry : env.toStringList())
        envStrings.push_back(entry.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &entry : envStrings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const QByteArray dir = mDir.path().toLocal8Bit();
    QByteArray program(VESK_PLAYER_BIN), option("-m"), document(kStartDocument), descriptor("0");
    char *argv[] = {program.data(), option.data(), document.data(), descriptor.data(), nullptr};

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const QByteArray marker = markers + '/' + QByteArray::number(::getpid());
        if (::symlink(target.constData(), marker.constData()) != 0 || ::chdir(dir.constData()) != 0)
            ::_exit(100);
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::execve(argv[0], argv, envp.data());
        ::_exit(101);
    }
    ::close(pipeFds[1]);
    QByteArray output;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, int(got));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 12) << output.constData();
    EXPECT_TRUE(output.contains("Cannot open the peer marker file " + markers + '/' + QByteArray::number(child)))
        << output.constData();
    EXPECT_EQ(vesktest::readFile(QString::fromLocal8Bit(target)), QByteArray("untouched\n"));
}
