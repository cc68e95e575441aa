#include "storedfile.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What stands at the path: 0 with its status, ENOENT when nothing does, or the error.
int statusOf(const QByteArray &path, struct stat *status)
{
    return ::stat(path.constData(), status) == 0 ? 0 : errno;
}

bool writeAll(int fd, const QByteArray &contents, off_t offset, int *error)
{
    const char *data = contents.constData();
    size_t left = size_t(contents.size());
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, left, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *error = written < 0 ? errno : ENOSPC;
            return false;
        }
        data += written;
        left -= size_t(written);
        offset += written;
    }
    return true;
}

// The folder and file name of a path.
void splitPath(const QByteArray &path, QByteArray *folder, QByteArray *name)
{
    const int slash = path.lastIndexOf('/');
    *folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    *name = path.mid(slash + 1);
}

// A new file of a name nobody else uses, beside the target; -1 with errno.
int createTemporary(const QByteArray &folder, const QByteArray &name, QByteArray *temporary)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = folder + "/." + name + '.' + QByteArray::number(qint64(::getpid())) + '.'
                     + QByteArray::number(++counter) + ".new";
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void syncFolder(const QByteArray &folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Through a temporary file renamed over the target; errno-style error, or 0.
int replaceAtomically(const QByteArray &target, const QByteArray &contents, const struct stat *old)
{
    QByteArray folder, name, temporary;
    splitPath(target, &folder, &name);
    const int fd = createTemporary(folder, name, &temporary);
    if (fd < 0)
        return errno;
    int error = 0;
    if (old) {
        // The replacement keeps who may read and write it.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
            // Only an owner's own files can be given away; the mode still follows.
        }
        ::fchmod(fd, old->st_mode & 07777);
    }
    if (writeAll(fd, contents, 0, &error) && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return error;
    }
    syncFolder(folder);
    return 0;
}

// Over the old file's own bytes, for a folder that takes no new file.
int replaceInPlace(const QByteArray &target, const QByteArray &contents)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat status;
    int error = 0;
    if (::fstat(fd, &status) != 0)
        error = errno;
    else if (!S_ISREG(status.st_mode))
        error = EINVAL;
    const off_t size = off_t(contents.size());
    if (error == 0 && size > status.st_size) {
        error = ::posix_fallocate(fd, 0, size);
        if (error != 0 && ::ftruncate(fd, status.st_size) != 0) {
            // The size stays as the failed reservation left it; the bytes are the old ones.
        }
    }
    if (error == 0 && writeAll(fd, contents, 0, &error)) {
        if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)
            error = errno;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

bool isReplaceableStoredFile(const QString &path, QString *why)
{
    if (path.isEmpty()) {
        setWhy(why, QStringLiteral("no file name"));
        return false;
    }
    struct stat status;
    const int error = statusOf(QFile::encodeName(path), &status);
    if (error == ENOENT)
        return true;
    if (error != 0) {
        setWhy(why, errorText(error));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        setWhy(why, QStringLiteral("not a regular file"));
        return false;
    }
    return true;
}

bool replaceStoredFile(const QString &path, const QByteArray &contents, QString *why)
{
    if (!isReplaceableStoredFile(path, why))
        return false;
    QByteArray target = QFile::encodeName(path);
    struct stat status;
    const bool exists = statusOf(target, &status) == 0;
    if (exists) {
        // A link is followed: the file it names is the one replaced.
        char resolved[PATH_MAX];
        if (::realpath(target.constData(), resolved))
            target = resolved;
    }
    int error = replaceAtomically(target, contents, exists ? &status : nullptr);
    // A folder that allows no new file may still hold a writable file.
    if (exists && (error == EACCES || error == EPERM || error == EROFS))
        error = replaceInPlace(target, contents);
    if (error != 0) {
        setWhy(why, errorText(error));
        return false;
    }
    return true;
}
