// The strip of names in the demo form's third row, as a person sees it: every name
// drawn side by side in the row, and Left and Right moving the lit name along the
// strip once its row is focused (Up and Down still move between the form's rows).
// The strip is a list widget embedded in a row of the form, itself in the view
// frame's content.
#include "demo_display.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

} // namespace

TEST(FormStripOnADisplay, RightMovesTheLitNameAlongTheStripInTheFormsRow)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Form.xml")));
    EXPECT_LE(demo.waitForScreen("forms-form", kTolerance), kTolerance);
    demo.press("Down");
    demo.press("Down");
    EXPECT_LE(demo.waitForScreen("formstrip-focused", kTolerance), kTolerance);
    demo.press("Right");
    EXPECT_LE(demo.waitForScreen("formstrip-right", kTolerance), kTolerance);
    demo.press("Right");
    EXPECT_LE(demo.waitForScreen("formstrip-right-right", kTolerance), kTolerance);
    // Left goes back along the strip; Up leaves the strip's row for the form's second.
    demo.press("Left");
    EXPECT_LE(demo.waitForScreen("formstrip-right", kTolerance), kTolerance);
    demo.press("Up");
    EXPECT_LE(demo.waitForScreen("formstrip-up", kTolerance), kTolerance);
}
