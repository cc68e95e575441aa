// Taking requests: cache hits, synchronous documents and style sheets, the queue for
// the loader, and withdrawing requests.
#include "ui/core/resourcemanager.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resolvedpath.h"
#include "ui/core/resourceentry.h"

#include "core/aplogprintf.h"

#include "platform/files/outsidefile.h"

#include <QFile>

#include <cstring>

namespace {

bool isStyleSheet(const QByteArray &path)
{
    return path.endsWith(".css");
}

} // namespace

QByteArray ResourceManager::cacheKey(const ResourceRequest &request, const char *path)
{
    QByteArray key(path);
    const auto *image = dynamic_cast<const ImageRequest *>(&request);
    if (image && image->mWantedWidth > 0 && image->mWantedHeight > 0)
        key += '#' + QByteArray::number(image->mWantedWidth) + 'x' + QByteArray::number(image->mWantedHeight);
    return key;
}

ResourceEntry *ResourceManager::useCacheEntry(const char *path)
{
    const quint32 length = quint32(std::strlen(path));
    std::lock_guard<std::mutex> lock(mCacheMutex);
    for (ResourceEntry *entry : qAsConst(mCache)) {
        if (!entry || entry->mLength != length || std::memcmp(entry->url(), path, length) != 0)
            continue;
        if (entry->mUseCount++ == 0)
            mUsedCost += entry->mData ? entry->getCost() : 0;
        return entry;
    }
    return nullptr;
}

int ResourceManager::getResource(ResourceRequest *request)
{
    if (!request)
        return 0;
    void *cached = nullptr;
    {
        // A "/velm/" image is no file: it is cached under its name as given.
        const bool named = isNamedImage(*request);
        const ResolvedPath path(request->mUrl.constData());
        if (!named && !path.found()) {
            delete request;
            return 0;
        }
        const QByteArray key = named ? request->mUrl : cacheKey(*request, path.path());
        request->mKey = key;
        if (ResourceEntry *entry = useCacheEntry(key.constData()))
            cached = entry->mData;
    }
    if (cached) {
        request->complete(cached, 0, ResourceType(0));
        delete request;
        return 1;
    }
    if (request->mAsync || request->mType == ResourceImage)
        addRequest(request);
    else
        getDocument(request);
    return 1;
}

void ResourceManager::loadDocument(ResourceRequest *request)
{
    ResolvedPath path(request->mUrl.constData());
    if (!path.found())
        return;
    QByteArray bytes;
    const OutsideRead read = loadShownFile(QFile::decodeName(path.path()), path.status(), &bytes);
    if (read == OutsideRead::Missing)
        VLOG(3, "(%s:%d)[~~~~GRENDAVOS~~~~]open file %s failed\n", "MMResourceMgr", __LINE__, path.path());
    if (read != OutsideRead::Read)
        return;
    char *buffer = static_cast<char *>(std::malloc(size_t(bytes.size()) + 1));
    if (!buffer)
        return;
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()) + 1);
    const ResourceType type = isStyleSheet(QByteArray(path.path())) ? ResourceStyleSheet : ResourceDocument;
    request->complete(buffer, (unsigned long)bytes.size(), type);
}

void ResourceManager::getDocument(ResourceRequest *request)
{
    loadDocument(request);
    removeRequest(request);
}

void ResourceManager::removeRequest(ResourceRequest *request)
{
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        mRequests.removeOne(request);
    }
    delete request;
}

void ResourceManager::removeRequestsFor(SVGWidget *owner, DOMElement *element)
{
    const auto matches = [owner, element](const ResourceRequest *request) {
        return (owner && request->mOwner == owner) || (element && request->mElement == element);
    };
    std::unique_lock<std::mutex> lock(mRequestMutex);
    for (int i = mRequests.size() - 1; i >= 0; --i) {
        if (matches(mRequests.at(i)))
            delete mRequests.takeAt(i);
    }
    // "/velm/" requests handed to the GUI thread and not served yet.
    for (int i = mPosted.size() - 1; i >= 0; --i) {
        if (matches(mPosted.at(i).second))
            delete mPosted.takeAt(i).second;
    }
    // The loader's request is not lost to the widget going away: it is withdrawn,
    // and the loader, which answers nothing withdrawn, is waited for.
    if (mInFlight && matches(mInFlight)) {
        mInFlightCancelled = true;
        // Withdrawn from inside its own answer, in the loader: nothing to wait for.
        if (mRequestThread.get_id() == std::this_thread::get_id())
            return;
        ResourceRequest *const inFlight = mInFlight;
        mRequestCounter.wait(lock, [this, inFlight] { return mInFlight != inFlight; });
    }
}
