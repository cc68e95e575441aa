// The QCop wire format: golden bytes, reading frames that arrive in pieces,
// and refusing malformed or oversized frames without waiting for them.
#include "qcopframe.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Reads one frame from bytes; consumed tells how many bytes it took.
QCopFrame::Result readFrom(const QByteArray &bytes, QCopMessage &message, QString &error, qint64 *consumed = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const QCopFrame::Result result = QCopFrame::read(buffer, message, error);
    if (consumed)
        *consumed = buffer.pos();
    return result;
}

struct Golden
{
    const char *name;
    QCopMessage message;
    const char *bytes;
};

const Golden goldens[] = {
    {"system message without data",
     {QStringLiteral("PYM/System"), "LCDOff", QByteArray()},
     "51434f50 00000026"
     " 00000014 0050 0059 004d 002f 0053 0079 0073 0074 0065 006d"
     " 00000006 4c43444f6666"
     " ffffffff"},
    {"non-ASCII channel, empty message and data",
     {QString(QChar(0xdc)), QByteArray(""), QByteArray("")},
     "51434f50 0000000e 00000002 00dc 00000000 00000000"},
    {"binary data", {QStringLiteral("c"), "m", QByteArray("\x01\xff", 2)},
     "51434f50 00000011 00000002 0063 00000001 6d 00000002 01ff"},
};

TEST(QCopFrame, GoldenBytesEncodeAndDecodeBothWays)
{
    for (const Golden &golden : goldens) {
        SCOPED_TRACE(golden.name);
        EXPECT_EQ(QCopFrame::encode(golden.message).toHex(), hex(golden.bytes).toHex());

        QCopMessage decoded;
        QString error;
        qint64 consumed = 0;
        ASSERT_EQ(readFrom(hex(golden.bytes), decoded, error, &consumed), QCopFrame::Result::Frame)
            << error.toStdString();
        EXPECT_EQ(consumed, hex(golden.bytes).size());
        EXPECT_EQ(decoded.channel, golden.message.channel);
        EXPECT_EQ(decoded.message, golden.message.message);
        EXPECT_EQ(decoded.data, golden.message.data);
        EXPECT_EQ(decoded.message.isNull(), golden.message.message.isNull());
        EXPECT_EQ(decoded.data.isNull(), golden.message.data.isNull());
    }
}

// Frames that arrive a byte at a time are read whole, in order, and only once
// their last byte is there.
TEST(QCopFrame, FramesArrivingInPiecesAreReadWhenComplete)
{
    const QByteArray first = QCopFrame::encode({QStringLiteral("PYM/System"), "LCDOff", QByteArray()});
    const QByteArray second = QCopFrame::encode({QStringLiteral("PYM/System"), "LCDOn", "x"});
    const QByteArray stream = first + second;

    QByteArray pending;
    std::vector<std::pair<int, QCopMessage>> frames; // offset after which each frame came out
    for (int i = 0; i < stream.size(); ++i) {
        pending.append(stream.at(i));
        QBuffer buffer(&pending);
        buffer.open(QIODevice::ReadOnly);
        QCopMessage message;
        QString error;
        const QCopFrame::Result result = QCopFrame::read(buffer, message, error);
        ASSERT_NE(result, QCopFrame::Result::Malformed) << error.toStdString();
        if (result == QCopFrame::Result::Frame)
            frames.emplace_back(i + 1, message);
        else
            EXPECT_EQ(buffer.pos(), 0) << "a partial frame stays in the device";
        const qint64 consumed = buffer.pos();
        buffer.close();
        pending.remove(0, int(consumed));
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].first, first.size());
    EXPECT_EQ(frames[0].second.message, QByteArray("LCDOff"));
    EXPECT_EQ(frames[1].first, stream.size());
    EXPECT_EQ(frames[1].second.message, QByteArray("LCDOn"));
    EXPECT_EQ(frames[1].second.data, QByteArray("x"));
    EXPECT_TRUE(pending.isEmpty());
}

TEST(QCopFrame, MalformedFramesAreRefusedAtOnce)
{
    const struct
    {
        const char *name;
        const char *bytes;
        const char *errorWord;
    } cases[] = {
        {"bad magic", "58585858 00000000", "magic"},
        {"body over the limit, refused before it arrives", "51434f50 00100001", "limit"},
        {"largest length", "51434f50 ffffffff", "limit"},
        {"field longer than the body", "51434f50 00000004 00000010", "field"},
        {"odd byte count of a string", "51434f50 0000000f 00000003 006300 ffffffff ffffffff", "field"},
        {"bytes after the last field", "51434f50 00000011 00000002 0063 00000001 6d ffffffff 00 00", "follow"},
        {"empty channel name", "51434f50 0000000d 00000000 00000001 6d ffffffff", "channel"},
        {"null channel name", "51434f50 0000000d ffffffff 00000001 6d ffffffff", "channel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QCopMessage message;
        QString error;
        EXPECT_EQ(readFrom(hex(c.bytes), message, error), QCopFrame::Result::Malformed);
        EXPECT_TRUE(error.contains(QLatin1String(c.errorWord))) << error.toStdString();
    }
}

TEST(QCopFrame, BodySizeLimitIsExact)
{
    // channel "c" and an empty message take 14 bytes of the body.
    const int largestData = QCopFrame::MaxBodyBytes - 14;
    const QByteArray largest = QCopFrame::encode({QStringLiteral("c"), "", QByteArray(largestData, 'd')});
    ASSERT_EQ(largest.size(), QCopFrame::MaxFrameBytes);
    QCopMessage message;
    QString error;
    ASSERT_EQ(readFrom(largest, message, error), QCopFrame::Result::Frame) << error.toStdString();
    EXPECT_EQ(message.data.size(), largestData);

    EXPECT_TRUE(QCopFrame::encode({QStringLiteral("c"), "", QByteArray(largestData + 1, 'd')}).isEmpty());
    EXPECT_TRUE(QCopFrame::encode({QString(), "m", QByteArray()}).isEmpty());
}

} // namespace
