// QCop channels within one process: delivery to every listener of a channel,
// registration, the listener's socket and what it does with bad frames, stale
// sockets, and the socket directory's names.
#include "qcopdirectory.h"
#include "qcopframe.h"
#include "qcoplistener.h"
#include "qcoptest_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <memory>

namespace {

QString ownSocket(const QString &channel)
{
    return QCopDirectory::socketPath(channel, QCoreApplication::applicationPid());
}

// Writes bytes to this process's socket of the channel, as another process would.
std::unique_ptr<QLocalSocket> writeToOwnSocket(const QString &channel, const QByteArray &bytes)
{
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(ownSocket(channel));
    EXPECT_TRUE(socket->waitForConnected(2000)) << socket->errorString().toStdString();
    if (!bytes.isEmpty()) {
        socket->write(bytes);
        EXPECT_TRUE(socket->waitForBytesWritten(2000));
    }
    return socket;
}

using QCopChannelTest = QCopTest;

TEST_F(QCopChannelTest, SendReachesEveryListenerOfTheChannelFromTheEventLoop)
{
    QCopChannel a1(QStringLiteral("A")), a2(QStringLiteral("A")), b(QStringLiteral("B"));
    Inbox inboxA1(a1), inboxA2(a2), inboxB(b);

    EXPECT_TRUE(QCopChannel::send(QStringLiteral("A"), QStringLiteral("hello"), "data"));
    EXPECT_TRUE(inboxA1.messages.empty()) << "delivery waits for the event loop";
    EXPECT_TRUE(QCopChannel::send(QStringLiteral("A"), QStringLiteral("bye")));

    ASSERT_TRUE(inboxA1.waitForCount(2));
    ASSERT_TRUE(inboxA2.waitForCount(2));
    QCoreApplication::processEvents();
    for (const Inbox *inbox : {&inboxA1, &inboxA2}) {
        ASSERT_EQ(inbox->messages.size(), 2u);
        EXPECT_EQ(inbox->messages[0], std::make_pair(QByteArray("hello"), QByteArray("data")));
        EXPECT_EQ(inbox->messages[1].first, QByteArray("bye"));
        EXPECT_TRUE(inbox->messages[1].second.isNull());
    }
    EXPECT_TRUE(inboxB.messages.empty());
}

TEST_F(QCopChannelTest, RegistrationLastsAsLongAsAChannelObject)
{
    const QString name = QStringLiteral("PYM/System");
    EXPECT_FALSE(QCopChannel::isRegistered(name));
    EXPECT_FALSE(QCopChannel::send(name, QStringLiteral("LCDOff")));

    auto first = std::make_unique<QCopChannel>(name);
    auto second = std::make_unique<QCopChannel>(name);
    EXPECT_TRUE(QCopChannel::isRegistered(name));
    EXPECT_TRUE(QFileInfo(ownSocket(name)).exists());

    first.reset();
    EXPECT_TRUE(QCopChannel::isRegistered(name));
    EXPECT_TRUE(QFileInfo(ownSocket(name)).exists()) << "the socket serves the remaining object";

    second.reset();
    EXPECT_FALSE(QCopChannel::isRegistered(name));
    EXPECT_FALSE(QFileInfo(ownSocket(name)).exists());
    EXPECT_FALSE(QCopChannel::send(name, QStringLiteral("LCDOff")));
}

TEST_F(QCopChannelTest, ReceiversMayDeleteChannelsAndSendWhileMessagesArrive)
{
    // Listeners are called in the order they were made: the first one deletes
    // the second before its turn, and sends again from inside its slot.
    QCopChannel first(QStringLiteral("A"));
    Inbox inbox(first);
    auto second = std::make_unique<QCopChannel>(QStringLiteral("A"));
    bool secondReceived = false;
    QObject::connect(second.get(), &QCopChannel::received, [&] { secondReceived = true; });
    QObject::connect(&first, &QCopChannel::received, [&](const QByteArray &msg) {
        if (msg != "first")
            return;
        second.reset();
        EXPECT_TRUE(QCopChannel::send(QStringLiteral("A"), QStringLiteral("second")));
    });

    QCopChannel::send(QStringLiteral("A"), QStringLiteral("first"));
    ASSERT_TRUE(inbox.waitForCount(2));
    EXPECT_EQ(inbox.messages[1].first, QByteArray("second"));
    EXPECT_FALSE(secondReceived);
}

TEST_F(QCopChannelTest, FramesOnTheSocketReachTheChannel)
{
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    const QByteArray two = QCopFrame::encode({QStringLiteral("T"), "one", "1"}) +
                           QCopFrame::encode({QStringLiteral("T"), "two", QByteArray()});
    auto socket = writeToOwnSocket(QStringLiteral("T"), two);
    ASSERT_TRUE(inbox.waitForCount(2));
    EXPECT_EQ(inbox.messages[0], std::make_pair(QByteArray("one"), QByteArray("1")));
    EXPECT_EQ(inbox.messages[1].first, QByteArray("two"));
    EXPECT_TRUE(inbox.messages[1].second.isNull());
}

TEST_F(QCopChannelTest, MalformedFramesAreLoggedAndTheirConnectionDropped)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *log;
    } cases[] = {
        {"garbage", QByteArray("GET / HTTP/1.0\r\n\r\n"), "malformed frame on \"T\" dropped: bad magic"},
        {"body over the limit", QByteArray::fromHex("51434f50 7fffffff"), "malformed frame on \"T\" dropped"},
        {"frame for another channel", QCopFrame::encode({QStringLiteral("U"), "x", QByteArray()}),
         "a frame for \"U\" reached the socket of \"T\""},
    };
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vesktest::CaptureFd err(2);
        auto socket = writeToOwnSocket(QStringLiteral("T"), c.bytes);
        EXPECT_TRUE(vesktest::waitFor([&] { return socket->state() == QLocalSocket::UnconnectedState; }));
        EXPECT_TRUE(err.text().contains(c.log)) << err.text().toStdString();
    }
    // The channel is unharmed: a good frame still arrives, and nothing bad did.
    auto good = writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), "ok", QByteArray()}));
    ASSERT_TRUE(inbox.waitForCount(1));
    EXPECT_EQ(inbox.messages.size(), 1u);
    EXPECT_EQ(inbox.messages[0].first, QByteArray("ok"));
}

TEST_F(QCopChannelTest, AStalledOrDyingSenderLosesItsFrameAndTheChannelGoesOn)
{
    // The idle time-out is taken by each connection as it is accepted.
    struct IdleTimeout
    {
        const int saved = QCopListener::idleTimeoutMs();
        ~IdleTimeout() { QCopListener::setIdleTimeoutMs(saved); }
    } idleTimeout;
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    const QByteArray whole = QCopFrame::encode({QStringLiteral("T"), "whole", "1"});
    const QByteArray half = whole.left(whole.size() / 2);
    const struct
    {
        const char *name;
        bool dies; // the sender goes away; otherwise it stays connected and silent
        int idleMs;
        const char *log;
    } cases[] = {
        {"stalled", false, 50, "closing a connection to \"T\" that stopped amid a frame"},
        {"dying", true, QCopListener::IdleTimeoutMs, "a connection to \"T\" ended amid a frame; the frame is lost"},
    };
    size_t served = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vesktest::CaptureFd err(2);
        QCopListener::setIdleTimeoutMs(c.idleMs);
        auto sender = writeToOwnSocket(QStringLiteral("T"), half);
        // Another sender is served meanwhile.
        auto other = writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), c.name, QByteArray()}));
        ASSERT_TRUE(inbox.waitForCount(++served));
        if (c.dies) {
            sender->abort();
        } else {
            EXPECT_TRUE(vesktest::waitFor([&] { return sender->state() == QLocalSocket::UnconnectedState; }));
        }
        EXPECT_TRUE(vesktest::waitFor([&] { return err.text().contains(c.log); })) << err.text().toStdString();
    }
    // Only the whole frames arrived; the channel still serves.
    auto last = writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), "after", QByteArray()}));
    ASSERT_TRUE(inbox.waitForCount(3));
    QCoreApplication::processEvents();
    ASSERT_EQ(inbox.messages.size(), 3u);
    EXPECT_EQ(inbox.messages[0].first, QByteArray("stalled"));
    EXPECT_EQ(inbox.messages[1].first, QByteArray("dying"));
    EXPECT_EQ(inbox.messages[2].first, QByteArray("after"));
}

TEST_F(QCopChannelTest, ConnectionsAreBoundedAndEndedOnesMakeRoom)
{
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    // Many more senders than the limit, one after the other: all are served.
    const size_t senders = 2 * QCopListener::MaxConnections;
    for (size_t i = 1; i <= senders; ++i) {
        writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), "m", QByteArray()}));
        ASSERT_TRUE(inbox.waitForCount(i));
    }

    // As many connections as the limit, held open amid a frame: one more is refused.
    const QByteArray part = QCopFrame::encode({QStringLiteral("T"), "part", QByteArray()}).left(3);
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < QCopListener::MaxConnections; ++i) {
        held.push_back(writeToOwnSocket(QStringLiteral("T"), part));
        QCoreApplication::processEvents();
    }
    vesktest::CaptureFd err(2);
    auto extra = writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), "lost", QByteArray()}));
    EXPECT_TRUE(vesktest::waitFor([&] { return extra->state() == QLocalSocket::UnconnectedState; }));
    EXPECT_TRUE(err.text().contains("refusing another")) << err.text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(inbox.messages.size(), senders);
}

// Connections that only sit there cannot lock a sender out: the one quiet longest
// goes for the new one, which is served and told its frame was taken.
TEST_F(QCopChannelTest, IdleConnectionsMakeRoomForANewSender)
{
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < QCopListener::MaxConnections; ++i) {
        held.push_back(writeToOwnSocket(QStringLiteral("T"), QByteArray()));
        QCoreApplication::processEvents();
    }
    auto extra = writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), "taken", QByteArray()}));
    ASSERT_TRUE(inbox.waitForCount(1));
    EXPECT_TRUE(vesktest::waitFor([&] { return extra->bytesAvailable() > 0; }));
    EXPECT_EQ(extra->read(1), QByteArray(1, QCopFrame::Taken));
    EXPECT_EQ(held.front()->state(), QLocalSocket::UnconnectedState);
    EXPECT_EQ(held.back()->state(), QLocalSocket::ConnectedState);
}

TEST_F(QCopChannelTest, SocketsOfGoneProcessesAreRemovedBySendAndIsRegistered)
{
    const QString name = QStringLiteral("S");
    for (const bool bySend : {true, false}) {
        SCOPED_TRACE(bySend ? "send" : "isRegistered");
        ASSERT_TRUE(QCopDirectory::prepareChannelDir(name));
        // A process id that no process has, and a file that is no listener's.
        const QString stale = mScratch.write(QStringLiteral("qcop/S/99999999"), "");
        const QString other = mScratch.write(QStringLiteral("qcop/S/notes"), "kept");
        vesktest::CaptureFd err(2);
        if (bySend)
            EXPECT_FALSE(QCopChannel::send(name, QStringLiteral("m")));
        else
            EXPECT_FALSE(QCopChannel::isRegistered(name));
        EXPECT_FALSE(QFile::exists(stale));
        EXPECT_TRUE(QFile::exists(other));
        EXPECT_TRUE(err.text().contains("its process is gone")) << err.text().toStdString();
    }
}

TEST_F(QCopChannelTest, LeftoverUnderOwnProcessIdIsReplacedByTheListener)
{
    ASSERT_TRUE(QCopDirectory::prepareChannelDir(QStringLiteral("T")));
    mScratch.write(QStringLiteral("qcop/T/%1").arg(QCoreApplication::applicationPid()), "left by a dead process");
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    auto socket = writeToOwnSocket(QStringLiteral("T"), QCopFrame::encode({QStringLiteral("T"), "ok", QByteArray()}));
    EXPECT_TRUE(inbox.waitForCount(1));
}

TEST_F(QCopChannelTest, UnusableDirectoryLeavesTheChannelHeardInItsProcess)
{
    // The configured root is a symbolic link: not a directory of ours, so no socket.
    QDir().mkpath(mScratch.path() + QStringLiteral("/real"));
    ASSERT_TRUE(QFile::link(mScratch.path() + QStringLiteral("/real"), mRoot));
    vesktest::CaptureFd err(2);
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    EXPECT_TRUE(err.text().contains("is not a directory of this user")) << err.text().toStdString();
    EXPECT_TRUE(QDir(mScratch.path() + QStringLiteral("/real")).isEmpty());

    EXPECT_TRUE(QCopChannel::isRegistered(QStringLiteral("T")));
    EXPECT_TRUE(QCopChannel::send(QStringLiteral("T"), QStringLiteral("ok")));
    EXPECT_TRUE(inbox.waitForCount(1));
}

TEST_F(QCopChannelTest, ChannelWithoutNameIsRefused)
{
    vesktest::CaptureFd err(2);
    QCopChannel nameless{QString()};
    EXPECT_FALSE(QCopChannel::isRegistered(QString()));
    EXPECT_FALSE(QCopChannel::send(QString(), QStringLiteral("m")));
    EXPECT_TRUE(err.text().contains("without a name")) << err.text().toStdString();
    EXPECT_TRUE(err.text().contains("without a channel name")) << err.text().toStdString();
}

TEST_F(QCopChannelTest, OversizedMessageIsRefusedEverywhere)
{
    QCopChannel channel(QStringLiteral("T"));
    Inbox inbox(channel);
    vesktest::CaptureFd err(2);
    EXPECT_FALSE(QCopChannel::send(QStringLiteral("T"), QStringLiteral("big"), QByteArray(QCopFrame::MaxBodyBytes, 'x')));
    EXPECT_TRUE(err.text().contains("larger than a frame")) << err.text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inbox.messages.empty());
}

TEST(QCopDirectory, ChannelNamesBecomeSafeFileNames)
{
    const QString longName(100, QLatin1Char('n'));
    const struct
    {
        QString channel;
        QString name;
    } cases[] = {
        {QStringLiteral("PYM/System"), QStringLiteral("PYM%2FSystem")},
        {QStringLiteral("XM_MainMenuChannel"), QStringLiteral("XM_MainMenuChannel")},
        {QStringLiteral("."), QStringLiteral("%2E")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
        {QString(QChar(0xdc)), QStringLiteral("%C3%9C")},
        {longName, QStringLiteral("=0e8703fae707056a73b1c82e02485c396b014a7f")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel.toStdString());
        EXPECT_EQ(QCopDirectory::channelName(c.channel), c.name);
    }
}

TEST_F(QCopChannelTest, LongChannelNamesListenUnderTheirHash)
{
    const QString name(300, QLatin1Char('n'));
    QCopChannel channel(name);
    Inbox inbox(channel);
    ASSERT_TRUE(QFileInfo(ownSocket(name)).exists());
    EXPECT_TRUE(ownSocket(name).contains(QLatin1Char('=')));
    auto socket = writeToOwnSocket(name, QCopFrame::encode({name, "ok", QByteArray()}));
    EXPECT_TRUE(inbox.waitForCount(1));
}

} // namespace
