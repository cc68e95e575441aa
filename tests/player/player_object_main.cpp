// Entry point of the player-object tests. Unlike the other test programs it makes no
// application object: the player makes its own, as in the program. Every run starts
// in a scratch directory with:
//   config.ini     document roots under ./vesk, the skin "blue", a "preload" list
//   skins/         the skins default, blue and green ($SARN_RESOURCE_PATH)
//   vesk/          the default event scripts
// Death tests re-run this program ("threadsafe" style), so each gets a fresh process.
#include "capture.h"

#include "player_test_support.h"

#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Destroyed at exit, after the tests (and in the processes of death tests too).
std::unique_ptr<vesktest::ScratchDir> &scratch()
{
    static std::unique_ptr<vesktest::ScratchDir> dir;
    return dir;
}

void prepareScratchDirectory()
{
    scratch() = std::make_unique<vesktest::ScratchDir>();
    vesktest::ScratchDir &dir = *scratch();
    dir.write(QStringLiteral("config.ini"),
              "[docroot]\n"
              "vesk = vesk\n"
              "[skinning]\n"
              "skin = blue\n"
              "[player]\n"
              "preload = resourcemgr ; ;nosuchsource;\n");
    for (const char *skin : {"default", "blue", "green"})
        QDir(dir.path()).mkpath(QStringLiteral("skins/") + QLatin1String(skin));
    dir.write(QStringLiteral("vesk/defaultEvents.js"), "println('defaultEvents loaded');\n");
    dir.write(QStringLiteral("vesk/systemEvents.js"), "println('systemEvents loaded');\n");
    qputenv("SARN_RESOURCE_PATH", dir.path().toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    prepareScratchDirectory();
    const int result = RUN_ALL_TESTS();
    // The exit path of the program: the data sources go, then the player, and with
    // it the script engine.
    playertest::tearDownPlayer();
    return result;
}
