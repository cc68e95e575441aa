// The demo's list skin on a display: the rows drawn at their own size in the view's
// content, and the focused row coloured by the skin's script (setRGBColorTrait on
// "focusin", the fill given back on "focusout") before and after a Down key.
#include "demo_display.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

using vesktest::DemoOnDisplay;

namespace {

// Waits until the player printed the text (a generous minute at most).
bool printed(const DemoOnDisplay &demo, const char *text)
{
    QElapsedTimer clock;
    clock.start();
    while (!demo.output().contains(text)) {
        if (clock.elapsed() > 60000)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

// The colour view opens on the current colour (blue, the third row); Down moves the
// coloured row to yellow and gives blue its white back.
TEST(ListSkinOnADisplay, TheScriptColoursTheFocusedRowBeforeAndAfterDown)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printed(demo, "Mainmenu: shown, focus on "));
    for (const char *key : {"Down", "Down", "Return"})
        demo.press(key);
    ASSERT_TRUE(printed(demo, "Colours: choose a colour (now blue)")) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("listskin-colours", tolerance), tolerance);
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Colours: focus on yellow")) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("listskin-colours-down", tolerance), tolerance);
}

// The messages: the first row focused, then the second.
TEST(ListSkinOnADisplay, TheMessagesListBeforeAndAfterDown)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printed(demo, "Mainmenu: shown, focus on "));
    demo.press("Return");
    ASSERT_TRUE(printed(demo, "Messages: shown")) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("listskin-messages", tolerance), tolerance);
    demo.press("Down");
    EXPECT_LE(demo.waitForScreen("listskin-messages-down", tolerance), tolerance);
}
