// The player object: what its construction leaves behind, its node interface and
// member table, its native commands, and how scripts reach it.
#include "player_test_support.h"

#include "capture.h"

#include "player/datasource/playerdatasource.h"
#include "player/document/playerlink.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "platform/aplog/aplog.h"
#include "platform/uisound/soundloadingthread.h"
#include "platform/uisound/utiluisoundplayer.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/mainwidget.h"
#include "ui/tags/uitag.h"
#include "zscript/scripting.h"

#include <QCoreApplication>
#include <QDir>

using namespace playertest;

namespace {

class PlayerObjectTest : public PlayerTest
{
};

QString nodeName(const variant &value)
{
    Node *node = value.nodeValue();
    return node ? node->getName() : QStringLiteral("<no node>");
}

} // namespace

TEST_F(PlayerObjectTest, ConstructionBuildsEverythingThePlayerHolds)
{
    // The platform log is open under the player's module name.
    EXPECT_NE(libaplog_to_module_ptr, nullptr);
    EXPECT_STREQ(aplog_module_name(), "GRENDAVOS");
    // The application object is the player's, and the one of the process.
    ASSERT_NE(mPlayer->getApp(), nullptr);
    EXPECT_EQ(QCoreApplication::instance(), mPlayer->getApp());
    // The event target lives in the GUI thread and serves this player.
    ASSERT_NE(zPlayer, nullptr);
    EXPECT_EQ(zPlayer->getPlayer(), mPlayer);
    EXPECT_EQ(zPlayer->thread(), QCoreApplication::instance()->thread());
    // The document roots were read from config.ini.
    EXPECT_EQ(VeskUri::mAuthorityVeskPath, QDir::current().canonicalPath() + "/vesk");
    // The script engine is the process's.
    EXPECT_NE(Scripting::getScripting()->getContext(), nullptr);
    // The document model reaches this player.
    EXPECT_EQ(PlayerLink::get()->currentViewContext(), nullptr);

    // The navigation nodes, owned through the player node's properties.
    EXPECT_EQ(nodeName(mPlayer->getNativeProperty("defaultEvents")), "root");
    EXPECT_EQ(nodeName(mPlayer->getNativeProperty("systemEvents")), "systemEvents");
    EXPECT_EQ(nodeName(mPlayer->getNativeProperty("viewHistory")), "viewHistory");
    const variant flowHistory = mPlayer->getNativeProperty("flowHistory");
    EXPECT_EQ(nodeName(flowHistory), "flowHistory");
    const variant initialFlow = flowHistory.nodeValue()->getNativeProperty("fc");
    EXPECT_EQ(nodeName(initialFlow), "fc");
    EXPECT_EQ(initialFlow.nodeValue(), mPlayer->getFlowContext());
    EXPECT_EQ(mPlayer->getViewContext(), nullptr);
    EXPECT_EQ(mPlayer->getView(), nullptr);
    EXPECT_TRUE(mPlayer->isRunning());
    EXPECT_TRUE(mPlayer->isForeground());
    EXPECT_EQ(mPlayer->getHrefType(), Player::HrefNone);
}

TEST_F(PlayerObjectTest, IsBuiltOnceAndHeldByItsDataSource)
{
    EXPECT_EQ(Player::getPlayer(), mPlayer);
    EXPECT_EQ(Player::instance(), mPlayer);
    EXPECT_EQ(PlayerSource::mPlayer, mPlayer);
    DataSource *source = DataSourceManager::getDataSource("player");
    ASSERT_NE(source, nullptr);
    const int before = mPlayer->getRefCount();
    {
        const variant first = source->getRootNode(QString());
        const variant second = source->getRootNode(QString());
        EXPECT_EQ(first.nodeValue(), mPlayer);
        EXPECT_EQ(second.nodeValue(), mPlayer);
        EXPECT_EQ(mPlayer->getRefCount(), before + 2);
    }
    EXPECT_EQ(mPlayer->getRefCount(), before);
    EXPECT_GE(before, 1);
}

TEST_F(PlayerObjectTest, AnswersTheTypesOfItsMembers)
{
    const struct
    {
        const char *name;
        unsigned int mask;
    } cases[] = {
        {"href", VARIANT_TYPE_METHOD},       {"postEvent", VARIANT_TYPE_METHOD},
        {"postRepeatableEvent", VARIANT_TYPE_METHOD}, {"rewind", VARIANT_TYPE_METHOD},
        {"playerid", VARIANT_TYPE_INT},      {"uri", VARIANT_TYPE_STRING},
        {"view", VARIANT_TYPE_METHOD},       {"flowHistory", VARIANT_TYPE_METHOD},
        {"kill", VARIANT_TYPE_METHOD},       {"anything", VARIANT_TYPE_METHOD},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mPlayer->getSupportedTypes(c.name), c.mask) << c.name;
}

TEST_F(PlayerObjectTest, ReadsItsPropertiesAndRefusesEveryWrite)
{
    const variant oldId = Player::mPlayerId;
    Player::mPlayerId = variant(QStringLiteral("view:flows/t/Main.xml"));
    EXPECT_EQ(mPlayer->getName(), "view:flows/t/Main.xml");
    EXPECT_EQ(mPlayer->getNativeProperty("playerid"), Player::mPlayerId);
    EXPECT_FALSE(mPlayer->setNativeProperty("playerid", variant(QStringLiteral("other"))));
    EXPECT_FALSE(mPlayer->setNativeProperty("uri", variant(QStringLiteral("x"))));
    EXPECT_EQ(mPlayer->getNativeProperty("playerid").text(), "view:flows/t/Main.xml");
    Player::mPlayerId = oldId;

    EXPECT_EQ(mPlayer->getNativeProperty("uri").type(), VARIANT_TYPE_STRING);
    EXPECT_EQ(mPlayer->getNativeProperty("view"), VARIANT_NULL);
    // Names it has no answer of its own for are read from its property node.
    EXPECT_EQ(mPlayer->getNativeProperty("flowName"), VARIANT_NULL);
    EXPECT_EQ(mPlayer->getChildCount(), 1);
    EXPECT_EQ(mPlayer->getChild(0), VARIANT_NULL);
    EXPECT_EQ(mPlayer->getChild(1), VARIANT_NULL);
}

TEST_F(PlayerObjectTest, ItsCurrentViewIsItsOnlyChild)
{
    CurrentView current(false);
    const variant node = current.view()->getNodeV();
    EXPECT_EQ(mPlayer->getChild(0), node);
    EXPECT_EQ(mPlayer->getNativeProperty("view"), node);
    EXPECT_EQ(mPlayer->getChild(-1), VARIANT_NULL);
    EXPECT_EQ(mPlayer->getChildCount(), 1);
}

TEST_F(PlayerObjectTest, NativeCallsAnswerAsTheTableAndCommandsSay)
{
    variant pair[2] = {variant(QStringLiteral("a")), variant(QStringLiteral("b"))};
    variant one[1] = {variant(QStringLiteral("view:x.xml"))};
    variant number[1] = {variant(5)};

    const struct
    {
        const char *name;
        int argc;
        variant *argv;
        VariantType answer;
    } cases[] = {
        {"pause", 0, nullptr, VARIANT_TYPE_NULL},
        {"resume", 2, pair, VARIANT_TYPE_NULL},
        {"nosuchcommand", 2, pair, VARIANT_TYPE_INVALID},
        // The table refuses too few arguments; the name is then no command either.
        {"href", 1, one, VARIANT_TYPE_INVALID},
        // A first argument that is not a string.
        {"postEvent", 1, number, VARIANT_TYPE_INVALID},
        // Too few arguments for the table, and no command of that name either.
        {"postEvent", 0, nullptr, VARIANT_TYPE_INVALID},
        {"postRepeatableEvent", 0, nullptr, VARIANT_TYPE_INVALID},
        // "rewind" takes no arguments.
        {"rewind", 1, one, VARIANT_TYPE_INVALID},
        {"rewind", 0, nullptr, VARIANT_TYPE_NULL},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mPlayer->callNative(c.name, c.argc, c.argv).type(), c.answer) << c.name;
}

TEST_F(PlayerObjectTest, ForegroundAndBackgroundRecordTheState)
{
    EXPECT_EQ(mPlayer->callNative("background", 0, nullptr), VARIANT_NULL);
    EXPECT_FALSE(mPlayer->isForeground());
    EXPECT_EQ(mPlayer->callNative("foreground", 0, nullptr), VARIANT_NULL);
    EXPECT_TRUE(mPlayer->isForeground());
}

TEST_F(PlayerObjectTest, ForegroundShowsTheCurrentViewAndBackgroundHidesIt)
{
    CurrentView current;
    WindowedViewTag *view = current.windowedView();
    mPlayer->callNative("background", 0, nullptr);
    EXPECT_EQ(view->mHides, 1);
    EXPECT_FALSE(current.window()->isVisible());
    mPlayer->callNative("foreground", 0, nullptr);
    EXPECT_EQ(view->mShows, 1);
    EXPECT_TRUE(current.window()->isVisible());
    EXPECT_EQ(current.window()->pos(), QPoint(0, 0));
}

TEST_F(PlayerObjectTest, LoadStringReloadsTheStringsAndMarksTheViewsDirty)
{
    CurrentView current(false);
    auto *view = dynamic_cast<UITag *>(current.view());
    ASSERT_NE(view, nullptr);
    view->clearDirty();
    const int before = mPlayer->getApp()->loadStringCount();
    EXPECT_EQ(mPlayer->callNative("loadString", 0, nullptr), VARIANT_NULL);
    EXPECT_EQ(mPlayer->getApp()->loadStringCount(), before + 1);
    EXPECT_TRUE(view->isDirty());
}

TEST_F(PlayerObjectTest, BatchIsTheFlowContextsBatch)
{
    const variant flow = mPlayer->getFlowContext();
    ASSERT_NE(flow.nodeValue(), nullptr);
    flow.nodeValue()->setNativeProperty("batch", variant(7));
    EXPECT_EQ(mPlayer->batch(), 7);
    flow.nodeValue()->setNativeProperty("batch", VARIANT_NULL);
    EXPECT_EQ(mPlayer->batch(), 0);

    PlayerTestPeer::setFlowContext(mPlayer, VARIANT_NULL);
    EXPECT_EQ(mPlayer->batch(), 0);
    PlayerTestPeer::setFlowContext(mPlayer, flow);
}

TEST_F(PlayerObjectTest, ScriptsReachThePlayerByName)
{
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        // Every name the player has no property for reads as one of its methods.
        eval("println(typeof player.href);"
             "println(typeof player.postEvent);"
             "println(typeof player.kill);"
             "println(typeof player.somethingElse);");
        text = out.text();
    }
    EXPECT_EQ(text, "function\nfunction\nfunction\nfunction\n");

    const variant oldId = Player::mPlayerId;
    Player::mPlayerId = variant(QStringLiteral("doc.xml"));
    EXPECT_EQ(eval("player.playerid").text(), "doc.xml");
    Player::mPlayerId = oldId;
    // Even the player node's own properties: scripts reach those through their own
    // global names ("flow", "defaultEvents", ...).
    EXPECT_EQ(eval("typeof player.flowHistory").text(), "function");
    EXPECT_EQ(eval("player.pause()"), VARIANT_NULL);
}

TEST_F(PlayerObjectTest, KillEndsTheProcessWithoutThePeerLink)
{
    EXPECT_EXIT(
        {
            Player *player = Player::getPlayer();
            player->kill();
        },
        ::testing::ExitedWithCode(0), "");
}

// Loading a sound sets up Qt's network access in the sound backend's own thread, and
// exit() destroys statics that thread uses: a kill right after a key's sound ended
// the process with a crash now and then. A few sounds are asked for, so that loading
// is still going on when the kill comes; the handler below is registered last, so
// it runs first of the exit handlers, before any static goes.
TEST_F(PlayerObjectTest, KillLetsTheSoundsFinishLoadingBeforeTheProcessEnds)
{
    const QStringList sounds =
        QDir(UTIL_UI_Sound_Player::soundDir()).entryList({QStringLiteral("*.wav")}, QDir::Files).mid(0, 4);
    if (!UTIL_UI_Sound_Player::hasAudioOutput() || sounds.isEmpty())
        GTEST_SKIP() << "no audio output or no sound to load";
    EXPECT_EXIT(
        {
            Player *player = Player::getPlayer();
            UTIL_UI_Sound_Player::setPlayHook(nullptr);
            for (const QString &sound : sounds)
                UTIL_UI_Sound_Player::playWaveFile(UTIL_UI_Sound_Player::soundDir() + QLatin1Char('/') + sound);
            // The thread is known by its name, which it takes once it runs.
            vesktest::waitFor([] { return soundLoadingThreadRuns(); }, 2000);
            std::atexit([] {
                if (soundLoadingThreadRuns()) {
                    std::fprintf(stderr, "a sound was still loading at exit\n");
                    std::_Exit(3);
                }
            });
            player->kill();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PlayerObjectTest, TheKillCommandEndsTheProcessOnceTheAskingScriptHasReturned)
{
    EXPECT_EXIT(
        {
            Player *player = Player::getPlayer();
            eval("player.kill(); println('the script goes on');");
            std::fprintf(stderr, "the script returned, running: %d\n", player->isRunning() ? 1 : 0);
            drainEvents();
            std::fprintf(stderr, "still here\n");
        },
        ::testing::ExitedWithCode(0), "the script returned, running: 1");
}

TEST_F(PlayerObjectTest, KillWithThePeerLinkLeavesTheWorkToTheEventLoop)
{
    ZPlayer::allowXm = true;
    auto *current = new CurrentView(false);
    auto *below = new MainWidget;
    auto *top = new MainWidget;
    const int windows = MainWidget::instanceCount();
    mPlayer->kill();
    EXPECT_FALSE(mPlayer->isRunning());
    EXPECT_EQ(mPlayer->getView(), nullptr);
    EXPECT_EQ(MainWidget::instanceCount(), windows);
    // The view goes with the posted disposal, so the fixture must not discard it.
    current->releaseView();
    delete current;
    drainEvents();
    EXPECT_EQ(MainWidget::instanceCount(), windows - 1);
    EXPECT_EQ(MainWidget::topInstance(), below);
    Q_UNUSED(top);
    delete below;
    ZPlayer::allowXm = false;
    PlayerTestPeer::setRunning(mPlayer, true);
}
