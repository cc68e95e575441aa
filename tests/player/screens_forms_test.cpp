// The demo's form, tab group and progress bar as a person sees them (the flow
// "widgets"): the form with its second row focused, the second tab's page, the progress bar with its label while its node counts up, and a
// form with an inline drawing and a button, at rest, with the button held and after
// it was let go. The rows and the pages are widgets two levels down (in the form or
// the tab group, itself in the view frame's content).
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
    demo.press("Left");
    EXPECT_LE(demo.waitForScreen("forms-tabs", kTolerance), kTolerance);
}

// The button beside the inline drawing sinks while the select key is held, rises when
// it is let go, and then chooses.
TEST(FormsOnADisplay, TheButtonBesideTheDrawingSinksWhileHeld)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/widgets/Swatch.xml")));
    EXPECT_LE(demo.waitForScreen("forms-swatch", kTolerance), kTolerance);
    demo.press("Down");
    EXPECT_LE(demo.waitForScreen("forms-swatch-button", kTolerance), kTolerance);
    demo.hold("Return", true);
    EXPECT_LE(demo.waitForScreen("forms-swatch-held", kTolerance), kTolerance);
    demo.hold("Return", false);
    EXPECT_LE(demo.waitForScreen("forms-swatch-button", kTolerance), kTolerance);
    EXPECT_TRUE(demo.output().contains("Widgets: chose blue")) << demo.output().constData();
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
