#include "outsidefilecache.h"

#include <QHash>

#include <mutex>
#include <time.h>

namespace {

struct Entry
{
    struct stat status;
    QByteArray bytes;
    quint64 lastUse;
};

struct Cache
{
    std::mutex mutex;
    QHash<QByteArray, Entry> entries;
    size_t held = 0;
    quint64 uses = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

// Times move in steps of the kernel's coarse clock: a file written again within
// one step keeps its times. Two seconds covers every file system's step.
const time_t kSettleSeconds = 2;

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           sameTime(a.st_mtim, b.st_mtim) && sameTime(a.st_ctim, b.st_ctim);
}

bool settled(const struct stat &status)
{
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - status.st_mtim.tv_sec >= kSettleSeconds;
}

void evictOldest(Cache &c)
{
    auto oldest = c.entries.end();
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
        if (oldest == c.entries.end() || it->lastUse < oldest->lastUse)
            oldest = it;
    if (oldest == c.entries.end())
        return;
    c.held -= size_t(oldest->bytes.size());
    c.entries.erase(oldest);
}

void remove(Cache &c, const QByteArray &key)
{
    const auto it = c.entries.find(key);
    if (it == c.entries.end())
        return;
    c.held -= size_t(it->bytes.size());
    c.entries.erase(it);
}

} // namespace

bool OutsideFileCache::find(const char *path, const struct stat &status, QByteArray *bytes)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    const auto it = c.entries.find(QByteArray(path));
    if (it == c.entries.end() || !sameFile(it->status, status))
        return false;
    it->lastUse = ++c.uses;
    *bytes = it->bytes;
    return true;
}

void OutsideFileCache::store(const char *path, const struct stat &status, const QByteArray &bytes)
{
    const QByteArray key(path);
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    remove(c, key);
    if (size_t(bytes.size()) > kMaxEntryBytes || qint64(bytes.size()) != qint64(status.st_size) || !settled(status))
        return;
    while (!c.entries.isEmpty() && c.held + size_t(bytes.size()) > kBudgetBytes)
        evictOldest(c);
    c.entries.insert(key, Entry{status, bytes, ++c.uses});
    c.held += size_t(bytes.size());
}

void OutsideFileCache::clear()
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.entries.clear();
    c.held = 0;
}

size_t OutsideFileCache::heldBytes()
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.held;
}

int OutsideFileCache::fileCount()
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return c.entries.size();
}
