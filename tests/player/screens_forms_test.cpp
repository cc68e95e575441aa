// The demo's progress bar as a person sees it (the flow "widgets"), with its label
// while its node counts up. The view shows the bar itself, one level deep: its skin's
// script sizes the fill from each "progress" event (40%, then 50% after "Count up").
// The form and the tab group get their screens once a widget embedded in a form row
// or a tab page, itself inside the view frame's content, is drawn (today the rows
// stay empty and the first page stays shown).
#include "demo_display.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

} // namespace

TEST(FormsOnADisplay, TheProgressBarShowsItsLabelAndCountsUpOnTheSoftKey)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Progress.xml")));
    EXPECT_LE(demo.waitForScreen("forms-progress", kTolerance), kTolerance);
    demo.press("F9");
    EXPECT_LE(demo.waitForScreen("forms-progress-more", kTolerance), kTolerance);
    EXPECT_TRUE(demo.output().contains("Widgets: progress 50")) << demo.output().constData();
}
