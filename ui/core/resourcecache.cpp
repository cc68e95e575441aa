// The resource manager's cache: entries by key with their users, the budget, the
// release list of entries cleared while in use.
#include "ui/core/resourcemanager.h"

#include "ui/core/resourceentry.h"

#include "core/veskuri.h"
#include "player/document/parseddocuments.h"
#include "platform/files/outsidefilecache.h"

#include <cstring>

std::mutex ResourceManager::mCacheMutex;

ResourceEntry *ResourceManager::getCacheEntry(const char *key, quint32 length)
{
    if (!key)
        return nullptr;
    std::lock_guard<std::mutex> lock(mCacheMutex);
    for (ResourceEntry *entry : qAsConst(mCache))
        if (entry && entry->mLength == length && std::memcmp(entry->url(), key, length) == 0)
            return entry;
    return nullptr;
}

void ResourceManager::evictUnused()
{
    for (ResourceEntry *&entry : mCache) {
        if (entry && entry->mUseCount == 0) {
            mTotalCost -= entry->mData ? entry->getCost() : 0;
            delete entry;
            entry = nullptr;
        }
    }
}

void ResourceManager::addCacheEntry(ResourceEntry *entry)
{
    if (!entry)
        return;
    const qint64 cost = entry->mData ? entry->getCost() : 0;
    std::lock_guard<std::mutex> lock(mCacheMutex);
    if (mTotalCost + cost > kCacheBudget)
        evictUnused();
    mTotalCost += cost;
    mUsedCost += cost;
    const int freeSlot = mCache.indexOf(nullptr);
    if (freeSlot >= 0)
        mCache[freeSlot] = entry;
    else
        mCache.append(entry);
}

void ResourceManager::deleteResource(void *data)
{
    if (!data)
        return;
    std::lock_guard<std::mutex> lock(mCacheMutex);
    for (ResourceEntry *entry : qAsConst(mCache)) {
        if (!entry || entry->mData != data)
            continue;
        if (entry->mUseCount > 0 && --entry->mUseCount == 0)
            mUsedCost -= entry->getCost();
        return;
    }
    for (int i = 0; i < mReleaseList.size(); ++i) {
        ResourceEntry *entry = mReleaseList.at(i);
        if (entry->mData != data)
            continue;
        if (entry->mUseCount > 0)
            --entry->mUseCount;
        if (entry->mUseCount == 0) {
            mReleaseList.remove(i);
            delete entry;
        }
        return;
    }
}

void ResourceManager::clearCache()
{
    // A new skin: its documents and sheets are read afresh too, VESK documents
    // parsed afresh, and their paths resolved afresh.
    OutsideFileCache::clear();
    ParsedDocuments::clear();
    VeskUri::forgetResolvedPaths();
    std::lock_guard<std::mutex> requests(mRequestMutex);
    std::lock_guard<std::mutex> cache(mCacheMutex);
    for (ResourceEntry *entry : qAsConst(mCache)) {
        if (!entry)
            continue;
        if (entry->mUseCount == 0)
            delete entry;
        else
            mReleaseList.append(entry);
    }
    mCache.clear();
    mUsedCost = 0;
    mTotalCost = 0;
}

void ResourceManager::dropCache()
{
    std::lock_guard<std::mutex> lock(mCacheMutex);
    qDeleteAll(mCache);
    mCache.clear();
    qDeleteAll(mReleaseList);
    mReleaseList.clear();
    mUsedCost = 0;
    mTotalCost = 0;
}

qint64 ResourceManager::usedCost() const
{
    std::lock_guard<std::mutex> lock(mCacheMutex);
    return mUsedCost;
}

qint64 ResourceManager::totalCost() const
{
    std::lock_guard<std::mutex> lock(mCacheMutex);
    return mTotalCost;
}

int ResourceManager::cacheEntryCount() const
{
    std::lock_guard<std::mutex> lock(mCacheMutex);
    return mCache.size() - mCache.count(nullptr);
}

int ResourceManager::releaseListCount() const
{
    std::lock_guard<std::mutex> lock(mCacheMutex);
    return mReleaseList.size();
}
