#include "player_test_support.h"

#include "capture.h"
#include "test_environment.h"

#include "core/datasourcemanager.h"
#include "core/exception.h"
#include "core/globalsettings.h"
#include "player/handlers/handler.h"
#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "ui/core/mainwidget.h"
#include "zscript/scripting.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace playertest {

namespace {

bool &tornDown()
{
    static bool done = false;
    return done;
}

void tearDownAtExit()
{
    tearDownPlayer();
}

// Destroyed at exit, after the tests (and in the processes of death tests too).
std::unique_ptr<vesktest::ScratchDir> &scratchDir()
{
    static std::unique_ptr<vesktest::ScratchDir> dir;
    return dir;
}

} // namespace

Player *player()
{
    const bool first = !Player::instance();
    Player *built = Player::getPlayer();
    // Registered once the player exists, so that it runs before the statics that the
    // player's construction made (Qt's among them) are destroyed.
    if (first && built)
        std::atexit(tearDownAtExit);
    return built;
}

void tearDownPlayer()
{
    if (tornDown())
        return;
    tornDown() = true;
    DataSourceManager::clean();
    Player::destroyPlayer();
}

int runPlayerTests(int argc, char **argv, const std::function<void(vesktest::ScratchDir &)> &prepare)
{
    vesktest::fillInTestEnvironment();
    vesktest::keepPlatformFilesPrivate();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    scratchDir() = std::make_unique<vesktest::ScratchDir>();
    prepare(*scratchDir());
    // Read "config.ini" now, as the program does at start: read lazily, it would come
    // from whatever scratch directory the first test to need it has entered.
    GlobalSettings::getGlobalSettings();
    const int result = RUN_ALL_TESTS();
    // The exit path of the program: the data sources go, then the player, and with
    // it the script engine.
    tearDownPlayer();
    return result;
}

variant eval(const QString &text)
{
    Scripting *scripting = Scripting::getScripting();
    variant result;
    ZScriptTrasher handle(scripting->loadAndEvalScript(text, -1, result, QString(), 0), scripting);
    return result;
}

Handler *evalHandler(const QString &event, const QString &script)
{
    auto *handler = new Handler;
    handler->setName(TAG_HANDLER);
    handler->setAttribute(ATTR_EVENT, event);
    Tag *evalTag = Tag::createTag();
    evalTag->setName(TAG_EVAL);
    evalTag->setAttribute(ATTR_EXPR, script);
    handler->addChild(evalTag);
    return handler;
}

void drainEvents()
{
    // Twice: an action may post on to a main widget.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

EventCounter::EventCounter(QObject *target) : mTarget(target)
{
    mTarget->installEventFilter(this);
}

EventCounter::~EventCounter()
{
    mTarget->removeEventFilter(this);
}

bool EventCounter::eventFilter(QObject *, QEvent *event)
{
    ++mCounts[int(event->type())];
    return false;
}

WindowedViewTag::WindowedViewTag() : mWindow(new MainWidget)
{
}

WindowedViewTag::~WindowedViewTag()
{
    if (mWindow && MainWidget::topInstance() == mWindow)
        MainWidget::deleteInstance();
    else
        delete mWindow;
}

CurrentView::CurrentView(bool withWindow)
{
    mView = withWindow ? static_cast<Tag *>(new WindowedViewTag) : new ViewTag;
    mView->setName(QStringLiteral("view"));
    mView->setId(QStringLiteral("main"));
    auto *context = new MemNode(QStringLiteral("vc"));
    mContext = variant(static_cast<Node *>(context));
    const variant node = mView->getNodeV();
    context->setNativeProperty(QStringLiteral("viewId"), variant(QStringLiteral("main")));
    context->setNativeProperty(QStringLiteral("main"), node);
    context->setNativeProperty(QStringLiteral("tags"), node);
    Player *p = player();
    p->getViewHistory()->append(mContext);
    PlayerTestPeer::setView(p, mView);
    PlayerTestPeer::setViewContext(p, context);
}

CurrentView::~CurrentView()
{
    Player *p = player();
    if (mView && p->getView() == mView)
        PlayerTestPeer::setView(p, nullptr);
    if (p->getViewContext() == mContext.nodeValue())
        PlayerTestPeer::setViewContext(p, nullptr);
    p->getViewHistory()->remove(mContext);
    if (mView)
        Tag::discard(mView);
}

ReportingTag::ReportingTag(std::shared_ptr<Report> report, Failure failure)
    : mReport(std::move(report)), mFailure(failure)
{
}

ReportingTag::~ReportingTag()
{
    mReport->deleted = true;
}

void ReportingTag::disposeLocal()
{
    mReport->disposed = true;
    mReport->inGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    mReport->contextIdWhileDisposed = player()->getContextId();
    if (mFailure == ThrowException) {
        Exception e(__FILE_NAME__, __LINE__);
        e << "disposal refused";
        throw e;
    }
    if (mFailure == ThrowStdException)
        throw std::runtime_error("disposal went wrong");
}

void PlayerTest::SetUp()
{
    mPlayer = player();
    ASSERT_NE(mPlayer, nullptr);
    drainEvents();
}

void PlayerTest::TearDown()
{
    drainEvents();
    PlayerTestPeer::clearPostedEvents(mPlayer);
}

} // namespace playertest
