// The files read again on every show: one that did not change is not opened again,
// any change to it is seen at the next read, and what is kept stays within its bound.
#include "capture.h"
#include "outsidefile.h"
#include "outsidefilecache.h"
#include "scoped_env.h"
#include "utiluisoundplayer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Writes the file and dates it a minute back, as a skin installed earlier is.
void writeSettled(const QString &path, const QByteArray &bytes, int minutesBack = 1)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_TRUE(file.flush()); // before the date: a later write would date it now
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesBack),
                                 QFileDevice::FileModificationTime));
}

// The bytes read and the number of files opened for them.
std::pair<QByteArray, unsigned long> readCounting(const QString &path, size_t limit = MaxOutsideFileBytes)
{
    const unsigned long before = outsideFilesOpened();
    QByteArray bytes;
    EXPECT_EQ(loadShownFile(path, &bytes, limit), OutsideRead::Read);
    return {bytes, outsideFilesOpened() - before};
}

class ShownFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        OutsideFileCache::clear();
        mPath = mDir.filePath(QStringLiteral("view.svg"));
    }
    void TearDown() override { OutsideFileCache::clear(); }

    QTemporaryDir mDir;
    QString mPath;
};

} // namespace

TEST_F(ShownFiles, AFileThatDidNotChangeIsOpenedOnceAndEveryChangeIsReadAgain)
{
    struct Change
    {
        const char *what;
        std::function<void(const QString &path)> make;
        QByteArray expected;
    };
    const Change changes[] = {
        {"the same size written over, dated back two minutes",
         [](const QString &path) { writeSettled(path, "<svg id='b'/>", 2); }, "<svg id='b'/>"},
        {"a longer text",
         [](const QString &path) { writeSettled(path, "<svg id='longer'/>"); }, "<svg id='longer'/>"},
        {"another file renamed over it",
         [this](const QString &path) {
             const QString other = mDir.filePath(QStringLiteral("other.svg"));
             writeSettled(other, "<svg id='c'/>");
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         },
         "<svg id='c'/>"},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.what);
        writeSettled(mPath, "<svg id='a'/>");
        EXPECT_EQ(readCounting(mPath), std::make_pair(QByteArray("<svg id='a'/>"), 1ul));
        EXPECT_EQ(readCounting(mPath), std::make_pair(QByteArray("<svg id='a'/>"), 0ul));
        change.make(mPath);
        EXPECT_EQ(readCounting(mPath), std::make_pair(change.expected, 1ul));
        EXPECT_EQ(readCounting(mPath), std::make_pair(change.expected, 0ul));
    }
}

TEST_F(ShownFiles, AFileJustWrittenIsReadEachTimeUntilItsTimesSettle)
{
    QFile file(mPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg/>");
    file.close();
    EXPECT_EQ(readCounting(mPath).second, 1ul);
    EXPECT_EQ(readCounting(mPath).second, 1ul);
    EXPECT_EQ(OutsideFileCache::fileCount(), 0);
}

TEST_F(ShownFiles, AKeptFileIsStillRefusedPastTheReadersLimitAndGoneWithTheCache)
{
    writeSettled(mPath, QByteArray(100, 'x'));
    EXPECT_EQ(readCounting(mPath).second, 1ul);
    QByteArray bytes;
    QString why;
    EXPECT_EQ(loadShownFile(mPath, &bytes, 99, &why), OutsideRead::Refused);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(why, QStringLiteral("larger than 99 bytes"));
    OutsideFileCache::clear();
    EXPECT_EQ(readCounting(mPath).second, 1ul);
}

TEST_F(ShownFiles, WhatIsKeptStaysWithinTheBudgetTheFilesUsedLongestAgoGoingFirst)
{
    const QString big = mDir.filePath(QStringLiteral("big.svg"));
    writeSettled(big, QByteArray(int(OutsideFileCache::kMaxEntryBytes) + 1, 'x'));
    readCounting(big);
    EXPECT_EQ(OutsideFileCache::fileCount(), 0);

    const int fits = int(OutsideFileCache::kBudgetBytes / OutsideFileCache::kMaxEntryBytes);
    QStringList paths;
    for (int i = 0; i <= fits; ++i) {
        paths.append(mDir.filePath(QStringLiteral("f%1.svg").arg(i)));
        writeSettled(paths.last(), QByteArray(int(OutsideFileCache::kMaxEntryBytes), char('a' + i)));
        readCounting(paths.last());
        if (i == 1)
            readCounting(paths.first()); // the first is used again: the second is now the oldest
        EXPECT_LE(OutsideFileCache::heldBytes(), OutsideFileCache::kBudgetBytes);
    }
    EXPECT_EQ(OutsideFileCache::fileCount(), fits);
    EXPECT_EQ(readCounting(paths.first()).second, 0ul);
    EXPECT_EQ(readCounting(paths.at(1)).second, 1ul);
}

// A key's click sound is checked on every key before it is handed on by name: one
// that passed and did not change is not opened again; a changed one is checked
// again, and a FIFO put in its place is refused.
TEST_F(ShownFiles, AClickSoundIsOpenedAgainOnlyOnceItChanged)
{
    std::vector<QString> played;
    const auto oldHook = UTIL_UI_Sound_Player::setPlayHook([&](const QString &path) { played.push_back(path); });
    const vesktest::ScopedEnv sounds("VESK_UI_SOUND_DIR", QFile::encodeName(mDir.path()).constData());
    const QString sound = mDir.filePath(QStringLiteral("click.wav"));
    const auto openedToPlay = [] {
        const unsigned long before = outsideFilesOpened();
        UTIL_UI_Sound_Player::playSound("click.wav", 2);
        return outsideFilesOpened() - before;
    };
    writeSettled(sound, "RIFF");
    EXPECT_EQ(openedToPlay(), 1ul);
    EXPECT_EQ(openedToPlay(), 0ul);
    writeSettled(sound, "RIFF2");
    EXPECT_EQ(openedToPlay(), 1ul);
    EXPECT_EQ(openedToPlay(), 0ul);
    EXPECT_EQ(played.size(), 4u);
    ASSERT_TRUE(QFile::remove(sound));
    ASSERT_EQ(::mkfifo(QFile::encodeName(sound).constData(), 0600), 0);
    {
        vesktest::CaptureFd err(2);
        EXPECT_EQ(openedToPlay(), 0ul);
    }
    EXPECT_EQ(played.size(), 4u);
    UTIL_UI_Sound_Player::setPlayHook(oldHook);
}
