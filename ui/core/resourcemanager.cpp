#include "ui/core/resourcemanager.h"

#include "ui/core/datasourcecalls.h"

#include "core/alarmsignal.h"

#include <QCoreApplication>

#include <chrono>
#include <memory>

std::mutex ResourceManager::mRequestMutex;
std::condition_variable ResourceManager::mRequestCounter;
std::thread ResourceManager::mRequestThread;
ResourceManager *ResourceManager::mpInstance = nullptr;

ResourceRequest::~ResourceRequest() = default;

ResourceManager *ResourceManager::getResourceManager()
{
    // Made once; destroyed at exit, which stops the loader if nothing did before.
    static std::unique_ptr<ResourceManager> instance = [] {
        std::unique_ptr<ResourceManager> manager(new ResourceManager);
        mpInstance = manager.get();
        installHostingHooks();
        startLoader();
        return manager;
    }();
    return instance.get();
}

void ResourceManager::startLoader()
{
    if (!mpInstance || mRequestThread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        mpInstance->mStop = false;
    }
    mRequestThread = std::thread(&ResourceManager::resourceLoop, mpInstance);
}

ResourceManager::~ResourceManager()
{
    stopLoader();
    std::lock_guard<std::mutex> lock(mRequestMutex);
    qDeleteAll(mRequests);
    mRequests.clear();
    for (const auto &posted : qAsConst(mPosted))
        delete posted.second;
    mPosted.clear();
    dropCache();
    mpInstance = nullptr;
}

bool ResourceManager::loaderRunning()
{
    return mRequestThread.joinable();
}

void ResourceManager::stopLoader()
{
    if (!mRequestThread.joinable() || mRequestThread.get_id() == std::this_thread::get_id())
        return;
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        if (mpInstance)
            mpInstance->mStop = true;
        mRequestCounter.notify_all();
    }
    mRequestThread.join();
    mRequestThread = std::thread();
}

void ResourceManager::addRequest(ResourceRequest *request)
{
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        if (!mStop) {
            mRequests.append(request);
            mRequestCounter.notify_all();
            return;
        }
    }
    delete request;
}

bool ResourceManager::waitForApplication()
{
    using namespace std::chrono_literals;
    std::unique_lock<std::mutex> lock(mRequestMutex);
    // The application object appears without telling anyone: look every 10 ms.
    while (!mStop && !QCoreApplication::instance())
        mRequestCounter.wait_for(lock, 10ms);
    // Then give the GUI thread a moment to finish its start-up first.
    mRequestCounter.wait_for(lock, 100ms, [this] { return mStop; });
    return !mStop;
}

void ResourceManager::resourceLoop()
{
    blockAlarmSignalInThisThread();
    if (!waitForApplication())
        return;
    for (;;) {
        ResourceRequest *request = nullptr;
        {
            std::unique_lock<std::mutex> lock(mRequestMutex);
            mRequestCounter.wait(lock, [this] { return mStop || !mRequests.isEmpty(); });
            if (mStop)
                return;
            request = mRequests.takeFirst();
            mInFlight = request;
            mInFlightCancelled = false;
        }
        const bool ours = serve(request);
        {
            std::lock_guard<std::mutex> lock(mRequestMutex);
            mInFlight = nullptr;
            mRequestCounter.notify_all();
        }
        if (ours)
            delete request;
    }
}

bool ResourceManager::withdrawn(const ResourceRequest *request)
{
    std::lock_guard<std::mutex> lock(mRequestMutex);
    return mInFlight == request && mInFlightCancelled;
}

bool ResourceManager::serve(ResourceRequest *request)
{
    if (withdrawn(request))
        return true;
    // A withdrawal from here on waits for the answer (removeRequestsFor).
    if (request->mType == ResourceDocument)
        loadDocument(request);
    else if (request->mType == ResourceImage)
        return loadPixmap(request);
    return true;
}
