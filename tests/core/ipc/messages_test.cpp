// The message format: frames as bytes, decoding of well- and ill-formed bodies,
// and nodes in messages.
#include "core/exception.h"
#include "core/ipc/ipcsupport.h"
#include "core/ipc/rawbytes.h"
#include "core/memnode.h"
#include "core/node.h"
#include "fifopeer.h"

#include <gtest/gtest.h>

#include <QDataStream>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using fifopeer::messageOf;

namespace {

// A body written field by field, as a peer would.
class Body
{
public:
    Body() : mStream(&mBytes, QIODevice::WriteOnly) { mStream.setVersion(QDataStream::Qt_2_1); }
    Body &i(qint32 value)
    {
        mStream << value;
        return *this;
    }
    Body &s(const QString &text)
    {
        mStream << text;
        return *this;
    }
    Body &raw(const QByteArray &bytes)
    {
        mStream.writeRawData(bytes.constData(), bytes.size());
        return *this;
    }
    // serial, batch, channel, method, argc
    Body &header(qint32 argc, qint32 serial = 1, qint32 batch = 0)
    {
        return i(serial).i(batch).s(QStringLiteral("/reply")).s(QStringLiteral("call")).i(argc);
    }
    const QByteArray &bytes() const { return mBytes; }

private:
    QByteArray mBytes;
    QDataStream mStream;
};

struct Decoded
{
    int serial = 0;
    int batch = 0;
    QString channel;
    QString method;
    int argc = 0;
    std::vector<variant> args; // argc + 1 entries
};

Decoded decode(const QByteArray &body)
{
    Decoded d;
    variant *args = nullptr;
    d.serial = ipcSupport::unmarshall(body, d.channel, d.method, d.argc, args, d.batch);
    unmarshallCleaner cleaner(d.argc, args);
    for (int i = 0; i <= d.argc; ++i) {
        // Raw buffers are compared by content: copy them out before the cleaner frees them.
        if (args[i].type() == VARIANT_TYPE_RAW) {
            const char *bytes = static_cast<const char *>(args[i].rawBytes());
            d.args.emplace_back(QString::fromLatin1(bytes, int(rawBytesSize(bytes))));
        } else {
            d.args.push_back(args[i]);
        }
    }
    return d;
}

QByteArray bodyOf(const QByteArray &frame)
{
    return frame.mid(4);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

class Unserialisable : public Node
{
public:
    QString getName() override { return QStringLiteral("secret"); }
};

} // namespace

TEST(Messages, CallAndReplyFramesHaveTheirExactBytes)
{
    const variant args[] = {variant(5), variant(QStringLiteral("A")), variant(1.5), VARIANT_NULL};
    QByteArray frame;
    EXPECT_EQ(ipcSupport::marshall(frame, QStringLiteral("/r"), QStringLiteral("m"), 4, args, 1, 7), 1);
    EXPECT_EQ(frame.toHex(' ').toStdString(),
              hex("00000000"                          // length word, filled in when sent
                  "00000001 00000007"                 // serial, batch
                  "00000004 002f 0072"                // channel "/r"
                  "00000002 006d"                     // method "m"
                  "00000004"                          // argc
                  "00000010 00000005"                 // 5
                  "00000080 00000002 0041"            // "A"
                  "00000040 3ff8000000000000"         // 1.5
                  "00000002"                          // null
                  "000003f3")                         // end mark
                  .toHex(' ')
                  .toStdString());

    ipcSupport::marshall(frame, QString(), VARIANT_TRUE, 3, 9);
    EXPECT_EQ(frame.toHex(' ').toStdString(),
              hex("00000000 00000003 00000009"
                  "ffffffff"                          // a null channel
                  "00000012 005f005f00520045005000 4c 0059005f005f" // "__REPLY__"
                  "00000001 00000020 00000001 000003f3")
                  .toHex(' ')
                  .toStdString());
}

TEST(Messages, ArgumentListsDecodeAsAnnounced)
{
    // Fewer values than announced: the rest stay null.
    Decoded shortList = decode(Body().header(3, 42, 8).i(16).i(7).i(128).s("x").i(1011).bytes());
    EXPECT_EQ(shortList.serial, 42);
    EXPECT_EQ(shortList.batch, 8);
    EXPECT_EQ(shortList.channel, QStringLiteral("/reply"));
    EXPECT_EQ(shortList.method, QStringLiteral("call"));
    ASSERT_EQ(shortList.argc, 3);
    EXPECT_EQ(shortList.args[0], variant(7));
    EXPECT_EQ(shortList.args[1], variant(QStringLiteral("x")));
    EXPECT_EQ(shortList.args[2].type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(shortList.args[3].type(), VARIANT_TYPE_NULL);

    // A raw value carries exactly as many bytes as the integer before it.
    Decoded raw = decode(Body().header(2).i(16).i(5).i(768).raw("hello").i(1011).bytes());
    EXPECT_EQ(raw.args[0], variant(5));
    EXPECT_EQ(raw.args[1], variant(QStringLiteral("hello")));

    // Null and empty strings stay apart; booleans are any non-zero value.
    Decoded texts = decode(Body().header(3).i(128).s(QString()).i(128).s("").i(32).i(7).i(1011).bytes());
    EXPECT_TRUE(texts.args[0].text().isNull());
    EXPECT_FALSE(texts.args[1].text().isNull());
    EXPECT_TRUE(texts.args[1].text().isEmpty());
    EXPECT_EQ(texts.args[2], VARIANT_TRUE);
}

TEST(Messages, MalformedBodiesFailWithTheirMessage)
{
    QByteArray deep = Body().header(1).bytes();
    {
        Body nest;
        for (int i = 0; i < 70; ++i)
            nest.i(256).s("core.MemNode").s("n").i(0).i(1);
        deep += nest.bytes();
    }
    struct Case
    {
        const char *what;
        QByteArray body;
        const char *message;
    };
    const Case cases[] = {
        {"more values than announced", Body().header(2).i(16).i(1).i(16).i(2).i(16).i(3).i(1011).bytes(),
         "more variants than announced in the header"},
        {"raw after a string", Body().header(2).i(128).s("5").i(768).raw("hello").i(1011).bytes(),
         "Protocol error: size must preceed raw data"},
        {"raw first", Body().header(1).i(768).i(1011).bytes(), "Protocol error: size must preceed raw data"},
        {"type code 512", Body().header(1).i(512).i(1011).bytes(), "Protocol error: unknown variant"},
        {"unknown type code", Body().header(1).i(3).i(1011).bytes(), "Protocol error: unknown variant"},
        {"raw longer than the body", Body().header(2).i(16).i(1000).i(768).raw("abc").bytes(),
         "Protocol error: raw data longer than the message"},
        {"negative argc", Body().header(-1).i(1011).bytes(), "Protocol error: bad argument count"},
        {"huge argc", Body().header(0x7fffffff).i(1011).bytes(), "Protocol error: bad argument count"},
        {"cut in the header", Body().i(1).i(0).bytes(), "Protocol error: message cut short"},
        {"no end mark", Body().header(1).i(16).i(1).bytes(), "Protocol error: message cut short"},
        {"odd string size", Body().header(1).i(128).i(3).raw("abc").i(1011).bytes(),
         "Protocol error: bad string size"},
        {"string longer than the body", Body().header(1).i(128).i(0x7ffffffe).raw("ab").bytes(),
         "Protocol error: bad string size"},
        {"unknown node class", Body().header(1).i(256).s("no.Such").s("n").i(0).i(0).i(2).i(1011).bytes(),
         "Protocol error: unknown node class no.Such"},
        {"key not a string", Body().header(1).i(256).s("core.MemNode").s("n").i(1).i(16).i(1).i(16).i(2).bytes(),
         "Invalid key"},
        {"child not a node", Body().header(1).i(256).s("core.MemNode").s("n").i(0).i(1).i(16).i(1).i(2).bytes(),
         "wrong child type"},
        {"raw bytes as a child", Body().header(1).i(256).s("core.MemNode").s("n").i(0).i(1).i(768).i(2).bytes(),
         "Protocol error: size must preceed raw data"},
        {"raw bytes inside a node",
         Body().header(1).i(256).s("core.MemNode").s("n").i(1).i(128).s("k").i(16).i(3).i(1).i(768).raw("abc").bytes(),
         "Protocol error: raw data inside a node"},
        {"node not closed", Body().header(1).i(256).s("core.MemNode").s("n").i(0).i(0).i(16).i(1).i(1011).bytes(),
         "no eof"},
        {"negative child count", Body().header(1).i(256).s("core.MemNode").s("n").i(0).i(-1).i(2).bytes(),
         "Protocol error: bad child count"},
        {"nodes nested too deep", deep, "Protocol error: nodes nested too deep"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOf([&] { decode(c.body); }), QString::fromLatin1(c.message));
    }
}

TEST(Messages, RawBytesAreFreedWhenDecodingFailsAfterThem)
{
    // Raw values in every entry, the one past argc included, then a failure: the
    // leak checker of the sanitised build sees any buffer left behind.
    const QByteArray body = Body().header(2).i(16).i(3).i(768).raw("abc").i(16).i(2).i(768).raw("de")
                                .i(16).i(1).bytes();
    EXPECT_EQ(messageOf([&] { decode(body); }), QStringLiteral("more variants than announced in the header"));
}

TEST(Messages, MemoryNodesTravelWithoutTheirName)
{
    auto *root = new MemNode(QStringLiteral("root"));
    variant holder(root);
    root->setNativeProperty(QStringLiteral("b"), variant(2));
    root->setNativeProperty(QStringLiteral("a"), variant(QStringLiteral("text")));
    auto *child = new MemNode(QStringLiteral("child"));
    child->setNativeProperty(QStringLiteral("deep"), variant(true));
    root->append(variant(child));

    QByteArray frame;
    ipcSupport::marshall(frame, QString(), QStringLiteral("m"), 1, &holder, 1, 0);
    Decoded d = decode(bodyOf(frame));
    auto *copy = dynamic_cast<MemNode *>(d.args[0].nodeValue());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, root);
    EXPECT_EQ(copy->getClassId(), QString::fromLatin1(HASHNODE));
    EXPECT_EQ(copy->getName(), QString());
    EXPECT_EQ(copy->getProperties().keys(), (QList<QString>{"a", "b"}));
    EXPECT_EQ(copy->getNativeProperty("a"), variant(QStringLiteral("text")));
    EXPECT_EQ(copy->getNativeProperty("b"), variant(2));
    ASSERT_EQ(copy->getChildCount(), 1);
    auto *childCopy = dynamic_cast<MemNode *>(copy->getChild(0).nodeValue());
    ASSERT_NE(childCopy, nullptr);
    EXPECT_EQ(childCopy->getNativeProperty("deep"), VARIANT_TRUE);
}

TEST(Messages, NodesThatCannotTravelAreRefused)
{
    auto *secret = new Unserialisable;
    const variant node(secret);
    QByteArray frame;
    EXPECT_EQ(messageOf([&] { ipcSupport::marshall(frame, QString(), "m", 1, &node, 1, 0); }),
              QStringLiteral("Couldn't serialize secret"));

    // A node that holds itself cannot be written out.
    auto *loop = new MemNode(QStringLiteral("loop"));
    const variant loopHolder(loop);
    loop->setChild(0, loopHolder);
    EXPECT_EQ(messageOf([&] { ipcSupport::marshall(frame, QString(), "m", 1, &loopHolder, 1, 0); }),
              QStringLiteral("Couldn't serialize loop: nested too deep"));
    loop->clear();
}

TEST(Messages, RawBuffersShorterThanTheirCountAreNotSent)
{
    char *bytes = rawBytesCreate(2);
    const variant args[] = {variant(10), variant::fromRawBytes(bytes)};
    QByteArray frame;
    EXPECT_EQ(messageOf([&] { ipcSupport::marshall(frame, QString(), "m", 2, args, 1, 0); }),
              QStringLiteral("Protocol error: raw data shorter than its size 10"));
    rawBytesFree(bytes);
}

TEST(Messages, RepliesAreCheckedInOrder)
{
    QByteArray frame;
    ipcSupport::marshall(frame, QStringLiteral("/in"), variant(QStringLiteral("ok")), 5, 2);
    QString channel;
    variant result;
    ipcSupport::unmarshall(bodyOf(frame), channel, result, 5, 2);
    EXPECT_EQ(channel, QStringLiteral("/in"));
    EXPECT_EQ(result, variant(QStringLiteral("ok")));

    const variant two[] = {variant(1), variant(2)};
    QByteArray twoResults;
    ipcSupport::marshall(twoResults, QString(), QStringLiteral("__REPLY__"), 2, two, 5, 2);
    QByteArray call;
    ipcSupport::marshall(call, QString(), QStringLiteral("print"), 1, two, 5, 2);
    struct Case
    {
        QByteArray body;
        int serial;
        int batch;
        const char *message;
    };
    const Case cases[] = {
        {bodyOf(frame), 6, 2, "Protocol mismatch"},
        {bodyOf(frame), 5, 3, "Batch id mismatch"},
        {bodyOf(twoResults), 5, 2, "2 results"},
        {bodyOf(call), 5, 2, "print is not a reply"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(messageOf([&] { ipcSupport::unmarshall(c.body, channel, result, c.serial, c.batch); }),
                  QString::fromLatin1(c.message));
}

TEST(Messages, ThreadsMarshallingAtOnceKeepTheirOwnRawCounts)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 1; t <= 4; ++t) {
        threads.emplace_back([t, &wrong] {
            const int size = t * 3;
            char *bytes = rawBytesCreate(size_t(size));
            std::memset(bytes, 'a' + t, size_t(size));
            const variant args[] = {variant(size), variant::fromRawBytes(bytes)};
            for (int i = 0; i < 500; ++i) {
                QByteArray frame;
                ipcSupport::marshall(frame, QString(), "m", 2, args, i, t);
                Decoded d = decode(bodyOf(frame));
                if (d.args[1].text() != QString(size, QChar('a' + t)))
                    ++wrong;
            }
            rawBytesFree(bytes);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(Messages, SerialsAreUniqueAcrossThreads)
{
    std::vector<std::vector<int>> seen(4);
    std::vector<std::thread> threads;
    for (auto &list : seen)
        threads.emplace_back([&list] {
            for (int i = 0; i < 1000; ++i)
                list.push_back(ipcSupport::getSerial());
        });
    for (std::thread &thread : threads)
        thread.join();
    std::vector<int> all;
    for (auto &list : seen)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}
