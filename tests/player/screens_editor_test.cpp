// The editors as a person sees them on a display: the reply editor of the
// message view (empty, typed into with its cursor, the reply shown on the message's
// card once sent) and the reminder's date editor (its default day, the year field
// active and stepped, the day shown on the card once set), each state compared with
// a reviewed screen of tests/fixtures/screens/xvfb named "editor-..."; and the editor's
// test views (tests/fixtures/screens/editortest).
#include "demo_display.h"

#include "capture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

// The day names the date editor shows are the locale's: the player runs in C's.
void fixLocale(DemoOnDisplay &demo)
{
    demo.environment().insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    demo.environment().insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
}

// Whether the player printed the line within a generous time; else what it printed.
::testing::AssertionResult printed(const DemoOnDisplay &demo, const char *line)
{
    if (vesktest::waitFor([&] { return demo.output().contains(line); }, 30000))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no line \"" << line << "\" in:\n" << demo.output().constData();
}

// Starts the demo and goes from the main menu to Bob's message.
void openBobsMessage(DemoOnDisplay &demo)
{
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printed(demo, "Mainmenu: shown, focus on Messages"));
    demo.press("Return");
    ASSERT_TRUE(printed(demo, "Messages: shown, focus on Ann"));
    demo.press("Down");
    demo.press("Return");
    ASSERT_TRUE(printed(demo, "Message from Bob: Lunch tomorrow?"));
}

} // namespace

// Reply (F9) opens the editor empty; Return starts typing, the letters appear before
// the cursor, Return ends typing; Send (F9) commits the text into the flow's variable
// and the message's card shows it.
TEST(EditorScreensOnADisplay, TheReplyIsTypedSentAndShownOnTheMessage)
{
    DemoOnDisplay demo(24);
    openBobsMessage(demo);
    if (HasFatalFailure())
        return;
    demo.press("F9");
    ASSERT_TRUE(printed(demo, "Reply: to Bob, Return types, Send (F9) sends"));
    EXPECT_LE(demo.waitForScreen("editor-reply-empty", kTolerance), kTolerance);
    demo.press("Return");
    demo.type("See you");
    EXPECT_LE(demo.waitForScreen("editor-reply-typed", kTolerance), kTolerance);
    // F3 while typing deletes the character before the cursor; its release does not
    // take the view back.
    demo.press("F3");
    demo.type("u 2");
    demo.press("Return");
    EXPECT_LE(demo.waitForScreen("editor-reply-done", kTolerance), kTolerance);
    demo.press("F9");
    ASSERT_TRUE(printed(demo, "Reply: sent to Bob: See you 2"));
    EXPECT_LE(demo.waitForScreen("editor-reply-sent", kTolerance), kTolerance);
}

// "Remind me" (the first option) opens the date editor on its default day; Right
// twice reaches the year, Up steps it; Set (F9) commits the day into the flow's
// variable and the message's card shows it.
TEST(EditorScreensOnADisplay, TheReminderDayIsPickedAndShownOnTheMessage)
{
    DemoOnDisplay demo(24);
    fixLocale(demo);
    openBobsMessage(demo);
    if (HasFatalFailure())
        return;
    demo.press("F11");
    demo.press("Return");
    ASSERT_TRUE(printed(demo, "Remind: 12/14/2026, Set (F9) keeps it"));
    EXPECT_LE(demo.waitForScreen("editor-date-default", kTolerance), kTolerance);
    demo.press("Right");
    demo.press("Right");
    demo.press("Up");
    EXPECT_LE(demo.waitForScreen("editor-date-year", kTolerance), kTolerance);
    demo.press("F9");
    ASSERT_TRUE(printed(demo, "Remind: Bob on 12/14/2027"));
    EXPECT_LE(demo.waitForScreen("editor-date-set", kTolerance), kTolerance);
}

// The editor's own test views, in the player built with the scripted input method's
// editor tag (vesk-player-editortest), copied beside the demo's folder.
namespace {

bool startTestView(DemoOnDisplay &demo, const char *document)
{
    const QString folder = demo.contentDir() + QStringLiteral("/tests/editortest");
    QDir().mkpath(folder);
    const QString name = QLatin1String(document);
    if (!QFile::copy(QStringLiteral(VESK_FIXTURE_ROOT "/screens/editortest/") + name, folder + QLatin1Char('/') + name))
        return false;
    demo.setPlayer(QStringLiteral(VESK_EDITORTEST_PLAYER_BIN));
    return demo.start(QStringLiteral("view:tests/editortest/") + name);
}

} // namespace

// Return starts modal editing, which sets the status bar's input-status indicator
// (the charset of the phone's language, the status of an input method list that is
// empty here); the scripted input method types "hello" (the cursor after it), then
// composes " wor" (underlined); Return ends modal editing and the indicator is
// cleared (its last value 19).
TEST(EditorScreensOnADisplay, TheTestViewShowsTypingComposingAndTheIndicator)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(startTestView(demo, "Editor.xml"));
    ASSERT_TRUE(printed(demo, "EditorTest: shown"));
    EXPECT_LE(demo.waitForScreen("editor-test-empty", kTolerance), kTolerance);
    demo.press("Return");
    demo.press("Up");
    ASSERT_TRUE(printed(demo, "EditorTest: input roman -1"));
    demo.press("F9");
    ASSERT_TRUE(printed(demo, "EditorTest: typed true"));
    EXPECT_TRUE(printed(demo, "EditorTest: hello | input roman -1"));
    EXPECT_LE(demo.waitForScreen("editor-test-hello", kTolerance), kTolerance);
    demo.press("F11");
    ASSERT_TRUE(printed(demo, "EditorTest: composed true"));
    EXPECT_TRUE(printed(demo, "EditorTest: hello wor | input roman -1"));
    EXPECT_LE(demo.waitForScreen("editor-test-composing", kTolerance), kTolerance);
    demo.press("Return");
    demo.press("Up");
    EXPECT_TRUE(printed(demo, "EditorTest: input roman 19"));
}

// A password field: the accepted characters masked, the proposed one shown.
TEST(EditorScreensOnADisplay, ThePasswordTestViewMasksAllButTheProposedCharacter)
{
    DemoOnDisplay demo(24);
    ASSERT_TRUE(startTestView(demo, "Password.xml"));
    ASSERT_TRUE(printed(demo, "PasswordTest: shown"));
    demo.press("Return");
    demo.press("F9");
    ASSERT_TRUE(printed(demo, "PasswordTest: typed true true"));
    EXPECT_TRUE(printed(demo, "PasswordTest: abc"));
    EXPECT_LE(demo.waitForScreen("editor-test-password", kTolerance), kTolerance);
}
