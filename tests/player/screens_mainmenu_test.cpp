// The main menu as a person sees it on a display: one entry per object of the demo's
// application registry, in the registry's order, with the registry's names and icons;
// in rows (the demo's list mode) or in a grid of icons (grid mode, the main menu's
// settings file missing); a folder opened; and an application added to the registry
// while the player runs.
#include "demo_display.h"

#include "capture.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

// Waits until the player printed the line.
bool printed(const DemoOnDisplay &demo, const char *line)
{
    return vesktest::waitFor([&] { return demo.output().contains(line); }, 30000);
}

} // namespace

// List mode: rows of icon and name; Tools opens in the list (its applications), back
// returns to the top level with the focus on Tools.
TEST(MainMenuScreens, TheRegistrysEntriesInRowsAndAnOpenedFolder)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printed(demo, "Mainmenu: list of Messages, Contacts, Colour, Skin, Tools\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-rows", kTolerance), kTolerance);
    demo.press("Up");
    demo.press("Return");
    ASSERT_TRUE(printed(demo, "Mainmenu: Tools holds Calculator, Clock, Notes, Snake\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-rows-tools", kTolerance), kTolerance);
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Clock\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-rows-tools-clock", kTolerance), kTolerance);
    demo.press("F3");
    ASSERT_TRUE(printed(demo, "Mainmenu: shown, focus on Tools\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-rows-back", kTolerance), kTolerance);
}

// An application added to the root folder with vesk-phonectl runs the demo's
// CH_MainMenu.signalAppAdded(), which prints its line and shows the new entry; a
// card plugged in prints the demo's card line.
TEST(MainMenuScreens, AnApplicationAddedWhileItRunsAppearsAtTheEnd)
{
    DemoOnDisplay demo(24);
    demo.environment().insert(QStringLiteral("VESK_APP_REGISTRY"),
                              demo.contentDir() + QStringLiteral("/appregistry.json"));
    demo.environment().insert(QStringLiteral("VESK_PHONE_STATE"),
                              demo.contentDir() + QStringLiteral("/phonestate.ini"));
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu-rows", kTolerance), kTolerance);
    // (The tool prints nothing on standard output when the player takes the change.)
    demo.runTool(QStringLiteral(VESK_PHONECTL), {QStringLiteral("app"), QStringLiteral("add"), QStringLiteral("camera"),
                                                 QStringLiteral("root"), QStringLiteral("names=Camera"),
                                                 QStringLiteral("bigIcon=snake.png")});
    ASSERT_TRUE(printed(demo, "Mainmenu: an application was added\n")) << demo.output().constData();
    ASSERT_TRUE(printed(demo, "Mainmenu: list of Messages, Contacts, Colour, Skin, Tools, Camera\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-rows-added", kTolerance), kTolerance);
    demo.runTool(QStringLiteral(VESK_PHONECTL), {QStringLiteral("card"), QStringLiteral("plug")});
    EXPECT_TRUE(printed(demo, "Mainmenu: memory card inserted\n"));
    // The new entry takes the focus like any other.
    demo.press("Up");
    EXPECT_TRUE(printed(demo, "Mainmenu: focus on Camera\n"));
}

// Grid mode (no settings file: the main menu's default): three columns of icons
// over their names; down moves a row, right a column; a folder opens in the grid.
TEST(MainMenuScreens, TheRegistrysEntriesInAGridAndAnOpenedFolder)
{
    DemoOnDisplay demo(24);
    demo.environment().remove(QStringLiteral("VESK_PLATFORM_ROOT"));
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printed(demo, "Mainmenu: grid of Messages, Contacts, Colour, Skin, Tools\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-grid", kTolerance), kTolerance);
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Skin\n"));
    demo.press("Right");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Tools\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-grid-tools", kTolerance), kTolerance);
    demo.press("Return");
    ASSERT_TRUE(printed(demo, "Mainmenu: Tools holds Calculator, Clock, Notes, Snake\n"));
    EXPECT_LE(demo.waitForScreen("mainmenu-grid-opened", kTolerance), kTolerance);
}
