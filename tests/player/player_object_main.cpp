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

namespace {

void prepareScratchDirectory(vesktest::ScratchDir &dir)
{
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
    return playertest::runPlayerTests(argc, argv, prepareScratchDirectory);
}
