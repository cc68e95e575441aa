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
// getResource takes a widget's request: a cached file is answered at once, an SVG
// document or style sheet is read in the caller's thread (getDocument), an image is
// queued for the loader. Image decoding joins with the SVG hosting: until then the
// loader answers an image request with no data.
#include <QByteArray>
#include <QPair>
#include <QVector>
#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <thread>

class DOMElement;
class ResourceEntry;
class SVGWidget;
namespace TIRN {
namespace Graphics2D {
struct MMPixmap;
}
} // namespace TIRN

// What a resource is.
enum ResourceType { ResourceImage = 1, ResourceDocument = 2, ResourceStyleSheet = 3 };

// One asked-for resource. complete() receives the data; the manager deletes the
// request after answering it.
class ResourceRequest
{
public:
    // `url` (copied) names the file, as a skin document writes it.
    ResourceRequest(const char *url, ResourceType type, bool async) : mUrl(url), mType(type), mAsync(async) {}
    ResourceRequest(ResourceType type, bool async) : mType(type), mAsync(async) {}
    virtual ~ResourceRequest();
    // The answer: the data, its size, its type (0 for a cache hit). Called with no
    // lock of the manager held.
    virtual void complete(void *data, unsigned long size, ResourceType type) = 0;

    QByteArray mUrl;
    // The key the answer is cached under and looked up by (cacheKey: the file the
    // URL resolves to), set when the manager takes the request. An answer cached
    // under the URL as written would never be found again.
    QByteArray mKey;
    ResourceType mType;
    // The element that asked and the widget whose document receives the result; null
    // when not given.
    DOMElement *mElement = nullptr;
    SVGWidget *mOwner = nullptr;
    bool mAsync;
};

// A request for an image, with the size it is wanted at (0 when not given): a
// large JPEG wanted much smaller is decoded directly at the wanted size.
class ImageRequest : public ResourceRequest
{
public:
    ImageRequest(const char *url, bool async, qint32 wantedWidth = 0, qint32 wantedHeight = 0)
        : ResourceRequest(url, ResourceImage, async), mWantedWidth(wantedWidth), mWantedHeight(wantedHeight)
    {
    }
    qint32 mWantedWidth;
    qint32 mWantedHeight;
};

class ResourceManager
{
public:
    // The one manager, made with its loader thread on the first call.
    static ResourceManager *getResourceManager();
    // The manager once made; null before.
    static ResourceManager *mpInstance;

    // Takes a request (the manager owns it from here): 0 when it is null or its file
    // is not found (the request is deleted unanswered), else 1. A cached file is
    // answered at once with one more user; otherwise a synchronous request is loaded
    // at once (getDocument; images are always asynchronous) and an asynchronous one
    // queued.
    int getResource(ResourceRequest *request);

    // Reads an SVG document or style sheet whole and answers with a new buffer (one
    // byte longer, 0-terminated, which complete takes over) and type 3 for a name
    // ending in ".css", else 2. A file that cannot be opened is logged; a short read
    // gives no answer. Deletes the request.
    void getDocument(ResourceRequest *request);

    // Loads an image (resourceimage.cpp) and answers with its MMPixmap, size 0 and
    // type 0, after caching it under its cacheKey ("/velm/" names: under the name as
    // given) with one user, which the receiver releases with deleteResource. A file
    // not found, not decodable, or whose decoded picture would have a side above
    // kMaxImageSide gives no answer. A "/velm/" name is made in the GUI thread: from
    // any other thread the request is handed to it. Deletes the request.
    void getPixmap(ResourceRequest *request);
    static constexpr int kMaxImageSide = 4096;
    // Whether the request is for an image of the platform's icon resources ("/velm/"
    // names), which is no file.
    static bool isNamedImage(const ResourceRequest &request);
    // The cache key of a request for the file at `path`: the path, and for an image
    // wanted at a size, that size too ("path#WxH"). A picture decoded small for one box
    // is not the picture another request wants: keyed by the path alone, a later
    // full-size request would get the thumbnail.
    static QByteArray cacheKey(const ResourceRequest &request, const char *path);

    // Queues a request for the loader thread; the manager owns it from here. A
    // request that comes after the loader stopped is deleted unanswered.
    void addRequest(ResourceRequest *request);
    // Takes the request out of the queue when it is there, and deletes it.
    void removeRequest(ResourceRequest *request);
    // Deletes the queued requests of `owner` (when given) and of `element` (when
    // given), newest first. A matching request the loader has taken is withdrawn:
    // it is not answered unless its answer has begun, and this waits until the
    // loader has let it go (but from inside that answer, in the loader's thread), so
    // that no answer reaches a widget that is gone.
    void removeRequestsFor(SVGWidget *owner, DOMElement *element);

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
    // The request the loader is serving, and whether it was withdrawn meanwhile
    // (guarded by mRequestMutex; mRequestCounter is signalled when it is let go).
    ResourceRequest *mInFlight = nullptr;
    bool mInFlightCancelled = false;

    static std::mutex mRequestMutex;
    // Signalled when a request is queued, and when the loader is stopped.
    static std::condition_variable mRequestCounter;
    static std::thread mRequestThread;
    // The "/velm/" requests handed to the GUI thread and not served yet, each under
    // the number it was handed over with (guarded by mRequestMutex).
    QVector<QPair<quint64, ResourceRequest *>> mPosted;
    quint64 mPostedSerial = 0;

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
    // getDocument's reading and answer, without deleting the request.
    void loadDocument(ResourceRequest *request);
    // Serves one request the loader took, unless it is withdrawn first; answers
    // false when the request was handed to the GUI thread (and is not the loader's
    // to delete any more).
    bool serve(ResourceRequest *request);
    // getPixmap's loading and answer, without deleting the request; false when it was
    // handed to the GUI thread.
    bool loadPixmap(ResourceRequest *request);
    // Hands a "/velm/" request to the GUI thread, and serves it there.
    void postNamedImage(ResourceRequest *request);
    void serveNamedImage(quint64 serial);
    // Makes a "/velm/" image through the global context's mGetResourceImage, caches
    // it and answers with it (GUI thread only).
    void answerNamedImage(ResourceRequest *request);
    // Caches a decoded image under `key` and answers the request with it, unless the
    // request was withdrawn while the loader served it: then the image is released
    // at once (it stays cached, unused).
    void answerImage(ResourceRequest *request, const char *key, TIRN::Graphics2D::MMPixmap *pixmap);
    // Whether the loader's request was withdrawn.
    bool withdrawn(const ResourceRequest *request);
    // The cached entry of `path`, with one more user, or null (one hold of the cache mutex).
    ResourceEntry *useCacheEntry(const char *path);
};
