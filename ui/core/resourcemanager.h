#pragma once
// The loader of the files that SVG skin documents refer to. Images are decoded on a
// loader thread of its own, so that the GUI thread never waits for one; requests
// wait in a queue for it.
//
// The one manager is made by getResourceManager() (start-up calls it first thing)
// with its loader thread. The loader waits until the application object exists, then
// serves one queued request at a time until it is stopped. stopLoader() stops and
// joins it (startLoader() starts it again); the program calls it before it ends, from wherever it ends, so that no
// thread runs while the statics are destroyed.
//
// This first cut holds the queue and the loader thread; loading, decoding and the
// cache join it with the SVG hosting, and until then a request is answered with no
// data.
#include <QVector>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

class ResourceEntry;

// What a resource is.
enum ResourceType { ResourceImage = 1, ResourceDocument = 2, ResourceStyleSheet = 3 };

// One asked-for resource. complete() receives the data; the manager deletes the
// request after answering it.
class ResourceRequest
{
public:
    ResourceRequest(ResourceType type, bool async) : mType(type), mAsync(async) {}
    virtual ~ResourceRequest();
    virtual void complete(void *data, unsigned long size, ResourceType type) = 0;

    ResourceType mType;
    bool mAsync;
};

class ResourceManager
{
public:
    // The one manager, made with its loader thread on the first call.
    static ResourceManager *getResourceManager();
    // The manager once made; null before.
    static ResourceManager *mpInstance;

    // Queues a request for the loader thread; the manager owns it from here. A
    // request that comes after the loader stopped is deleted unanswered.
    void addRequest(ResourceRequest *request);

    // Stops the loader thread and waits for it: sets the stop flag under the request
    // mutex, wakes the loader when it waits on an empty queue, joins it. Requests
    // still queued stay unanswered. Does nothing when no loader runs; safe to call
    // again and from exit paths.
    static void stopLoader();
    // Starts the loader thread again after stopLoader (the manager must exist); it
    // serves what is still queued. Does nothing while one runs.
    static void startLoader();
    // Whether the loader thread runs.
    static bool loaderRunning();

    // The cache (resourcecache.cpp; entries in resourceentry.h). Entries are found by
    // their key; each counts its users. An addition that would pass the budget first
    // deletes every entry nobody uses (and is added even when the total stays above
    // it). Guarded by mCacheMutex; with the request mutex, that one is taken first.
    static constexpr qint64 kCacheBudget = 200000;

    // The first entry whose key is the `length` characters at `key`, or null.
    ResourceEntry *getCacheEntry(const char *key, quint32 length);
    // Adds an entry that starts with one user; the cache owns it from here.
    void addCacheEntry(ResourceEntry *entry);
    // Releases one use of the entry holding `data`. An entry cleared from the cache
    // while in use is deleted with its last release.
    void deleteResource(void *data);
    // Empties the cache, so that every file is read again (a skin switch): entries
    // nobody uses are deleted, the others wait for their last release.
    void clearCache();

    // The costs of the entries in use, and of all cached entries.
    qint64 usedCost() const;
    qint64 totalCost() const;
    // Entries in the cache, and cleared ones still in use.
    int cacheEntryCount() const;
    int releaseListCount() const;

    static std::mutex mCacheMutex;

    // Set when the loader is to end (guarded by mRequestMutex).
    bool mStop = false;
    // The requests waiting for the loader, first in first out (guarded by mRequestMutex).
    QVector<ResourceRequest *> mRequests;

    static std::mutex mRequestMutex;
    // Signalled when a request is queued, and when the loader is stopped.
    static std::condition_variable mRequestCounter;
    static std::thread mRequestThread;
    // Slots of the cache (a deleted entry leaves a null slot the next addition
    // reuses), the entries cleared while in use, and the costs.
    QVector<ResourceEntry *> mCache;
    QVector<ResourceEntry *> mReleaseList;
    qint64 mUsedCost = 0;
    qint64 mTotalCost = 0;

    ~ResourceManager();

private:
    ResourceManager() = default;
    ResourceManager(const ResourceManager &) = delete;
    ResourceManager &operator=(const ResourceManager &) = delete;

    // The loader thread's body.
    void resourceLoop();
    // Waits until the application object exists; false when stopped first.
    bool waitForApplication();
    // Deletes every entry of the cache and of the release list (the manager goes).
    void dropCache();
    // Deletes every unused cached entry; the caller holds mCacheMutex.
    void evictUnused();
};
