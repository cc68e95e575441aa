// The player's application object (the system channel "PYM/System" and the
// platform's notifications), the data sources registered at start-up, and the main
// menu's channel "XM_MainMenuChannel", in the process of the player they serve.
#include "player_test_support.h"

#include "capture.h"

#include "core/datasourcemanager.h"
#include "datasources/i18n/i18ndatasource.h"
#include "datasources/mainmenu/amclient.h"
#include "datasources/mainmenu/mainmenurootnode.h"
#include "datasources/mainmenu/mainmenudatasource.h"
#include "datasources/resourcemgr/resourcemanagerdatasource.h"
#include "datasources/settings/settingsdatasource.h"
#include "datasources/statusbar/statusbardatasource.h"
#include "datasources/uiproxy/uiproxydatasource.h"
#include "datasources/uisounds/uisoundsdatasource.h"
#include "platform/phonestate/phonestate.h"
#include "platform/qcop/qcopchannel.h"
#include "player/app/playerzapplication.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "ui/core/mainwidget.h"
#include "ui/core/resourcemanager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace playertest;

namespace {

class PlayerAppTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        mApp = qobject_cast<PlayerZApplication *>(mPlayer->getApp());
        ASSERT_NE(mApp, nullptr);
    }
    void TearDown() override
    {
        if (mApp && mApp->isDisplayOff())
            mApp->slotSystemMessageIn("LCDOn", QByteArray());
        ZPlayer::allowXm = false;
        PlayerTestPeer::setForeground(mPlayer, true);
        PlayerTestPeer::setRunning(mPlayer, true);
        PlayerTest::TearDown();
    }

    PlayerZApplication *mApp = nullptr;
};

TEST_F(PlayerAppTest, ThePlayersApplicationObjectListensOnTheSystemChannel)
{
    EXPECT_STREQ(mApp->metaObject()->className(), "PlayerZApplication");
    EXPECT_STREQ(mApp->metaObject()->superClass()->className(), "ZApplication");
    EXPECT_EQ(QCoreApplication::instance(), mApp);
    EXPECT_TRUE(QCopChannel::isRegistered(QStringLiteral("PYM/System")));
    EXPECT_FALSE(mApp->isDisplayOff());
}

TEST_F(PlayerAppTest, DisplayMessagesStopAndStartTheFrameTimerOnlyWhenTheStateChanges)
{
    CurrentView current;
    MainWidget *window = current.window();
    ASSERT_NE(window, nullptr);
    // Before each message the timer is set to the state that the message must not
    // leave it in when it is taken, so an ignored message shows.
    const struct
    {
        QByteArray message;
        bool primeRunning;
        bool displayOff; // after the message
        bool running;
    } steps[] = {
        {"LCDOn", false, false, false},              // the display is on: not resumed
        {"DPL_BKLGT_RESTORED", false, false, false}, // likewise
        {"lcdoff", true, false, true},               // exact names only
        {QByteArray("LCDOff\0x", 8), true, false, true},
        {"LCDOff ", true, false, true},
        {"", true, false, true},
        {"LCDOff", true, true, false},               // taken: suspended
        {"LCDOff", true, true, true},                // repeated: ignored
        {"LCDOn\n", false, true, false},
        {"lcdon", false, true, false},
        {"LCDOn", false, false, true},               // taken: resumed
        {"LCDOff", true, true, false},
        {"DPL_BKLGT_RESTORED", false, false, true},  // resumes too
    };
    int index = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++ << " \"" << step.message.toStdString() << "\"");
        window->suspendTimer(!step.primeRunning);
        mApp->slotSystemMessageIn(step.message, QByteArray("ignored data"));
        EXPECT_EQ(mApp->isDisplayOff(), step.displayOff);
        EXPECT_EQ(window->isTimerActive(), step.running);
    }
}

TEST_F(PlayerAppTest, DisplayMessagesWithoutAWindowOnlyChangeTheState)
{
    mApp->slotSystemMessageIn("LCDOff", QByteArray());
    EXPECT_TRUE(mApp->isDisplayOff());
    mApp->slotSystemMessageIn("LCDOn", QByteArray());
    EXPECT_FALSE(mApp->isDisplayOff());
}

TEST_F(PlayerAppTest, DisplayMessagesArriveOverTheChannel)
{
    CurrentView current;
    MainWidget *window = current.window();
    window->suspendTimer(false);
    ASSERT_TRUE(QCopChannel::send(QStringLiteral("PYM/System"), QStringLiteral("LCDOff")));
    ASSERT_TRUE(vesktest::waitFor([&] { return mApp->isDisplayOff(); }));
    EXPECT_FALSE(window->isTimerActive());
    ASSERT_TRUE(QCopChannel::send(QStringLiteral("PYM/System"), QStringLiteral("LCDOn"), "data"));
    ASSERT_TRUE(vesktest::waitFor([&] { return !mApp->isDisplayOff(); }));
    EXPECT_TRUE(window->isTimerActive());
}

TEST_F(PlayerAppTest, LanguageAndThemeChangesPostRepeatableEventsWithoutThePeerLink)
{
    eval("defaultEvents.languageChanged = function() { println('ran languageChanged ' + arguments.length); };"
         "defaultEvents.themeChanged = function() { println('ran themeChanged ' + arguments.length); };");
    const struct
    {
        void (PlayerZApplication::*slot)();
        const char *ran;
        bool peerLink;
    } cases[] = {
        {&PlayerZApplication::slotLanguageChange, "ran languageChanged 0\n", false},
        {&PlayerZApplication::slotThemeChange, "ran themeChanged 0\n", false},
        {&PlayerZApplication::slotLanguageChange, "ran languageChanged", true},
        {&PlayerZApplication::slotThemeChange, "ran themeChanged", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ran << (c.peerLink ? " with the peer link" : ""));
        PlayerTestPeer::clearPostedEvents(mPlayer);
        ZPlayer::allowXm = c.peerLink;
        vesktest::CaptureFd out(1);
        (mApp->*c.slot)();
        drainEvents();
        const QByteArray printed = out.text();
        if (c.peerLink) {
            EXPECT_EQ(mPlayer->postedEventCount(), 0);
            EXPECT_FALSE(printed.contains(c.ran));
            continue;
        }
        EXPECT_EQ(printed.count(c.ran), 1) << printed.toStdString();
        // Repeatable: it stays to run again when an earlier view comes back.
        EXPECT_EQ(mPlayer->postedEventCount(), 1);
    }
    eval("delete defaultEvents.languageChanged; delete defaultEvents.themeChanged;");
}

// The platform's theme notification: a theme key of the phone state that changes (as
// vesk-phonectl changes it) reaches the scripts' "themeChanged"; other keys do not.
TEST_F(PlayerAppTest, AChangedThemeKeyOfThePhoneStateRunsThemeChanged)
{
    vesktest::ScratchDir state;
    qputenv("VESK_PHONE_STATE", (state.path() + QStringLiteral("/phonestate.ini")).toLocal8Bit());
    PhoneState::instance()->reload();
    eval("defaultEvents.themeChanged = function() { println('ran themeChanged'); };");
    const struct
    {
        const char *key;
        const char *value;
        int runs;
    } cases[] = {
        {"theme.skinpath", "/themes/blue", 1},
        {"theme.wallpaper", "/themes/blue/wallpaper.png", 1},
        {"battery.level", "40", 0},
        {"theme.skinpath", "/themes/blue", 0}, // unchanged
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        PlayerTestPeer::clearPostedEvents(mPlayer);
        vesktest::CaptureFd out(1);
        ASSERT_TRUE(PhoneState::instance()->setValue(QString::fromLatin1(c.key), QString::fromLatin1(c.value)));
        drainEvents();
        EXPECT_EQ(out.text().count("ran themeChanged\n"), c.runs);
    }
    PlayerTestPeer::clearPostedEvents(mPlayer);
    eval("delete defaultEvents.themeChanged;");
    qunsetenv("VESK_PHONE_STATE");
    PhoneState::instance()->reload();
}

TEST_F(PlayerAppTest, ReturnToIdleAndQuickQuitNeedACurrentView)
{
    eval("var endKeys = 0; defaultEvents.endKey = function() { endKeys++; return true; };");
    EventCounter counter(zPlayer);
    mApp->slotReturnToIdle(3);
    mApp->slotQuickQuit();
    drainEvents();
    EXPECT_EQ(eval("endKeys"), variant(0));
    EXPECT_EQ(counter.count(PostedEventType) + counter.count(HrefEventType) + counter.count(DisposeTagEventType), 0);
    EXPECT_TRUE(mPlayer->isRunning());
    EXPECT_EQ(mPlayer->getView(), nullptr);

    // With a view the end key goes to it, as a hardware end key would (its key
    // names run as context methods); the player keeps its view and keeps running.
    CurrentView current;
    mApp->slotReturnToIdle(0);
    EXPECT_EQ(eval("endKeys"), variant(1));
    mApp->slotQuickQuit();
    EXPECT_EQ(eval("endKeys"), variant(2));
    drainEvents();
    EXPECT_EQ(mPlayer->getView(), current.view());
    EXPECT_TRUE(mPlayer->isRunning());
    eval("delete defaultEvents.endKey;");
}

TEST_F(PlayerAppTest, RaiseBringsThePlayerAndItsViewToTheFront)
{
    CurrentView current;
    PlayerTestPeer::setForeground(mPlayer, false);
    mApp->slotRaise();
    EXPECT_TRUE(mPlayer->isForeground());
    EXPECT_EQ(current.windowedView()->mShows, 1);
    EXPECT_TRUE(current.window()->isVisible());
}

TEST_F(PlayerAppTest, ShutdownWithThePeerLinkLeavesTheEndToTheEventLoop)
{
    ZPlayer::allowXm = true;
    EventCounter counter(zPlayer);
    mApp->slotShutdown();
    EXPECT_FALSE(mPlayer->isRunning());
    drainEvents();
    EXPECT_EQ(counter.count(DeleteMainWidgetEventType), 1);
}

// In the death-test child: whether the loader thread still runs when the process
// ends.
void reportLoaderAtExit()
{
    std::fprintf(stderr, "loader at exit %d\n", ResourceManager::loaderRunning() ? 1 : 0);
    std::fflush(stderr);
}

TEST_F(PlayerAppTest, ShutdownEndsTheProcessAfterStoppingTheLoaderThread)
{
    EXPECT_EXIT(
        {
            ResourceManager::getResourceManager();
            std::fprintf(stderr, "loader before %d\n", ResourceManager::loaderRunning() ? 1 : 0);
            // Runs before the player's teardown, which was registered earlier.
            std::atexit(reportLoaderAtExit);
            mApp->slotShutdown();
            std::fprintf(stderr, "still running\n");
        },
        ::testing::ExitedWithCode(0), "loader before 1.*loader at exit 0");
}

// ---- the data sources of the start-up ----

TEST_F(PlayerAppTest, TheStartUpDataSourcesAreRegistered)
{
    for (const char *name : {"statusbar", "resourcemgr", "uiproxy", "uisounds", "player", "i18n", "settings",
                             "mainmenu"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DataSourceManager::registeredNames().contains(QString::fromLatin1(name)));
    }
    // Each answers its root node.
    for (const char *name : {"statusbar", "uiproxy", "uisounds", "i18n", "settings", "mainmenu"}) {
        SCOPED_TRACE(name);
        DataSource *source = DataSourceManager::getDataSource(QString::fromLatin1(name));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->getRootNode(QString()).type(), VARIANT_TYPE_NODE);
        EXPECT_EQ(source->getName(), QString::fromLatin1(name));
    }
    // Each is of its data source's own class.
    auto source = [](const char *name) { return DataSourceManager::getDataSource(QString::fromLatin1(name)); };
    EXPECT_NE(dynamic_cast<StatusBarDataSource *>(source("statusbar")), nullptr);
    EXPECT_NE(dynamic_cast<ResourceManagerDataSource *>(source("resourcemgr")), nullptr);
    EXPECT_NE(dynamic_cast<UIProxyDataSource *>(source("uiproxy")), nullptr);
    EXPECT_NE(dynamic_cast<UISoundsDataSource *>(source("uisounds")), nullptr);
    EXPECT_NE(dynamic_cast<I18NDataSource *>(source("i18n")), nullptr);
    EXPECT_NE(dynamic_cast<SettingsDataSource *>(source("settings")), nullptr);
    EXPECT_NE(dynamic_cast<MainMenuDataSource *>(source("mainmenu")), nullptr);
}

// ---- the main menu's channel ----

TEST_F(PlayerAppTest, MainMenuMessagesBringThePlayerForwardAndOpenTheMainMenu)
{
    auto *source = dynamic_cast<MainMenuDataSource *>(DataSourceManager::getDataSource(QStringLiteral("mainmenu")));
    ASSERT_NE(source, nullptr);
    const struct
    {
        QByteArray message;
        const char *viewId; // null: no current view
        bool foreground;    // after the message (the player starts in the background)
        bool href;          // the main menu is opened
    } cases[] = {
        {"SHOWMAINMENU", "main", true, true},
        {"SHOWMAINMENU", "MainMenu", true, false},
        {"SHOWMAINMENU", nullptr, true, false},
        {"showmainmenu", "main", false, false},
        {"SHOWMAINMENU ", "main", false, false},
        {"HIDEMAINMENU", nullptr, false, false},
        {"HIDEMAINMENU", "main", false, false},
        {"", "main", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.message.toStdString() << "\" with view "
                                        << (c.viewId ? c.viewId : "(none)"));
        std::unique_ptr<CurrentView> current;
        if (c.viewId) {
            current = std::make_unique<CurrentView>(false);
            current->view()->setId(QString::fromLatin1(c.viewId));
        }
        PlayerTestPeer::setForeground(mPlayer, false);
        EventCounter counter(zPlayer);
        source->slotAMMainMenu(c.message, QByteArray("ignored"));
        EXPECT_EQ(mPlayer->isForeground(), c.foreground);
        EXPECT_EQ(mPlayer->getHrefType() == Player::HrefDocument, c.href);
        drainEvents();
        EXPECT_EQ(counter.count(HrefEventType), c.href ? 1 : 0);
    }
}

// Records the script requests that reach zPlayer.
class ScriptRequestRecorder : public QObject
{
public:
    struct Request
    {
        QString script;
        QString replyChannel;
        int serial;
        int contextId;
    };
    ScriptRequestRecorder() { zPlayer->installEventFilter(this); }
    ~ScriptRequestRecorder() override { zPlayer->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (int(event->type()) == EvalScriptEventType) {
            auto *request = static_cast<ZPlayerEvent *>(event);
            mRequests.append({request->mName, request->mReplyChannel, request->mSerial, request->mContextId});
        }
        return false;
    }
    QList<Request> mRequests;
};

TEST_F(PlayerAppTest, RegistryChangesCallTheMainMenuScriptsLaterUnderTheFlowsBatch)
{
    eval("this.CH_MainMenu = {"
         "  signalCardPlugged: function() { println('card plugged'); },"
         "  signalCardUnplugged: function() { println('card unplugged'); },"
         "  signalAppAdded: function() { println('app added'); } };");
    mPlayer->getFlowContext()->setNativeProperty("batch", variant(7));
    ScriptRequestRecorder recorder;
    QByteArray printed;
    {
        variant root(static_cast<Node *>(new MainMenuRootNode));
        vesktest::CaptureFd out(1);
        AMClient client(static_cast<MainMenuRootNode *>(root.nodeValue()));
        client.slotCardPlugged({QStringLiteral("/mmc")});
        // An addition to the registry's root folder.
        client.slotAppObjectChangedHandle(QStringLiteral("uid-1"),
                                          root.nodeValue()->getNativeProperty(QStringLiteral("uid")).text());
        client.slotCardUnplugged({});
        // Nothing runs inside the registry's signal.
        EXPECT_TRUE(out.text().isEmpty()) << out.text().constData();
        drainEvents();
        printed = out.text();
    }
    EXPECT_EQ(printed, "card plugged\napp added\ncard unplugged\n");
    const QStringList scripts = {"CH_MainMenu.signalCardPlugged()", "CH_MainMenu.signalAppAdded()",
                                 "CH_MainMenu.signalCardUnplugged()"};
    ASSERT_EQ(recorder.mRequests.size(), scripts.size());
    for (int i = 0; i < scripts.size(); ++i) {
        EXPECT_EQ(recorder.mRequests[i].script, scripts[i]);
        EXPECT_TRUE(recorder.mRequests[i].replyChannel.isEmpty());
        EXPECT_EQ(recorder.mRequests[i].serial, -2);
        EXPECT_EQ(recorder.mRequests[i].contextId, 7);
    }
    mPlayer->getFlowContext()->setNativeProperty("batch", VARIANT_NULL);
    eval("delete this.CH_MainMenu;");
}

TEST_F(PlayerAppTest, MainMenuMessagesArriveOverTheChannel)
{
    EXPECT_TRUE(QCopChannel::isRegistered(QStringLiteral("XM_MainMenuChannel")));
    PlayerTestPeer::setForeground(mPlayer, false);
    ASSERT_TRUE(QCopChannel::send(QStringLiteral("XM_MainMenuChannel"), QStringLiteral("SHOWMAINMENU")));
    EXPECT_TRUE(vesktest::waitFor([&] { return mPlayer->isForeground(); }));
}

} // namespace
