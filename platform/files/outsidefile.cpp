#include "outsidefile.h"

#include "outsidefilecache.h"

#include "aplog.h"

#include <QFile>

#include <atomic>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<unsigned long> gOpened{0};

std::string tooLarge(size_t limit)
{
    return "larger than " + std::to_string(limit) + " bytes";
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

/* Whether st is a regular file of an allowed size; "" or why not. */
std::string checkStat(const struct stat &st, size_t limit)
{
    if (!S_ISREG(st.st_mode))
        return "not a regular file (" + kindOf(st.st_mode) + ")";
    if (uintmax_t(st.st_size) > limit)
        return tooLarge(limit);
    return "";
}

void clear(std::vector<uint8_t> *bytes)
{
    bytes->clear();
    bytes->shrink_to_fit();
}

void clear(QByteArray *bytes)
{
    *bytes = QByteArray();
}

void append(std::vector<uint8_t> *bytes, const uint8_t *data, size_t n)
{
    bytes->insert(bytes->end(), data, data + n);
}

void append(QByteArray *bytes, const uint8_t *data, size_t n)
{
    bytes->append(reinterpret_cast<const char *>(data), int(n));
}

/* Opens path for reading when the rule allows it: answers the descriptor and
 * fills *st, or -1 with *why set (and *missing when no file has the name). */
int openChecked(const char *path, size_t limit, struct stat *st, std::string *why, bool *missing)
{
    /* Looked at before it is opened: opening some devices does something. */
    if (stat(path, st) != 0) {
        if (missing)
            *missing = errno == ENOENT || errno == ENOTDIR;
        *why = strerror(errno);
        return -1;
    }
    if (!(*why = checkStat(*st, limit)).empty())
        return -1;
    /* Without blocking: what is opened may have been swapped for a FIFO
     * since; it is checked again once open. */
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = strerror(errno);
        return -1;
    }
    gOpened.fetch_add(1, std::memory_order_relaxed);
    if (fstat(fd, st) != 0 || !(*why = checkStat(*st, limit)).empty()) {
        if (why->empty())
            *why = strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

/* *opened, when given, receives the status of the file read. */
template <typename Bytes>
std::string readInto(const char *path, Bytes *bytes, size_t limit, bool *missing = nullptr,
                     struct stat *opened = nullptr)
{
    clear(bytes);
    struct stat st;
    std::string why;
    const int fd = openChecked(path, limit, &st, &why, missing);
    if (opened)
        *opened = st;
    if (fd < 0)
        return why;
    bytes->reserve(int(st.st_size));
    uint8_t chunk[65536];
    size_t total = 0;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = strerror(errno);
            break;
        }
        if (n == 0)
            break;
        if (total + size_t(n) > limit) {
            why = tooLarge(limit);
            break;
        }
        append(bytes, chunk, size_t(n));
        total += size_t(n);
    }
    close(fd);
    if (!why.empty())
        clear(bytes);
    return why;
}

/* readInto, from the shown files' cache when the file did not change. The status
 * is taken before the read: a file changed meanwhile is read again next time. */
std::string readCachedAs(const char *path, struct stat *status, bool known, QByteArray *bytes, size_t limit,
                         bool *missing)
{
    known = known && checkStat(*status, limit).empty();
    if (known && OutsideFileCache::find(path, *status, bytes))
        return "";
    const struct stat before = *status;
    const std::string why = readInto(path, bytes, limit, missing, status);
    if (known && why.empty())
        OutsideFileCache::store(path, before, *bytes);
    return why;
}

std::string readCached(const char *path, QByteArray *bytes, size_t limit, bool *missing = nullptr)
{
    struct stat st;
    const bool known = stat(path, &st) == 0;
    return readCachedAs(path, &st, known, bytes, limit, missing);
}

} // namespace

std::string readOutsideFile(const char *path, std::vector<uint8_t> *bytes, size_t limit)
{
    return readInto(path, bytes, limit);
}

std::string readOutsideFile(const char *path, QByteArray *bytes, size_t limit)
{
    return readInto(path, bytes, limit);
}

namespace {

OutsideRead answer(const QByteArray &path, const std::string &why, bool missing)
{
    if (why.empty())
        return OutsideRead::Read;
    if (missing)
        return OutsideRead::Missing;
    aplog_printf(stdout, "cannot read \"%s\": %s\n", path.constData(), why.c_str());
    return OutsideRead::Refused;
}

/* A read by one of the readers above, its refusal logged. */
template <typename Read>
OutsideRead loadWith(Read read, const QString &path, QByteArray *bytes, size_t limit, QString *why)
{
    const QByteArray local = QFile::encodeName(path);
    bool missing = false;
    const std::string refusal = read(local.constData(), bytes, limit, &missing);
    if (why)
        *why = QString::fromStdString(refusal);
    return answer(local, refusal, missing);
}

} // namespace

OutsideRead loadOutsideFile(const QString &path, QByteArray *bytes, size_t limit, QString *why)
{
    const auto read = [](const char *local, QByteArray *into, size_t most, bool *missing) {
        return readInto(local, into, most, missing);
    };
    return loadWith(read, path, bytes, limit, why);
}

std::string readShownFile(const char *path, QByteArray *bytes, size_t limit)
{
    return readCached(path, bytes, limit);
}

OutsideRead loadShownFile(const QString &path, QByteArray *bytes, size_t limit, QString *why)
{
    return loadWith(readCached, path, bytes, limit, why);
}

OutsideRead loadShownFile(const QString &path, struct stat *status, QByteArray *bytes, size_t limit)
{
    const QByteArray local = QFile::encodeName(path);
    bool missing = false;
    const std::string why = readCachedAs(local.constData(), status, true, bytes, limit, &missing);
    return answer(local, why, missing);
}

unsigned long outsideFilesOpened()
{
    return gOpened.load(std::memory_order_relaxed);
}

int openOutsideFile(const QString &path, struct stat *status, OutsideRead *read, size_t limit)
{
    const QByteArray local = QFile::encodeName(path);
    std::string why;
    bool missing = false;
    const int fd = openChecked(local.constData(), limit, status, &why, &missing);
    *read = answer(local, why, missing);
    return fd;
}

OutsideRead checkOutsideFile(const QString &path, size_t limit)
{
    struct stat status;
    OutsideRead read;
    const int fd = openOutsideFile(path, &status, &read, limit);
    if (fd >= 0)
        close(fd);
    return read;
}

OutsideRead checkShownFile(const QString &path, size_t limit)
{
    const QByteArray local = QFile::encodeName(path);
    struct stat now;
    // The kind of file goes with its inode, and its size is compared: a file that
    // passed keeps passing while both are the same.
    if (stat(local.constData(), &now) == 0 && checkStat(now, limit).empty() &&
        OutsideFileCache::passed(local.constData(), now))
        return OutsideRead::Read;
    struct stat status;
    OutsideRead read;
    const int fd = openOutsideFile(path, &status, &read, limit);
    if (fd < 0)
        return read;
    close(fd);
    OutsideFileCache::keepPassed(local.constData(), status);
    return read;
}

bool outsideFileRead(const QString &path, QByteArray *bytes, size_t limit)
{
    return loadOutsideFile(path, bytes, limit) == OutsideRead::Read;
}
