// QCop messages between real processes: a listening peer process
// (qcop_test_peer), the command-line sender qcop-send, several listeners on
// one channel, and the sockets that dead processes leave behind.
#include "qcopdirectory.h"
#include "qcoplistener.h"
#include "qcoptest_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>

#include <memory>
#include <vector>

namespace {

// A qcop_test_peer process listening on the given channels.
class Peer
{
public:
    explicit Peer(const QStringList &channels)
    {
        QObject::connect(&mProcess, &QProcess::readyReadStandardOutput,
                         [this] { mOutput += mProcess.readAllStandardOutput(); });
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start(QStringLiteral(QCOP_TEST_PEER), channels);
    }
    ~Peer()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            mProcess.kill();
            mProcess.waitForFinished();
        }
    }

    bool waitForLine(const QByteArray &line)
    {
        return vesktest::waitFor([&] { return lines().contains(line); }, 20000);
    }
    QList<QByteArray> lines() const
    {
        QList<QByteArray> all = mOutput.split('\n');
        all.removeAll(QByteArray());
        return all;
    }
    bool waitForExit()
    {
        return vesktest::waitFor([&] { return mProcess.state() == QProcess::NotRunning; }, 20000);
    }
    qint64 pid() const { return mProcess.processId(); }
    QProcess &process() { return mProcess; }

private:
    QProcess mProcess;
    QByteArray mOutput;
};

struct SendResult
{
    int exitCode;
    QByteArray err;
};

// Runs qcop-send while this process's event loop keeps serving its own sockets.
SendResult runQcopSend(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QCOP_SEND), arguments);
    EXPECT_TRUE(vesktest::waitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardError()};
}

using QCopProcessTest = QCopTest;

TEST_F(QCopProcessTest, MessagesCrossToAnotherProcessInOrderOnEachChannel)
{
    Peer peer({QStringLiteral("PYM/System"), QStringLiteral("XM_MainMenuChannel")});
    ASSERT_TRUE(peer.waitForLine("ready"));
    EXPECT_TRUE(QCopChannel::isRegistered(QStringLiteral("PYM/System")));
    EXPECT_TRUE(QCopChannel::isRegistered(QStringLiteral("XM_MainMenuChannel")));
    EXPECT_FALSE(QCopChannel::isRegistered(QStringLiteral("headerregister")));

    EXPECT_TRUE(QCopChannel::send(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")));
    EXPECT_TRUE(QCopChannel::send(QStringLiteral("XM_MainMenuChannel"), QStringLiteral("SHOWMAINMENU"),
                                  QByteArray("\x01\xff", 2)));
    EXPECT_TRUE(QCopChannel::send(QStringLiteral("PYM/System"), QStringLiteral("LCDOn"), ""));
    ASSERT_TRUE(peer.waitForLine("PYM/System LCDOn "));
    // The channels are sockets of their own: no order holds between them.
    ASSERT_TRUE(peer.waitForLine("XM_MainMenuChannel SHOWMAINMENU 01ff"));

    const QList<QByteArray> lines = peer.lines();
    const QList<QByteArray> pym = {"PYM/System LCDOff null", "PYM/System LCDOn "};
    QList<QByteArray> seenPym;
    for (const QByteArray &line : lines)
        if (line.startsWith("PYM/System"))
            seenPym.append(line);
    EXPECT_EQ(seenPym, pym);
    EXPECT_TRUE(lines.contains("XM_MainMenuChannel SHOWMAINMENU 01ff"));
}

TEST_F(QCopProcessTest, EveryListenerOfAChannelHearsAMessageOnce)
{
    Peer one({QStringLiteral("PYM/System")}), two({QStringLiteral("PYM/System")});
    ASSERT_TRUE(one.waitForLine("ready"));
    ASSERT_TRUE(two.waitForLine("ready"));
    QCopChannel here(QStringLiteral("PYM/System"));
    Inbox inbox(here);

    EXPECT_TRUE(QCopChannel::send(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")));
    ASSERT_TRUE(one.waitForLine("PYM/System LCDOff null"));
    ASSERT_TRUE(two.waitForLine("PYM/System LCDOff null"));
    ASSERT_TRUE(inbox.waitForCount(1));

    // "quit" is heard by both peers too; each prints every message once.
    EXPECT_TRUE(QCopChannel::send(QStringLiteral("PYM/System"), QStringLiteral("quit")));
    ASSERT_TRUE(one.waitForExit());
    ASSERT_TRUE(two.waitForExit());
    EXPECT_EQ(one.lines(), QList<QByteArray>({"ready", "PYM/System LCDOff null", "PYM/System quit null"}));
    EXPECT_EQ(two.lines(), one.lines());
    ASSERT_TRUE(inbox.waitForCount(2));
    EXPECT_EQ(inbox.messages.size(), 2u);
}

TEST_F(QCopProcessTest, QcopSendReachesAListenerInThisProcess)
{
    QCopChannel channel(QStringLiteral("PYM/System"));
    Inbox inbox(channel);
    const SendResult result = runQcopSend({QStringLiteral("PYM/System"), QStringLiteral("LCDOff"), QStringLiteral("abc")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    ASSERT_TRUE(inbox.waitForCount(1));
    EXPECT_EQ(inbox.messages[0], std::make_pair(QByteArray("LCDOff"), QByteArray("abc")));
}

// Holds as many connections to a listener's socket as it allows, each amid a frame
// (a few bytes of one written) or idle.
std::vector<std::unique_ptr<QLocalSocket>> holdConnections(const QString &socket, bool amidFrame)
{
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < QCopListener::MaxConnections; ++i) {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(socket);
        EXPECT_TRUE(held.back()->waitForConnected(2000));
        if (amidFrame) {
            held.back()->write("QCO");
            EXPECT_TRUE(held.back()->waitForBytesWritten(2000));
        }
        QCoreApplication::processEvents();
    }
    return held;
}

// The sender's exit status tells whether the message was taken: not while every
// connection the listener allows is held amid a frame; yes while they only sit idle.
TEST_F(QCopProcessTest, QcopSendTellsWhetherAHeldListenerTookTheMessage)
{
    QCopChannel channel(QStringLiteral("PYM/System"));
    Inbox inbox(channel);
    const QString socket = QCopDirectory::socketPath(QStringLiteral("PYM/System"), QCoreApplication::applicationPid());
    for (const bool amidFrame : {true, false}) {
        SCOPED_TRACE(amidFrame ? "held amid a frame" : "held idle");
        const auto held = holdConnections(socket, amidFrame);
        const SendResult result = runQcopSend({QStringLiteral("PYM/System"), QStringLiteral("LCDOff")});
        QCoreApplication::processEvents();
        if (amidFrame) {
            EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
            EXPECT_TRUE(result.err.contains("not delivered")) << result.err.toStdString();
            EXPECT_TRUE(inbox.messages.empty());
        } else {
            EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
            EXPECT_TRUE(inbox.waitForCount(1));
        }
    }
}

// The in-process send tells the truth as well: a message that the listener of
// another process refused (every connection it allows held amid a frame) is not
// reported as delivered; while its connections only sit idle, it is taken.
TEST_F(QCopProcessTest, SendTellsWhetherAHeldListenerOfAnotherProcessTookTheMessage)
{
    for (const bool amidFrame : {true, false}) {
        SCOPED_TRACE(amidFrame ? "held amid a frame" : "held idle");
        Peer peer({QStringLiteral("PYM/System")});
        ASSERT_TRUE(peer.waitForLine("ready"));
        const auto held = holdConnections(QCopDirectory::socketPath(QStringLiteral("PYM/System"), peer.pid()), amidFrame);
        const QString message = amidFrame ? QStringLiteral("Refused") : QStringLiteral("Taken");
        EXPECT_EQ(QCopChannel::send(QStringLiteral("PYM/System"), message), !amidFrame);
        if (!amidFrame) {
            EXPECT_TRUE(peer.waitForLine("PYM/System Taken null"));
        }
        EXPECT_FALSE(peer.lines().contains("PYM/System Refused null"));
    }
}

TEST_F(QCopProcessTest, QcopSendFailsWithAMessage)
{
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char *err;
    } cases[] = {
        {{QStringLiteral("PYM/System"), QStringLiteral("LCDOff")}, 1, "nobody listens on \"PYM/System\""},
        {{QStringLiteral("PYM/System")}, 2, "usage:"},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 2, "usage:"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const SendResult result = runQcopSend(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
    }
}

TEST_F(QCopProcessTest, SocketOfAKilledListenerIsRemoved)
{
    for (const bool bySend : {true, false}) {
        SCOPED_TRACE(bySend ? "send" : "isRegistered");
        Peer peer({QStringLiteral("S")});
        ASSERT_TRUE(peer.waitForLine("ready"));
        const QString socket = QCopDirectory::socketPath(QStringLiteral("S"), peer.pid());
        ASSERT_TRUE(QFile::exists(socket));
        peer.process().kill();
        ASSERT_TRUE(peer.waitForExit());
        ASSERT_TRUE(QFile::exists(socket)) << "a killed process leaves its socket";

        if (bySend)
            EXPECT_FALSE(QCopChannel::send(QStringLiteral("S"), QStringLiteral("m")));
        else
            EXPECT_FALSE(QCopChannel::isRegistered(QStringLiteral("S")));
        EXPECT_FALSE(QFile::exists(socket));
    }
}

TEST_F(QCopProcessTest, ListenerThatEndsRemovesItsSocket)
{
    Peer peer({QStringLiteral("S")});
    ASSERT_TRUE(peer.waitForLine("ready"));
    const QString socket = QCopDirectory::socketPath(QStringLiteral("S"), peer.pid());
    EXPECT_TRUE(QCopChannel::send(QStringLiteral("S"), QStringLiteral("quit")));
    ASSERT_TRUE(peer.waitForExit());
    EXPECT_EQ(peer.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.process().exitCode(), 0);
    EXPECT_FALSE(QFile::exists(socket));
    EXPECT_FALSE(QCopChannel::isRegistered(QStringLiteral("S")));
}

} // namespace
