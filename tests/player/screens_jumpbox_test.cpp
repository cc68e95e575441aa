// The demo form's jump box as a person sees it (the flow "widgets"): the strip of
// names focused (the jump box's editor row hidden between the buttons and the
// strip, taking no room), a digit typed on the strip (the editor row appears in its
// place with the digit, the strip moves down a row), a second digit, and the right
// soft key closing the editor again (the form as before).
#include "demo_display.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

} // namespace

TEST(JumpBoxOnADisplay, ADigitOnTheStripOpensTheEditorRowAndTheRightSoftKeyClosesIt)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Form.xml")));
    EXPECT_LE(demo.waitForScreen("forms-form", kTolerance), kTolerance);
    // Down twice: the hidden editor row is not in the focus order.
    demo.press("Down");
    demo.press("Down");
    EXPECT_LE(demo.waitForScreen("jumpbox-strip", kTolerance), kTolerance);
    demo.press("5");
    EXPECT_LE(demo.waitForScreen("jumpbox-digit", kTolerance), kTolerance);
    demo.press("7");
    EXPECT_LE(demo.waitForScreen("jumpbox-digits", kTolerance), kTolerance);
    // Closed: the form as it was before the digit.
    demo.press("F11");
    EXPECT_LE(demo.waitForScreen("jumpbox-strip", kTolerance), kTolerance);
}
