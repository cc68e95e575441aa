// The main menu's way into the flow "apps": its last option, "Applications", opens
// the applications of the folder Tools; back at the flow's first view returns to the
// main menu, and an application uninstalled there is gone from Tools when the main
// menu opens the folder again. The registry and the Java store are the copies in the
// player's folder, so the flow's actions write them.
#include "demo_display.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

// Waits until the player printed the line, that many times (a generous minute at
// most); whether it did.
bool printedLine(const DemoOnDisplay &demo, const char *line, int times = 1)
{
    const QByteArray wanted = QByteArray(line) + '\n';
    QElapsedTimer clock;
    clock.start();
    while (demo.output().count(wanted) < times) {
        if (clock.elapsed() > 60000)
            return false;
        QThread::msleep(50);
    }
    return true;
}

void press(DemoOnDisplay &demo, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        demo.press(key);
}

// The main menu, its actions writing the copies of the demo's registry and Java store.
void startOnTheMainMenu(DemoOnDisplay &demo)
{
    demo.environment().insert(QStringLiteral("VESK_APP_REGISTRY"), demo.contentDir() + QStringLiteral("/appregistry.json"));
    demo.environment().insert(QStringLiteral("VESK_JAVA_STORE"), demo.contentDir() + QStringLiteral("/javastore.json"));
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printedLine(demo, "Mainmenu: shown, focus on Messages")) << demo.output().constData();
}

// Options (F11), down to the fourth and last entry, "Applications", and F9.
void openTheApplications(DemoOnDisplay &demo, const char *screen)
{
    press(demo, {"F11", "Down", "Down", "Down"});
    if (screen) {
        EXPECT_LE(demo.waitForScreen(screen, kTolerance), kTolerance);
    }
    demo.press("F9");
    ASSERT_TRUE(printedLine(demo, "Mainmenu: option Applications")) << demo.output().constData();
}

} // namespace

TEST(MainMenuAppsOnADisplay, TheOptionApplicationsOpensTheAppsFlowAndBackReturns)
{
    DemoOnDisplay demo(24);
    startOnTheMainMenu(demo);
    if (HasFatalFailure())
        return;
    openTheApplications(demo, "mainmenuapps-options");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(printedLine(demo, "Apps: Calculator, Clock, Notes, Snake")) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("apps-list", kTolerance), kTolerance);
    // Back at the flow's first view ends it: the main menu, its focus where it was.
    demo.press("F3");
    ASSERT_TRUE(printedLine(demo, "Mainmenu: shown, focus on Messages", 2)) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("mainmenu", kTolerance), kTolerance);
}

TEST(MainMenuAppsOnADisplay, AnApplicationDeletedThereIsGoneFromTheToolsFolder)
{
    DemoOnDisplay demo(24);
    startOnTheMainMenu(demo);
    if (HasFatalFailure())
        return;
    openTheApplications(demo, nullptr);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(printedLine(demo, "Apps: Calculator, Clock, Notes, Snake")) << demo.output().constData();
    // Snake, the fourth; options, "Delete".
    press(demo, {"Down", "Down", "Down", "F11", "Down", "Return"});
    ASSERT_TRUE(printedLine(demo, "Apps: Calculator, Clock, Notes")) << demo.output().constData();
    demo.press("F3");
    ASSERT_TRUE(printedLine(demo, "Mainmenu: shown, focus on Messages", 2)) << demo.output().constData();
    // Tools, the fifth entry of the top level, holds three applications now. (No
    // screen here: on a loaded machine the main menu's "Options" key at times stays lit
    // from the press that opened the options, a fault of the soft-key bar's own.)
    press(demo, {"Down", "Down", "Down", "Down", "Return"});
    EXPECT_TRUE(printedLine(demo, "Mainmenu: Tools holds Calculator, Clock, Notes")) << demo.output().constData();
}
