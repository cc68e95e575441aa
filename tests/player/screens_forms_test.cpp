// The demo's form, tab group and progress bar as a person sees them (the flow
// "widgets", started on its first view): the form with its second row focused, the
// second tab's page, and the progress bar with its label while its node counts up.
// The references show what the frame draws today: a widget embedded in a form row or
// a tab page, itself inside the view frame's content, is not drawn yet after the
// first frame (the rows stay empty; the first page stays shown). Regenerate them
// once those draw. The view shows the bar itself, one level deep: its skin's script
// sizes the fill from each "progress" event (40%, then 50% after "Count up").
#include "demo_display.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

} // namespace

TEST(FormsOnADisplay, TheFormFocusesItsSecondRowOnDown)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Form.xml")));
    EXPECT_LE(demo.waitForScreen("forms-form", kTolerance), kTolerance);
    demo.press("Down");
    EXPECT_LE(demo.waitForScreen("forms-form-second", kTolerance), kTolerance);
}

TEST(FormsOnADisplay, TheTabGroupShowsTheSecondTabsPageOnRight)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Tabs.xml")));
    EXPECT_LE(demo.waitForScreen("forms-tabs", kTolerance), kTolerance);
    demo.press("Right");
    EXPECT_LE(demo.waitForScreen("forms-tabs-second", kTolerance), kTolerance);
}

TEST(FormsOnADisplay, TheProgressBarShowsItsLabelAndCountsUpOnTheSoftKey)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Progress.xml")));
    EXPECT_LE(demo.waitForScreen("forms-progress", kTolerance), kTolerance);
    demo.press("F9");
    EXPECT_LE(demo.waitForScreen("forms-progress-more", kTolerance), kTolerance);
    EXPECT_TRUE(demo.output().contains("Widgets: progress 50")) << demo.output().constData();
}
