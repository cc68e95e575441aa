#pragma once
// The failures around a write of stored data that tests provoke for real: a folder
// that allows no new file while the file in it stays writable, and a device or a
// FIFO where the file should be.
//
// Tests run as root, where permission bits stop no write. ScopedOtherUser makes
// the process's effective user an unprivileged one while it lives (glibc applies
// it to every thread), so that a folder of mode 0555 really refuses a new file.
// Run without root, the bits already hold and it changes nothing.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vesktest {

class ScopedOtherUser
{
public:
    static constexpr uid_t kNobody = 65534;
    ScopedOtherUser()
    {
        if (::geteuid() != 0)
            return;
        mSwitched = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        EXPECT_TRUE(mSwitched) << "cannot take another user";
    }
    ~ScopedOtherUser()
    {
        if (mSwitched) {
            EXPECT_EQ(::seteuid(0), 0);
            EXPECT_EQ(::setegid(0), 0);
        }
    }
    ScopedOtherUser(const ScopedOtherUser &) = delete;
    ScopedOtherUser &operator=(const ScopedOtherUser &) = delete;

private:
    bool mSwitched = false;
};

inline QByteArray localPath(const QString &path)
{
    return QFile::encodeName(path);
}

// A folder (and the test's folder above it) that others may enter and read; the
// folder allows no new file, the file in it (written with the content) may be
// written by anyone.
inline void makeReadOnlyFolderWithWritableFile(const QString &testDir, const QString &folder,
                                               const QString &file, const QByteArray &content)
{
    ASSERT_EQ(::chmod(localPath(testDir).constData(), 0755), 0);
    ASSERT_EQ(::mkdir(localPath(folder).constData(), 0755), 0);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(content), content.size());
    out.close();
    ASSERT_EQ(::chmod(localPath(file).constData(), 0666), 0);
    ASSERT_EQ(::chmod(localPath(folder).constData(), 0555), 0);
}

inline void makeFifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(localPath(path).constData(), 0666), 0);
}

// A character device like the null device, made in the test's own folder so that a
// writer that wrongly replaces it replaces only this node. False where the system
// allows no device node to be made.
inline bool makeNullDevice(const QString &path)
{
    return ::mknod(localPath(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline bool isFifo(const QString &path)
{
    struct stat status = {};
    return ::lstat(localPath(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

inline bool isCharDevice(const QString &path)
{
    struct stat status = {};
    return ::lstat(localPath(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace vesktest
