// The windows, the canvas, the global context and the resource loader, as the player
// uses them.
#include "player_test_support.h"

#include "capture.h"

#include "player/handlers/handler.h"
#include "player/document/vocabulary.h"

#include "core/globalsettings.h"
#include "ui/core/globalcontext.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/tags/viewtag.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QKeyEvent>

#include <atomic>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <pthread.h>

using namespace playertest;

namespace {

class UiCoreTest : public PlayerTest
{
};

// A view that counts what a window does with it and tells when it is deleted.
class CountingView : public ViewTag
{
public:
    explicit CountingView(std::shared_ptr<int> deletions) : mDeletions(std::move(deletions)) {}
    ~CountingView() override { ++*mDeletions; }
    void hide() override { ++mHides; }
    int mHides = 0;

private:
    std::shared_ptr<int> mDeletions;
};

void sendKey(QWidget *widget, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void activate(QWidget *window)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activation);
}

// A picture the loader decodes; each answer's user is released at once.
const char kPicture[] = VESK_FIXTURE_ROOT "/images/dot.png";

void release(void *data)
{
    ResourceManager::mpInstance->deleteResource(data);
}

// A ResourceRequest that tells where and whether it was answered.
struct RequestReport
{
    std::atomic<bool> answered{false};
    std::atomic<bool> inLoaderThread{false};
    // Whether the thread that answered blocks the script interpreter's alarm
    // signal, which only the GUI thread may take.
    std::atomic<bool> alarmBlocked{false};
    std::atomic<bool> deleted{false};
};

bool alarmBlockedInThisThread()
{
    sigset_t mask;
    return pthread_sigmask(SIG_BLOCK, nullptr, &mask) == 0 && sigismember(&mask, SIGALRM) == 1;
}

class ReportingRequest : public ResourceRequest
{
public:
    ReportingRequest(std::shared_ptr<RequestReport> report, std::thread::id guiThread)
        : ResourceRequest(kPicture, ResourceImage, true), mReport(std::move(report)), mGuiThread(guiThread)
    {
    }
    ~ReportingRequest() override { mReport->deleted = true; }
    void complete(void *data, unsigned long, ResourceType) override
    {
        release(data);
        mReport->inLoaderThread = std::this_thread::get_id() != mGuiThread;
        mReport->alarmBlocked = alarmBlockedInThisThread();
        mReport->answered = true;
    }

private:
    std::shared_ptr<RequestReport> mReport;
    std::thread::id mGuiThread;
};

// A request that holds the loader inside complete() until it is released.
class BlockingRequest : public ResourceRequest
{
public:
    BlockingRequest(std::shared_ptr<RequestReport> report, std::promise<void> *entered,
                    std::shared_future<void> release)
        : ResourceRequest(kPicture, ResourceImage, true), mReport(std::move(report)), mEntered(entered),
          mRelease(std::move(release))
    {
    }
    ~BlockingRequest() override { mReport->deleted = true; }
    void complete(void *data, unsigned long, ResourceType) override
    {
        ::release(data);
        mEntered->set_value();
        mRelease.wait();
        mReport->answered = true;
    }

private:
    std::shared_ptr<RequestReport> mReport;
    std::promise<void> *mEntered;
    std::shared_future<void> mRelease;
};

} // namespace

TEST_F(UiCoreTest, WindowsShareOneCanvasThatGoesWithTheLast)
{
    ASSERT_EQ(MainWidget::instanceCount(), 0);
    EXPECT_EQ(MainWidget::gpCanvas, nullptr);
    auto *first = new MainWidget;
    SVGCanvas *canvas = MainWidget::gpCanvas;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(GlobalContext::getContext()->mCanvas, canvas);
    auto *second = new MainWidget;
    EXPECT_EQ(MainWidget::gpCanvas, canvas);
    EXPECT_EQ(MainWidget::topInstance(), second);
    EXPECT_EQ(canvas->parent(), second);

    MainWidget::deleteInstance();
    EXPECT_EQ(MainWidget::topInstance(), first);
    EXPECT_EQ(MainWidget::gpCanvas, canvas);
    EXPECT_EQ(canvas->parent(), first);

    MainWidget::deleteInstance();
    EXPECT_EQ(MainWidget::instanceCount(), 0);
    EXPECT_EQ(MainWidget::gpCanvas, nullptr);
    EXPECT_EQ(GlobalContext::getContext()->mCanvas, nullptr);
    MainWidget::deleteInstance();
    EXPECT_EQ(MainWidget::instanceCount(), 0);

    // A last window destroyed directly takes the canvas with it too.
    {
        MainWidget alone;
        EXPECT_NE(MainWidget::gpCanvas, nullptr);
    }
    EXPECT_EQ(MainWidget::gpCanvas, nullptr);
    EXPECT_EQ(GlobalContext::getContext()->mCanvas, nullptr);
}

// Mend: the process-wide pointers to the shared canvas and status bar read null
// once what they name went, whoever deleted it; they named freed memory until the
// code that deleted it cleared them by hand.
TEST_F(UiCoreTest, TheSharedCanvasAndStatusBarReadNullOnceTheyGo)
{
    MainWidget window;
    ASSERT_NE(MainWidget::gpCanvas, nullptr);
    delete MainWidget::gpCanvas;
    EXPECT_EQ(MainWidget::gpCanvas, nullptr);

    static const char kBar[] = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>";
    ViewTag::gpStatusBar = new SVGWidget(kBar, sizeof kBar - 1);
    ASSERT_NE(ViewTag::gpStatusBar, nullptr);
    delete ViewTag::gpStatusBar;
    EXPECT_EQ(ViewTag::gpStatusBar, nullptr);
}

TEST_F(UiCoreTest, SettingAViewHidesTheOldOneAndDeletesTheQueuedOnes)
{
    auto deletions = std::make_shared<int>(0);
    MainWidget window;
    auto *shown = new CountingView(deletions);
    auto *queued = new CountingView(deletions);
    auto *next = new CountingView(deletions);
    window.setView(shown);
    window.setView(shown);
    EXPECT_EQ(shown->mHides, 0);
    window.addViewForDeletion(queued);
    window.addViewForDeletion(queued);
    EXPECT_EQ(window.queuedViewCount(), 1);
    window.setView(next);
    EXPECT_EQ(shown->mHides, 1);
    EXPECT_EQ(*deletions, 1);
    EXPECT_EQ(window.queuedViewCount(), 0);
    EXPECT_EQ(window.getView(), next);
    // Views still queued go with the window.
    window.addViewForDeletion(shown);
    window.addViewForDeletion(next);
    window.setView(nullptr);
    EXPECT_EQ(*deletions, 3);
    EXPECT_EQ(window.getView(), nullptr);
}

TEST_F(UiCoreTest, TheFrameTimerTicksAtTheFrameRate)
{
    MainWidget window;
    // With the root skin found the window starts ticking at once.
    ASSERT_NE(MainWidget::gpCanvas->rootWidget(), nullptr);
    EXPECT_TRUE(window.isTimerActive());
    GlobalContext *context = GlobalContext::getContext();
    window.suspendTimer(true);
    EXPECT_FALSE(window.isTimerActive());
    window.suspendTimer(false);
    EXPECT_TRUE(window.isTimerActive());
    EXPECT_EQ(window.timerInterval(), 1000 / GlobalContext::kDefaultFps);
    EXPECT_NE(context->mCurrentTime, GlobalContext::kClockNotStarted);
    // A tick moves the frame clock on to the time since the window's clock started.
    context->mCurrentTime = 0;
    ASSERT_TRUE(vesktest::waitFor([&] { return context->mCurrentTime != 0; }));
    EXPECT_NE(context->mCurrentTime, GlobalContext::kClockNotStarted);
    window.suspendTimer(true);
    EXPECT_FALSE(window.isTimerActive());
}

TEST_F(UiCoreTest, TheCanvasDropsKeysWhileAnHrefLoads)
{
    MainWidget window;
    SVGCanvas *canvas = MainWidget::gpCanvas;
    sendKey(canvas, QEvent::KeyPress, Qt::Key_5);
    EXPECT_TRUE(canvas->keyPressed());

    // The player's href state reaches the canvas; starting a load ends the press.
    mPlayer->setHrefType(Player::HrefDocument);
    EXPECT_TRUE(canvas->isHrefLoading());
    EXPECT_FALSE(canvas->keyPressed());
    sendKey(canvas, QEvent::KeyPress, Qt::Key_1);
    sendKey(canvas, QEvent::KeyRelease, Qt::Key_1);
    EXPECT_FALSE(canvas->keyPressed());

    // Replaying and clearing both end the loading; nothing was kept to replay.
    mPlayer->replayPostponedKeys();
    EXPECT_FALSE(canvas->isHrefLoading());
    EXPECT_FALSE(canvas->keyPressed());
    mPlayer->setHrefType(Player::HrefNative);
    EXPECT_TRUE(canvas->isHrefLoading());
    mPlayer->clearPostponedKeys();
    EXPECT_FALSE(canvas->isHrefLoading());
    EXPECT_EQ(mPlayer->getHrefType(), Player::HrefNone);
}

TEST_F(UiCoreTest, ActivationBringsThePlayersViewBack)
{
    CurrentView current;
    WindowedViewTag *view = current.windowedView();
    MainWidget *window = current.window();
    eval("var showRuns = 0; var returnedRuns = 0;");
    view->addChild(evalHandler(EVENT_SHOW, QStringLiteral("showRuns++")));
    view->addChild(evalHandler(EVENT_RETURNED, QStringLiteral("returnedRuns++")));

    // Just shown by the window itself: the first activation does not show it again.
    window->show();
    activate(window);
    EXPECT_EQ(view->mShows, 0);
    EXPECT_TRUE(window->isTimerActive());
    activate(window);
    EXPECT_EQ(view->mShows, 1);
    EXPECT_EQ(eval("showRuns"), variant(1));

    // A native call was made from the view: its "returned" handler runs once.
    mPlayer->setCallNative(true);
    EXPECT_TRUE(mPlayer->getCallNative());
    activate(window);
    EXPECT_EQ(eval("returnedRuns"), variant(1));
    EXPECT_FALSE(mPlayer->getCallNative());

    // ... or its "show" handler, when several windows of the view are up.
    current.context()->setNativeProperty("showingMultiplePYMUI", variant(1));
    mPlayer->setCallNative(true);
    const variant showsBefore = eval("showRuns");
    activate(window);
    EXPECT_EQ(eval("showRuns"), variant(showsBefore.intValue() + 2));
    EXPECT_TRUE(mPlayer->getCallNative());
    mPlayer->setCallNative(false);

    // A flow with a long-running window of its own: activation leaves everything be.
    window->suspendTimer(true);
    mPlayer->getFlowContext()->setNativeProperty("hasLongPYMUI", variant(1));
    const int shows = view->mShows;
    activate(window);
    EXPECT_EQ(view->mShows, shows);
    EXPECT_FALSE(window->isTimerActive());

    // ... but a native call that returned is finished all the same.
    mPlayer->setCallNative(true);
    current.context()->setNativeProperty("showingMultiplePYMUI", VARIANT_NULL);
    const variant returnedBefore = eval("returnedRuns");
    activate(window);
    EXPECT_EQ(eval("returnedRuns"), variant(returnedBefore.intValue() + 1));
    EXPECT_FALSE(mPlayer->getCallNative());
    EXPECT_FALSE(window->isTimerActive());
    mPlayer->getFlowContext()->setNativeProperty("hasLongPYMUI", VARIANT_NULL);
}

TEST_F(UiCoreTest, TheLastWindowTakesTheCanvasAndEveryOtherHandsItDown)
{
    MainWidget *first = MainWidget::createInstance();
    SVGCanvas *canvas = MainWidget::gpCanvas;
    ASSERT_NE(canvas, nullptr);
    MainWidget *second = MainWidget::createInstance();
    EXPECT_EQ(MainWidget::topInstance(), second);
    EXPECT_EQ(canvas->parentWidget(), second);
    EXPECT_EQ(MainWidget::gpCanvas, canvas);

    MainWidget::deleteInstance();
    EXPECT_EQ(MainWidget::topInstance(), first);
    EXPECT_EQ(MainWidget::gpCanvas, canvas);
    EXPECT_EQ(canvas->parentWidget(), first);
    QPointer<SVGCanvas> watched(canvas);
    MainWidget::deleteInstance();
    EXPECT_EQ(MainWidget::instanceCount(), 0);
    EXPECT_EQ(MainWidget::gpCanvas, nullptr);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(GlobalContext::getContext()->mCanvas, nullptr);
    MainWidget::deleteInstance(); // an empty stack: nothing
}

// config.ini's [font] section, as the first window reads it.
TEST_F(UiCoreTest, TheFontSettingsScaleTextAndMayNameTheApplicationsFont)
{
    SettingsFile::KeyMap *font = GlobalSettings::getGlobalSettings()->getSection(QStringLiteral("font"), true);
    const SettingsFile::KeyMap kept = *font;
    GlobalContext *context = GlobalContext::getContext();
    const qint32 ratio = context->mFontRatio;
    const QFont applicationFont = QApplication::font();

    font->insert(QStringLiteral("font_ratio"), QStringLiteral("150"));
    font->insert(QStringLiteral("font"), QString());
    MainWidget::initializeContext(context);
    EXPECT_EQ(context->mFontRatio, 0x18000);
    {
        MainWidget window;
        EXPECT_EQ(QApplication::font(), applicationFont); // no family: Qt's default stays
    }
    font->insert(QStringLiteral("font"), QStringLiteral("DejaVu Serif"));
    font->insert(QStringLiteral("font_size"), QStringLiteral("11"));
    {
        MainWidget window;
        EXPECT_EQ(QApplication::font().family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(QApplication::font().pointSize(), 11);
        EXPECT_EQ(QApplication::font().weight(), MainWidget::kDefaultFontWeight);
        EXPECT_EQ(window.font().family(), QStringLiteral("DejaVu Serif"));
    }

    *font = kept;
    context->mFontRatio = ratio;
    QApplication::setFont(applicationFont);
}

TEST_F(UiCoreTest, TheLoaderServesRequestsInItsThreadUntilStopped)
{
    ResourceManager *manager = ResourceManager::getResourceManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ResourceManager::mpInstance, manager);
    EXPECT_TRUE(ResourceManager::loaderRunning());

    auto served = std::make_shared<RequestReport>();
    manager->addRequest(new ReportingRequest(served, std::this_thread::get_id()));
    EXPECT_TRUE(vesktest::waitFor([&] { return served->deleted.load(); }, 10000));
    EXPECT_TRUE(served->answered);
    EXPECT_TRUE(served->inLoaderThread);
    EXPECT_TRUE(served->alarmBlocked);
    // The GUI thread takes the alarm only while a script runs, so that a thread
    // started from it later, as Qt may at any time, inherits the block too.
    EXPECT_TRUE(alarmBlockedInThisThread());
    bool laterBlocked = false;
    std::thread later([&laterBlocked] { laterBlocked = alarmBlockedInThisThread(); });
    later.join();
    EXPECT_TRUE(laterBlocked);

    ResourceManager::stopLoader();
    EXPECT_FALSE(ResourceManager::loaderRunning());
    ResourceManager::stopLoader();

    auto late = std::make_shared<RequestReport>();
    manager->addRequest(new ReportingRequest(late, std::this_thread::get_id()));
    EXPECT_TRUE(late->deleted);
    EXPECT_FALSE(late->answered);

    // Started again, it serves as before.
    ResourceManager::startLoader();
    EXPECT_TRUE(ResourceManager::loaderRunning());
    auto again = std::make_shared<RequestReport>();
    manager->addRequest(new ReportingRequest(again, std::this_thread::get_id()));
    EXPECT_TRUE(vesktest::waitFor([&] { return again->deleted.load(); }, 10000));
    EXPECT_TRUE(again->answered);
}

TEST_F(UiCoreTest, AStopWithRequestsQueuedLeavesThemForTheNextLoader)
{
    ResourceManager *manager = ResourceManager::getResourceManager();
    ASSERT_TRUE(ResourceManager::loaderRunning());
    // The loader is held inside one request while two more queue up behind it.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto busy = std::make_shared<RequestReport>();
    manager->addRequest(new BlockingRequest(busy, &entered, released));
    entered.get_future().wait();
    auto first = std::make_shared<RequestReport>();
    auto second = std::make_shared<RequestReport>();
    manager->addRequest(new ReportingRequest(first, std::this_thread::get_id()));
    manager->addRequest(new ReportingRequest(second, std::this_thread::get_id()));

    // Stopping waits for the request in hand; the queued ones stay, unanswered.
    std::thread stopper([] { ResourceManager::stopLoader(); });
    ASSERT_TRUE(vesktest::waitFor([&] {
        std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
        return manager->mStop;
    }));
    release.set_value();
    stopper.join();
    EXPECT_FALSE(ResourceManager::loaderRunning());
    EXPECT_TRUE(busy->answered);
    EXPECT_TRUE(busy->deleted);
    EXPECT_FALSE(first->answered || first->deleted || second->answered || second->deleted);
    {
        std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
        EXPECT_EQ(manager->mRequests.size(), 2);
    }

    // The next loader serves them in their order.
    ResourceManager::startLoader();
    EXPECT_TRUE(vesktest::waitFor([&] { return second->deleted.load(); }, 10000));
    EXPECT_TRUE(first->answered && first->deleted && second->answered);
}

TEST_F(UiCoreTest, RequestsRacingAStopAreEachAnsweredOrDroppedOnce)
{
    ResourceManager *manager = ResourceManager::getResourceManager();
    ASSERT_TRUE(ResourceManager::loaderRunning());
    // Wait until the loader serves (it waits for the application object first), so
    // that the race is with a loader at work.
    auto warmUp = std::make_shared<RequestReport>();
    manager->addRequest(new ReportingRequest(warmUp, std::this_thread::get_id()));
    ASSERT_TRUE(vesktest::waitFor([&] { return warmUp->deleted.load(); }, 10000));

    constexpr int kRequests = 200;
    std::vector<std::shared_ptr<RequestReport>> reports;
    for (int i = 0; i < kRequests; ++i)
        reports.push_back(std::make_shared<RequestReport>());
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<int> added{0};
    std::thread producer([&] {
        for (const auto &report : reports) {
            manager->addRequest(new ReportingRequest(report, gui));
            ++added;
        }
    });
    // Stop somewhere in the middle of the stream.
    while (added.load() < kRequests / 4)
        std::this_thread::yield();
    ResourceManager::stopLoader();
    producer.join();

    // Each request was answered and deleted, deleted unanswered (it came after the
    // stop), or is still queued; none answered twice or lost.
    int queued = 0;
    {
        std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
        queued = manager->mRequests.size();
    }
    int answered = 0;
    int dropped = 0;
    for (const auto &report : reports) {
        if (report->answered) {
            EXPECT_TRUE(report->deleted);
            ++answered;
        } else if (report->deleted) {
            ++dropped;
        }
    }
    EXPECT_EQ(answered + dropped + queued, kRequests);
    ResourceManager::startLoader();
    EXPECT_TRUE(vesktest::waitFor([&] {
        std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
        return manager->mRequests.isEmpty();
    }, 10000));
}

TEST_F(UiCoreTest, AFinishedRequestIsHandedBackToTheGuiThread)
{
    ResourceManager *manager = ResourceManager::getResourceManager();
    ASSERT_TRUE(ResourceManager::loaderRunning());
    // What a requester does with its answer: it posts it back to the GUI thread,
    // where the data is used.
    std::thread::id usedIn;
    bool used = false;
    class HandingBack : public ResourceRequest
    {
    public:
        explicit HandingBack(std::function<void()> use)
            : ResourceRequest(kPicture, ResourceImage, true), mUse(std::move(use))
        {
        }
        void complete(void *data, unsigned long, ResourceType) override
        {
            release(data);
            QMetaObject::invokeMethod(QCoreApplication::instance(), mUse, Qt::QueuedConnection);
        }

    private:
        std::function<void()> mUse;
    };
    manager->addRequest(new HandingBack([&] {
        usedIn = std::this_thread::get_id();
        used = true;
    }));
    ASSERT_TRUE(vesktest::waitFor([&] { return used; }, 10000));
    EXPECT_EQ(usedIn, std::this_thread::get_id());
}
