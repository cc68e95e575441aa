// Replacing a stored file: what stands at its name, and the folder around it.
#include "storedfile.h"

#include "stored_file_faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class StoredFile : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return mDir.filePath(name); }
    QStringList names(const QString &folder = QString()) const
    {
        return QDir(folder.isEmpty() ? mDir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir mDir;
};

TEST_F(StoredFile, ReplacesAFileThroughATemporaryOneAndKeepsItsMode)
{
    const QString file = path(QStringLiteral("state.ini"));
    write(file, "old\n");
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    QString why;
    ASSERT_TRUE(replaceStoredFile(file, "new content\n", &why)) << why.toStdString();
    EXPECT_EQ(read(file), QByteArray("new content\n"));
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    // A new file took its place: a reader holding the old one still sees it whole.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(names(), QStringList{QStringLiteral("state.ini")});
    // A missing file is made.
    ASSERT_TRUE(replaceStoredFile(path(QStringLiteral("new.ini")), "x"));
    EXPECT_EQ(read(path(QStringLiteral("new.ini"))), QByteArray("x"));
}

TEST_F(StoredFile, ALinkIsFollowedAndStays)
{
    const QString target = path(QStringLiteral("target.json"));
    const QString link = path(QStringLiteral("link.json"));
    write(target, "old");
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(replaceStoredFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read(target), QByteArray("new"));
}

// Never opened, so a FIFO without a reader does not hang the writer; nothing is
// put in place of a node.
TEST_F(StoredFile, RefusesEverythingButARegularFileOrNothing)
{
    const QString fifo = path(QStringLiteral("fifo"));
    vesktest::makeFifo(fifo);
    const QString device = path(QStringLiteral("device"));
    const bool haveDevice = vesktest::makeNullDevice(device);
    const QString folder = path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString plain = path(QStringLiteral("plain"));
    write(plain, "kept");
    const QString underFile = plain + QStringLiteral("/inside");

    QStringList refused{fifo, folder, underFile};
    if (haveDevice)
        refused << device;
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        QString why;
        EXPECT_FALSE(isReplaceableStoredFile(name, &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_FALSE(replaceStoredFile(name, "new", &why));
    }
    EXPECT_TRUE(vesktest::isFifo(fifo));
    EXPECT_TRUE(!haveDevice || vesktest::isCharDevice(device));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(read(plain), QByteArray("kept"));
    // Nothing else was left beside them.
    QStringList expected{QStringLiteral("fifo"), QStringLiteral("folder"), QStringLiteral("plain")};
    if (haveDevice)
        expected.prepend(QStringLiteral("device"));
    EXPECT_EQ(names(), expected);
    EXPECT_FALSE(replaceStoredFile(QString(), "x"));
}

// A phone's file systems often hold writable files in folders that take no new
// file: the file is then written where it is, shorter or longer than before.
TEST_F(StoredFile, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    const QString folder = path(QStringLiteral("ro"));
    const QString file = folder + QStringLiteral("/settings.cfg");
    vesktest::makeReadOnlyFolderWithWritableFile(mDir.path(), folder, file, "a somewhat long old content\n");
    struct stat before = {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &before), 0);
    {
        vesktest::ScopedOtherUser other;
        for (const QByteArray &content : {QByteArray("short\n"), QByteArray(5000, 'x'), QByteArray()}) {
            QString why;
            EXPECT_TRUE(replaceStoredFile(file, content, &why)) << why.toStdString();
            EXPECT_EQ(read(file), content);
        }
        // No new file can be made there.
        QString why;
        EXPECT_FALSE(replaceStoredFile(folder + QStringLiteral("/other.cfg"), "x", &why));
        EXPECT_FALSE(why.isEmpty());
    }
    struct stat after = {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(names(folder), QStringList{QStringLiteral("settings.cfg")});
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

} // namespace
