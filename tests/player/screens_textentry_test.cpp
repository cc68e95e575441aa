// The editor's "Text Entry" submenu as a person sees it, on the demo's note view
// (content/flows/textentry/Compose.xml): Return starts typing, F9 opens the primary
// soft key's options with "Text Entry" after the view's own entry, Right opens its
// submenu, and "Set Text Prediction" opens the prediction view with the two
// settings it was passed; F3 returns to the note.
#include "demo_display.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

TEST(TextEntryScreensOnADisplay, TheEditorsTextEntryMenuOpensTheFlowsItNames)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/textentry/Compose.xml")));
    EXPECT_LE(demo.waitForScreen("textentry-note", tolerance), tolerance);
    demo.press("Return");
    demo.press("F9");
    EXPECT_LE(demo.waitForScreen("textentry-options", tolerance), tolerance);
    demo.press("Down");
    demo.press("Right");
    EXPECT_LE(demo.waitForScreen("textentry-submenu", tolerance), tolerance);
    demo.press("Down");
    demo.press("F9");
    EXPECT_LE(demo.waitForScreen("textentry-prediction", tolerance), tolerance);
    demo.press("F3");
    EXPECT_LE(demo.waitForScreen("textentry-note-back", tolerance), tolerance);
}
