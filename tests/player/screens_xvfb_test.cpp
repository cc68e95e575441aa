// The demo as a person sees it: the key recipe of docs/demo.md (a virtual display,
// the player started in the demo's folder, keys sent to its window with xdotool), with
// the window grabbed after each key and compared with the reviewed screens
// (tests/fixtures/screens/xvfb) at display depths 24 and 16. The 16-bit display shows
// the screens in 565 colours, hence the larger tolerance there.
#include "demo_display.h"

#include <QFile>

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

TEST(DemoScreensOnADisplay, EachKeyShowsTheReviewedScreenAtDepths24And16)
{
    const struct
    {
        int depth;
        int tolerance;
    } cases[] = {{24, 2}, {16, 8}};
    for (const auto &c : cases) {
        // References are written from the full-depth display only.
        if (qEnvironmentVariableIsSet("VESK_WRITE_SCREENS") && c.depth != 24)
            continue;
        SCOPED_TRACE(c.depth);
        DemoOnDisplay demo(c.depth);
        ASSERT_TRUE(demo.start());
        EXPECT_LE(demo.waitForScreen("mainmenu", c.tolerance), c.tolerance);
        // The soft keys' options popup, opened and backed out of.
        demo.press("F11");
        EXPECT_LE(demo.waitForScreen("mainmenu-options", c.tolerance), c.tolerance);
        demo.press("F11");
        EXPECT_LE(demo.waitForScreen("mainmenu", c.tolerance), c.tolerance);
        demo.press("Return");
        EXPECT_LE(demo.waitForScreen("messages", c.tolerance), c.tolerance);
        demo.press("Down");
        demo.press("Return");
        EXPECT_LE(demo.waitForScreen("message", c.tolerance), c.tolerance);
        demo.press("F3");
        EXPECT_LE(demo.waitForScreen("messages-back", c.tolerance), c.tolerance);
    }
}

// The canvas hands finished pixels to the window system: a window made able to draw
// through OpenGL made X load its GL driver, with a software renderer about half the
// player's resident size.
TEST(DemoScreensOnADisplay, ThePlayerLoadsNoGLDriver)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(demo.playerProcessId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    QByteArray driver;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("_dri.so") || line.contains("libLLVM"))
            driver += line + '\n';
    EXPECT_TRUE(driver.isEmpty()) << driver.constData();
}

// The root skin's script: key "0" moves the root document's focus from the view's
// layer to the script's line at the bottom (moveFocus), which its focus listeners
// rewrite (textContent) and its animations light up; the next key gives it back.
TEST(DemoScreensOnADisplay, TheRootSkinsScriptTakesTheFocusOnZeroAndGivesItBack)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    demo.press("0");
    EXPECT_LE(demo.waitForScreen("mainmenu-rootfocus", tolerance), tolerance);
    demo.press("0");
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
}

// The main menu's icons come from resourcemgr.getImage: the downloaded "phone"
// (green) hides the platform's (grey), and "game" exists only among the downloaded
// ones (without them it is a picture that never came). The entry "Skin" switches to
// the skin "blue": the main menu is drawn again in it, and so is the next view; back
// in the skin "default" the main menu is drawn as at the start, its focus on "Skin"
// (a reloaded skin once moved every later drawing half a pixel).
TEST(DemoScreensOnADisplay, TheMainMenuShowsTheIconsAndSwitchesToTheBlueSkin)
{
    const int tolerance = 2;
    {
        DemoOnDisplay platformOnly(24, DemoOnDisplay::PlatformOnly);
        ASSERT_TRUE(platformOnly.start());
        EXPECT_LE(platformOnly.waitForScreen("mainmenu-platform-icons", tolerance), tolerance);
    }
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    for (const char *key : {"Down", "Down", "Down", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("mainmenu-blue", tolerance), tolerance);
    for (const char *key : {"Up", "Up", "Up", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("messages-blue", tolerance), tolerance);
    // Keys that come while a view is being opened are not kept: the main menu first.
    demo.press("F3");
    EXPECT_LE(demo.waitForScreen("mainmenu-blue-back", tolerance), tolerance);
    for (const char *key : {"Down", "Down", "Down", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("mainmenu-default-again", tolerance), tolerance);
}

// The colour view: the list of colours, the current one selected; select shows the
// focused colour in the confirm view's inline drawing.
TEST(DemoScreensOnADisplay, TheColourListAndTheConfirmViewsDrawing)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    for (const char *key : {"Down", "Down", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("colours", tolerance), tolerance);
    demo.press("Return");
    EXPECT_LE(demo.waitForScreen("colours-confirm", tolerance), tolerance);
}
