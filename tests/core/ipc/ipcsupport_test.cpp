// The message layer over real FIFOs: requests and replies, the receive loop and
// its end-of-file rule. The peer runs in a thread of the test with plain pipe
// calls (fifopeer.h) and builds its frames with the pinned message format.
#include "core/exception.h"
#include "core/ipc/ipcchannel.h"
#include "core/ipc/ipcsupport.h"
#include "fifopeer.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using fifopeer::Call;
using fifopeer::PeerDir;
using fifopeer::messageOf;
using fifopeer::callBody;
using fifopeer::decodeCall;
using fifopeer::replyBody;

namespace {

// What a read end's callback received.
struct Received
{
    std::vector<QString> channels;
    std::vector<QByteArray> bodies;
    static void record(void *context, const char *channel, QByteArray &body)
    {
        auto *self = static_cast<Received *>(context);
        self->channels.push_back(QString::fromLatin1(channel));
        self->bodies.push_back(body);
    }
};

// Forgets the test's channels (and removes their pipes) at the end.
struct Channels
{
    QString in;
    QString out;
    ~Channels() { ipcSupport::disposeOfChannels(in, out); }
};

} // namespace

TEST(IpcSupport, RequestWithoutAReplyPipeAnswersNullOnceSent)
{
    PeerDir dir;
    fifopeer::Reader peer(dir.local("xm"));
    Channels channels{QString(), dir.path("xm")};
    const variant ping(QStringLiteral("ping"));
    const variant answer = ipcSupport::request(dir.path("xm"), QString(), "print", 1, &ping, 0);
    EXPECT_EQ(answer.type(), VARIANT_TYPE_NULL);

    const Call call = decodeCall(peer.readFrame());
    EXPECT_EQ(call.method, QStringLiteral("print"));
    EXPECT_TRUE(call.channel.isNull());
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(call.args[0], ping);
}

TEST(IpcSupport, CallsArrivingWhileARequestWaitsGoToTheCallback)
{
    PeerDir dir;
    fifopeer::Reader peer(dir.local("xm"));
    const QString replyPath = dir.path("x2z-1");
    Channels channels{replyPath, dir.path("xm")};
    Received received;
    ASSERT_NE(ipcSupport::newinChannel(replyPath, &Received::record, &received), nullptr);

    std::thread peerThread([&] {
        const Call request = decodeCall(peer.readFrame());
        fifopeer::Writer reply(replyPath.toLocal8Bit());
        reply.writeFrame(callBody(QString(), "foreground", {}, 77, 3));
        reply.writeFrame(replyBody(variant(QStringLiteral("done")), request.serial, request.batch));
        // The reply is written and the pipe closed at once.
    });
    const variant args[] = {variant(1), VARIANT_NULL};
    const variant answer = ipcSupport::request(dir.path("xm"), replyPath, "_playerLf", 2, args, 5);
    peerThread.join();

    EXPECT_EQ(answer, variant(QStringLiteral("done")));
    ASSERT_EQ(received.bodies.size(), 1u);
    EXPECT_EQ(received.channels[0], replyPath);
    EXPECT_EQ(decodeCall(received.bodies[0]).method, QStringLiteral("foreground"));
}

// The player's closing report: its in-pipe, which the reply comes back on, has lost
// its last writer before the request is sent, and the peer opens it again only to
// answer. The request waits for that answer instead of failing at the hang-up.
TEST(IpcSupport, ARequestWaitsForTheOtherSideToOpenAHungUpReplyPipeAgain)
{
    PeerDir dir;
    fifopeer::Reader peer(dir.local("xm"));
    const QString replyPath = dir.path("x2z-2");
    Channels channels{replyPath, dir.path("xm")};
    Received received;
    ASSERT_NE(ipcSupport::newinChannel(replyPath, &Received::record, &received), nullptr);
    { fifopeer::Writer gone(replyPath.toLocal8Bit()); }

    std::thread peerThread([&] {
        const Call request = decodeCall(peer.readFrame());
        fifopeer::Writer reply(replyPath.toLocal8Bit());
        reply.writeFrame(replyBody(variant(true), request.serial, request.batch));
    });
    variant answer;
    const QString failure =
        messageOf([&] { answer = ipcSupport::request(dir.path("xm"), replyPath, "_playerLf", 0, nullptr, 0); });
    peerThread.join();
    EXPECT_EQ(failure, QStringLiteral("<no exception>"));
    EXPECT_EQ(answer, VARIANT_TRUE);
}

TEST(IpcSupport, RequestFailsOnAWrongReplyOrNoReply)
{
    struct Case
    {
        const char *what;
        std::function<void(fifopeer::Writer &, const Call &)> answer;
        QString message;
    };
    PeerDir dir;
    const QString out = dir.path("xm");
    const Case cases[] = {
        {"wrong serial",
         [](fifopeer::Writer &w, const Call &c) { w.writeFrame(replyBody(VARIANT_NULL, c.serial + 1, c.batch)); },
         QStringLiteral("Protocol mismatch")},
        {"two values",
         [](fifopeer::Writer &w, const Call &c) {
             w.writeFrame(callBody(QString(), "__REPLY__", {variant(1), variant(2)}, c.serial, c.batch));
         },
         QStringLiteral("2 results")},
        {"closed without a word", [](fifopeer::Writer &, const Call &) {},
         QStringLiteral("request: failed wait on ") + out},
    };
    // The end-of-file period of a hung-up reply pipe passes at a second a look.
    time_t seconds = 0;
    ipcSupport::setClock([&seconds] { return ++seconds; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fifopeer::Reader peer(dir.local("xm"));
        // A reply pipe without a callback: anything but the reply ends the request.
        const QString replyPath = dir.path("reply");
        Channels channels{replyPath, out};
        std::thread peerThread([&] {
            const Call request = decodeCall(peer.readFrame());
            fifopeer::Writer reply(replyPath.toLocal8Bit());
            c.answer(reply, request);
        });
        EXPECT_EQ(messageOf([&] { ipcSupport::request(out, replyPath, "m", 0, nullptr, 0); }), c.message);
        peerThread.join();
    }
    ipcSupport::setClock(nullptr);
}

TEST(IpcSupport, SendingToAPipeNobodyReadsFails)
{
    PeerDir dir;
    EXPECT_EQ(messageOf([&] { ipcSupport::request(dir.path("xm"), QString(), "m", 0, nullptr, 0); }),
              QStringLiteral("Couldn't open ") + dir.path("xm"));
}

TEST(IpcSupport, ReceiveHandsFramesToCallbacksOrToTheCaller)
{
    PeerDir dir;
    const QString withCallback = dir.path("a-in");
    const QString without = dir.path("b-in");
    Channels first{withCallback, QString()};
    Channels second{without, QString()};
    Received received;
    ipcSupport::newinChannel(withCallback, &Received::record, &received);
    ipcSupport::getChannel(without, true);
    ipcSupport::setSleep([](int) {});

    fifopeer::Writer toFirst(withCallback.toLocal8Bit());
    fifopeer::Writer toSecond(without.toLocal8Bit());
    toFirst.writeFrame("for the callback");
    toSecond.writeFrame("for the caller");

    QString name;
    QByteArray body;
    EXPECT_EQ(ipcSupport::receive(1000, name, body), 1);
    EXPECT_EQ(name, without);
    EXPECT_EQ(body, QByteArray("for the caller"));
    ASSERT_EQ(received.bodies.size(), 1u);
    EXPECT_EQ(received.bodies[0], QByteArray("for the callback"));
    ipcSupport::setSleep(nullptr);
}

TEST(IpcSupport, ReadEndsOfOtherThreadsAreLeftToThem)
{
    PeerDir dir;
    const QString path = dir.path("theirs");
    Channels channels{path, QString()};
    std::thread([&] { ipcSupport::getChannel(path, true); }).join();
    fifopeer::Writer writer(path.toLocal8Bit());
    writer.writeFrame("not mine");
    QString name;
    QByteArray body;
    ipcSupport::setSleep([](int) {});
    EXPECT_EQ(ipcSupport::receive(0, name, body), 0);
    ipcSupport::setSleep(nullptr);
    EXPECT_TRUE(body.isEmpty());
    // The frame is still there for its owner.
    QByteArray left;
    EXPECT_EQ(ipcSupport::getChannel(path, true)->receive(left), 8);
}

TEST(IpcSupport, AWriterAwayForMoreThanFourSecondsIsReportedOnEveryCall)
{
    PeerDir dir;
    const QString path = dir.path("x2z-2");
    Channels channels{path, QString()};
    Received received;
    ipcSupport::newinChannel(path, &Received::record, &received);
    time_t now = 1000;
    std::vector<int> pauses;
    ipcSupport::setClock([&now] { return now; });
    ipcSupport::setSleep([&pauses](int ms) { pauses.push_back(ms); });

    fifopeer::Writer(path.toLocal8Bit()).writeFrame("last words");
    QString name;
    QByteArray body;
    ipcSupport::receive(100, name, body);
    ASSERT_EQ(received.bodies.size(), 1u);

    // The end of file starts the period; up to 4 seconds nothing is reported.
    for (time_t at : {1000, 1002, 1004}) {
        now = at;
        EXPECT_EQ(ipcSupport::receive(100, name, body), 0);
    }
    EXPECT_EQ(received.bodies.size(), 1u);
    for (time_t at : {1005, 1006}) {
        now = at;
        ipcSupport::receive(100, name, body);
    }
    ASSERT_EQ(received.bodies.size(), 3u);
    EXPECT_TRUE(received.bodies[1].isEmpty());
    EXPECT_TRUE(received.bodies[2].isEmpty());
    // Each call pauses 100 ms at the end of file and then for its wait.
    EXPECT_EQ(pauses.front(), 100);

    // A frame ends the period.
    fifopeer::Writer back(path.toLocal8Bit());
    back.writeFrame("back");
    now = 1010;
    ipcSupport::receive(100, name, body);
    EXPECT_EQ(received.bodies.back(), QByteArray("back"));
    EXPECT_EQ(ipcSupport::getChannel(path, true)->time(), 0);

    ipcSupport::setClock(nullptr);
    ipcSupport::setSleep(nullptr);
}
