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

struct Passed
{
    struct stat status;
    quint64 lastUse;
};

struct Cache
{
    std::mutex mutex;
    QHash<QByteArray, Entry> entries;
    QHash<QByteArray, Passed> passed;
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

template <typename Entries>
typename Entries::iterator usedLongestAgo(Entries &entries)
{
    auto oldest = entries.begin();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->lastUse < oldest->lastUse)
            oldest = it;
    return oldest;
}

void evictOldest(Cache &c)
{
    const auto oldest = usedLongestAgo(c.entries);
    if (oldest == c.entries.end())
        return;
    c.held -= size_t(oldest->bytes.size());
    c.entries.erase(oldest);
}

// The entry of path while it is the very file status shows, marked used; null when
// there is none.
template <typename Entries>
typename Entries::mapped_type *findSameFile(Cache &c, Entries &entries, const char *path, const struct stat &status)
{
    const auto it = entries.find(QByteArray(path));
    if (it == entries.end() || !sameFile(it->status, status))
        return nullptr;
    it->lastUse = ++c.uses;
    return &*it;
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

bool OutsideFileCache::passed(const char *path, const struct stat &status)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    return findSameFile(c, c.passed, path, status) != nullptr;
}

void OutsideFileCache::keepPassed(const char *path, const struct stat &status)
{
    const QByteArray key(path);
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.passed.remove(key);
    while (c.passed.size() >= kMaxCheckedFiles)
        c.passed.erase(usedLongestAgo(c.passed));
    c.passed.insert(key, Passed{status, ++c.uses});
}

bool OutsideFileCache::find(const char *path, const struct stat &status, QByteArray *bytes)
{
    Cache &c = cache();
    std::lock_guard<std::mutex> lock(c.mutex);
    const Entry *entry = findSameFile(c, c.entries, path, status);
    if (!entry)
        return false;
    *bytes = entry->bytes;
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
    c.passed.clear();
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
