// The main menu's grid (three columns of three cells) with more entries than cells:
// eight applications added with vesk-phonectl make thirteen entries, and every one
// of them is reachable. Down past the last shown row moves the rows up; down from the
// lowest entry of a column wraps to its top.
#include "demo_display.h"

#include "capture.h"

#include <gtest/gtest.h>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

bool printed(const DemoOnDisplay &demo, const char *line)
{
    return vesktest::waitFor([&] { return demo.output().contains(line); }, 60000);
}

} // namespace

TEST(MainMenuGridScreens, AnEntryPastTheNinthIsReachedAndTheRowsMove)
{
    DemoOnDisplay demo(24);
    // Grid mode: the main menu's settings file missing.
    demo.environment().remove(QStringLiteral("VESK_PLATFORM_ROOT"));
    demo.environment().insert(QStringLiteral("VESK_APP_REGISTRY"),
                              demo.contentDir() + QStringLiteral("/appregistry.json"));
    ASSERT_TRUE(demo.start());
    ASSERT_TRUE(printed(demo, "Mainmenu: grid of Messages, Contacts, Colour, Skin, Tools\n"));
    const char *const names[] = {"Camera", "Radio", "Music", "Maps", "Games", "Video", "Photos", "Weather"};
    for (const char *name : names) {
        demo.runTool(QStringLiteral(VESK_PHONECTL),
                     {QStringLiteral("app"), QStringLiteral("add"), QString::fromLatin1(name).toLower(),
                      QStringLiteral("root"), QStringLiteral("names=") + QLatin1String(name),
                      QStringLiteral("bigIcon=snake.png")});
    }
    ASSERT_TRUE(printed(demo, "Mainmenu: grid of Messages, Contacts, Colour, Skin, Tools, Camera, Radio, Music, "
                              "Maps, Games, Video, Photos, Weather\n"))
        << demo.output().constData();
    // Down three times from Messages: Skin, Radio, then Games, the tenth entry, in
    // the row below the nine cells shown at first.
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Skin\n")) << demo.output().constData();
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Radio\n")) << demo.output().constData();
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Games\n")) << demo.output().constData();
    EXPECT_LE(demo.waitForScreen("mainmenu-grid-past-nine", kTolerance), kTolerance);
    // The last row, then down from its first entry back to the top of the column.
    demo.press("Down");
    ASSERT_TRUE(printed(demo, "Mainmenu: focus on Weather\n")) << demo.output().constData();
    const QByteArray messages("Mainmenu: focus on Messages\n");
    const int before = demo.output().count(messages);
    demo.press("Down");
    EXPECT_TRUE(vesktest::waitFor([&] { return demo.output().count(messages) > before; }, 60000))
        << demo.output().constData();
}
