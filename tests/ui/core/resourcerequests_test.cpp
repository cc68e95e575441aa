// Taking requests: style sheets and documents read in the caller's thread, cache
// hits answered at once, files not found refused, and requests withdrawn for a
// widget, also while the loader serves one of them.
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"

#include "capture.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

namespace {

// What happened to one request.
struct Outcome
{
    std::atomic<bool> answered{false};
    std::atomic<bool> deleted{false};
    QByteArray data;
    unsigned long size = 0;
    int type = -1;
    void *pointer = nullptr;
};

class RecordingRequest : public ResourceRequest
{
public:
    RecordingRequest(const QByteArray &url, ResourceType type, bool async, std::shared_ptr<Outcome> outcome,
                     SVGWidget *owner = nullptr, QList<int> *deletions = nullptr, int id = 0)
        : ResourceRequest(url.constData(), type, async), mOutcome(std::move(outcome)), mDeletions(deletions), mId(id)
    {
        mOwner = owner;
    }
    ~RecordingRequest() override
    {
        mOutcome->deleted = true;
        if (mDeletions)
            mDeletions->append(mId);
    }
    void complete(void *data, unsigned long size, ResourceType type) override
    {
        mOutcome->pointer = data;
        mOutcome->size = size;
        mOutcome->type = type;
        if (type == ResourceDocument || type == ResourceStyleSheet) {
            mOutcome->data = QByteArray(static_cast<const char *>(data));
            std::free(data);
        }
        mOutcome->answered = true;
    }

private:
    std::shared_ptr<Outcome> mOutcome;
    QList<int> *mDeletions;
    int mId;
};

// A small picture the loader decodes.
QByteArray pngBytes()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

SVGWidget *widget(int n)
{
    return reinterpret_cast<SVGWidget *>(quintptr(0x1000 * n));
}

class ResourceRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = ResourceManager::getResourceManager();
        ResourceManager::startLoader();
    }
    void TearDown() override
    {
        ResourceManager::startLoader();
        mManager->clearCache();
    }
    QByteArray file(const QString &name, const QByteArray &content)
    {
        return mDir.write(name, content).toLocal8Bit();
    }

    vesktest::ScratchDir mDir;
    ResourceManager *mManager = nullptr;
};

TEST_F(ResourceRequests, StyleSheetsAndDocumentsAreReadAtOnce)
{
    const struct {
        const char *name;
        ResourceType asked;
        int type;
    } cases[] = {{"a/colors.css", ResourceStyleSheet, 3}, {"a/list.svg", ResourceDocument, 2},
                 {"a/list.svgz.css", ResourceDocument, 3}};
    for (const auto &c : cases) {
        const QByteArray path = file(QLatin1String(c.name), "<svg/>");
        auto outcome = std::make_shared<Outcome>();
        EXPECT_EQ(mManager->getResource(new RecordingRequest(path, c.asked, false, outcome)), 1);
        EXPECT_TRUE(outcome->answered) << c.name;
        EXPECT_TRUE(outcome->deleted) << c.name;
        EXPECT_EQ(outcome->type, c.type) << c.name;
        EXPECT_EQ(outcome->size, 6u);
        EXPECT_EQ(outcome->data, QByteArray("<svg/>"));
    }
}

TEST_F(ResourceRequests, AFileNotFoundIsRefused)
{
    for (const QByteArray &url : {QByteArray("/no/such/file.css"), file(QStringLiteral("empty.css"), QByteArray())}) {
        auto outcome = std::make_shared<Outcome>();
        EXPECT_EQ(mManager->getResource(new RecordingRequest(url, ResourceStyleSheet, false, outcome)), 0);
        EXPECT_TRUE(outcome->deleted);
        EXPECT_FALSE(outcome->answered);
    }
    EXPECT_EQ(mManager->getResource(nullptr), 0);
}

TEST_F(ResourceRequests, ACachedFileIsAnsweredAtOnceWithOneMoreUser)
{
    const QByteArray path = file(QStringLiteral("skin/a.png"), "png");
    auto *entry = new ResourceEntry(path.constData(), ResourceImage, &mDir);
    mManager->addCacheEntry(entry);
    auto outcome = std::make_shared<Outcome>();
    EXPECT_EQ(mManager->getResource(new RecordingRequest(path, ResourceImage, true, outcome)), 1);
    EXPECT_TRUE(outcome->answered) << "in the requesting thread, without the loader";
    EXPECT_EQ(outcome->pointer, &mDir);
    EXPECT_EQ(outcome->size, 0u);
    EXPECT_EQ(outcome->type, 0);
    EXPECT_EQ(entry->mUseCount, 2u);
    mManager->deleteResource(&mDir);
    mManager->deleteResource(&mDir);
}

// A request that holds the loader inside its answer until released.
class HoldingRequest : public ResourceRequest
{
public:
    HoldingRequest(const QByteArray &url, SVGWidget *owner, std::promise<void> *entered,
                   std::shared_future<void> release, std::atomic<int> *clock, std::atomic<int> *answeredAt)
        : ResourceRequest(url.constData(), ResourceImage, true), mEntered(entered), mRelease(std::move(release)),
          mClock(clock), mAnsweredAt(answeredAt)
    {
        mOwner = owner;
    }
    void complete(void *data, unsigned long, ResourceType) override
    {
        mEntered->set_value();
        mRelease.wait();
        *mAnsweredAt = ++*mClock;
        ResourceManager::mpInstance->deleteResource(data);
    }

private:
    std::promise<void> *mEntered;
    std::shared_future<void> mRelease;
    std::atomic<int> *mClock;
    std::atomic<int> *mAnsweredAt;
};

TEST_F(ResourceRequests, WithdrawingDropsAWidgetsQueuedRequestsNewestFirst)
{
    const QByteArray path = file(QStringLiteral("a.png"), pngBytes());
    // The loader is held inside another widget's request while these queue up.
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<int> clock{0}, answeredAt{0};
    // (Another file: the held one is cached before its answer.)
    const QByteArray held = file(QStringLiteral("held.png"), pngBytes());
    mManager->addRequest(new HoldingRequest(held, widget(9), &entered, release.get_future().share(), &clock, &answeredAt));
    entered.get_future().wait();
    QList<int> deletions;
    std::vector<std::shared_ptr<Outcome>> outcomes;
    const int owners[] = {1, 2, 1, 3, 1};
    for (int i = 0; i < 5; ++i) {
        outcomes.push_back(std::make_shared<Outcome>());
        mManager->getResource(new RecordingRequest(path, ResourceImage, true, outcomes.back(), widget(owners[i]),
                                                   &deletions, i));
    }
    mManager->removeRequestsFor(widget(1), nullptr);
    EXPECT_EQ(deletions, (QList<int>{4, 2, 0}));
    mManager->removeRequestsFor(nullptr, nullptr);
    EXPECT_EQ(deletions.size(), 3) << "nothing given, nothing matches";

    release.set_value();
    EXPECT_TRUE(vesktest::waitFor([&] { return outcomes[3]->deleted.load(); }, 10000));
    EXPECT_TRUE(outcomes[1]->answered && outcomes[3]->answered);
    EXPECT_FALSE(outcomes[0]->answered || outcomes[2]->answered || outcomes[4]->answered);
    mManager->deleteResource(outcomes[1]->pointer);
    mManager->deleteResource(outcomes[3]->pointer);
}

TEST_F(ResourceRequests, WithdrawingTheRequestInHandWaitsForTheLoader)
{
    const QByteArray path = file(QStringLiteral("held.png"), pngBytes());
    std::promise<void> entered;
    std::promise<void> release;
    std::atomic<int> clock{0}, answeredAt{0}, withdrawnAt{0};
    mManager->addRequest(new HoldingRequest(path, widget(7), &entered, release.get_future().share(), &clock, &answeredAt));
    entered.get_future().wait();

    std::thread widgetGoing([&] {
        mManager->removeRequestsFor(widget(7), nullptr);
        withdrawnAt = ++clock;
    });
    ASSERT_TRUE(vesktest::waitFor([&] {
        std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
        return mManager->mInFlightCancelled;
    }));
    release.set_value();
    widgetGoing.join();
    EXPECT_LT(answeredAt.load(), withdrawnAt.load()) << "the withdrawal returned only after the answer";
}

} // namespace
