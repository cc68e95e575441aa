// The icon resource files: the index's keys, the pictures behind them, and the
// lines that are refused.
#include "utilresfilereader.h"

#include "capture.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kIcons = QStringLiteral(VESK_ICON_FIXTURES);

QStringList gOpened;

TEST(ResFileReader, KeysNamePicturesInsideTheIndexDirectoryOnly)
{
    gOpened.clear();
    UTIL_ResFileReader::sOpenObserver = [](const QString &path) { gOpened << path; };
    const int live = UTIL_ResFileReader::liveCount();
    {
        vesktest::CaptureFd err(2);
        UTIL_ResFileReader reader(kIcons + QStringLiteral("/platform/iconres.pym"));
        EXPECT_EQ(UTIL_ResFileReader::liveCount(), live + 1);
        EXPECT_TRUE(err.text().contains("3 bad lines skipped")) << err.text().constData();
        EXPECT_EQ(reader.keyCount(), 3);
        for (const char *key : {"phone", "mail", "broken"})
            EXPECT_TRUE(reader.isResExist(QString::fromLatin1(key))) << key;
        for (const char *key : {"escape", "absolute", "no tab here", "", "Phone", "phone.png"})
            EXPECT_FALSE(reader.isResExist(QString::fromLatin1(key))) << key;

        std::unique_ptr<QPixmap> phone(reader.getPixmap(QStringLiteral("phone")));
        ASSERT_NE(phone, nullptr);
        EXPECT_EQ(phone->size(), QSize(8, 8));
        EXPECT_EQ(phone->toImage().pixel(2, 2), qRgb(0, 128, 0));
        std::unique_ptr<QPixmap> again(reader.getPixmap(QStringLiteral("phone")));
        EXPECT_NE(again.get(), phone.get()) << "a new pixmap per request";
        EXPECT_EQ(reader.getPixmap(QStringLiteral("broken")), nullptr);
        EXPECT_EQ(reader.getPixmap(QStringLiteral("escape")), nullptr);
    }
    EXPECT_EQ(UTIL_ResFileReader::liveCount(), live);
    UTIL_ResFileReader::sOpenObserver = nullptr;
    const QString directory = QFileInfo(kIcons + QStringLiteral("/platform")).absoluteFilePath();
    ASSERT_FALSE(gOpened.isEmpty());
    for (const QString &path : gOpened)
        EXPECT_EQ(QFileInfo(path).absolutePath(), directory) << path.toStdString();
}

TEST(ResFileReader, IndexLinesAndLimits)
{
    vesktest::ScratchDir dir;
    struct Case
    {
        QByteArray index;
        QStringList keys;
    } cases[] = {
        {"a\tx.png\r\nb\ty.png\r\n", {"a", "b"}},              // CRLF lines
        {"a\tfirst.png\na\tsecond.png\n", {"a"}},               // the first line of a key
        {"\tx.png\na\t\nb\tdir/../../x.png\nc\tsub/ok.png\n", {"c"}},
        {QByteArray("k\tname\0with.png\n", 16), {}},            // a NUL in the name
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index.toStdString());
        const QString path = dir.write(QStringLiteral("iconres.pym"), c.index);
        vesktest::CaptureFd err(2);
        UTIL_ResFileReader reader(path);
        EXPECT_EQ(reader.keyCount(), c.keys.size());
        for (const QString &key : c.keys)
            EXPECT_TRUE(reader.isResExist(key)) << key.toStdString();
    }
    // An index over the size limit is not read at all; a missing one holds nothing.
    QByteArray huge = "a\tx.png\n";
    huge += QByteArray(UTIL_ResFileReader::kMaxIndexBytes, 'z');
    vesktest::CaptureFd err(2);
    EXPECT_EQ(UTIL_ResFileReader(dir.write(QStringLiteral("huge.pym"), huge)).keyCount(), 0);
    EXPECT_EQ(UTIL_ResFileReader(dir.path() + QStringLiteral("/absent.pym")).keyCount(), 0);
}

} // namespace
