// The demo on a display after the list, the frame and the small tags landed: the
// options popup's select soft key, and a colour that the colour flow returned
// staying the main menu's across later returns.
#include "demo_display.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

using vesktest::DemoOnDisplay;

namespace {

// Waits until the player printed the text, that many times (a generous minute at
// most); whether it did.
bool waitForOutput(const DemoOnDisplay &demo, const char *text, int times = 1)
{
    QElapsedTimer clock;
    clock.start();
    while (demo.output().count(text) < times) {
        if (clock.elapsed() > 60000)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// Starts the demo and opens the colour view from the main menu (its third entry);
// whether the view came.
bool openColours(DemoOnDisplay &demo)
{
    if (!demo.start() || !waitForOutput(demo, "Mainmenu: shown, focus on "))
        return false;
    for (const char *key : {"Down", "Down", "Return"})
        demo.press(key);
    return waitForOutput(demo, "Colours: choose a colour (now blue)");
}

} // namespace

// F11 opens the options, Down moves to the second option, the left soft key (F9,
// "Select" while the popup is open) chooses it.
TEST(DemoFixesOnADisplay, TheOptionsPopupsLeftSoftKeyChoosesTheFocusedOption)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", 2), 2);
    demo.press("F11");
    EXPECT_LE(demo.waitForScreen("mainmenu-options", 2), 2);
    demo.press("Down");
    demo.press("F9");
    EXPECT_TRUE(waitForOutput(demo, "Mainmenu: option Shortcuts\n")) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("mainmenu", 2), 2) << "the popup closed";
}

// The colour chosen in the colour flow is the main menu's from then on: a later
// return to the main menu (from the messages) keeps it.
TEST(DemoFixesOnADisplay, AColourTheFlowReturnedStaysAcrossLaterReturns)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(openColours(demo));
    demo.press("Up");
    ASSERT_TRUE(waitForOutput(demo, "Colours: focus on green")) << demo.output().constData();
    demo.press("Return");
    ASSERT_TRUE(waitForOutput(demo, "Confirm: green")) << demo.output().constData();
    demo.press("F9");
    ASSERT_TRUE(waitForOutput(demo, "Mainmenu: colour is green\n")) << demo.output().constData();
    for (const char *key : {"Up", "Up", "Return"})
        demo.press(key);
    ASSERT_TRUE(waitForOutput(demo, "Messages: shown")) << demo.output().constData();
    demo.press("F3");
    ASSERT_TRUE(waitForOutput(demo, "Mainmenu: shown, focus on Messages")) << demo.output().constData();
    // The menu tells its colour on each return, not necessarily before it says it is shown.
    EXPECT_TRUE(waitForOutput(demo, "Mainmenu: colour is green\n", 2)) << demo.output().constData();
    const QByteArray out = demo.output();
    EXPECT_FALSE(out.contains("colour is undefined")) << out.constData();
    EXPECT_EQ(out.count("Mainmenu: colour is green\n"), 2) << out.constData();
}

// The colour view's soft keys: Back (F11) leaves the flow with the colour as it
// was, Select (F9) chooses the focused colour as Return does.
TEST(DemoFixesOnADisplay, TheColourViewsSoftKeysGoBackAndSelect)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(openColours(demo));
    demo.press("F11");
    EXPECT_TRUE(waitForOutput(demo, "Colours: back, colour unchanged")) << demo.output().constData();
    ASSERT_TRUE(waitForOutput(demo, "Mainmenu: colour is blue\n")) << demo.output().constData();
    demo.press("Return");
    ASSERT_TRUE(waitForOutput(demo, "Colours: choose a colour (now blue)", 2)) << demo.output().constData();
    demo.press("F9");
    EXPECT_TRUE(waitForOutput(demo, "Confirm: ")) << demo.output().constData();
}
