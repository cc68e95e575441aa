// Entry point of the application-object tests. Like the player-object tests it makes
// no application object: the player makes its own. Every run (death-test children
// too) starts in a scratch directory of its own with a "config.ini", the skins
// folder that $SARN_RESOURCE_PATH names, and a QCop socket directory of its own
// ($VESK_QCOP_DIR), so that no running player hears these tests' messages.
#include "capture.h"

#include "player_test_support.h"

#include <QDir>

namespace {

void prepareScratchDirectory(vesktest::ScratchDir &dir)
{
    dir.write(QStringLiteral("config.ini"), "[docroot]\nvesk = vesk\n[skinning]\nskin = blue\n");
    for (const char *skin : {"default", "blue"})
        QDir(dir.path()).mkpath(QStringLiteral("skins/") + QLatin1String(skin));
    dir.write(QStringLiteral("vesk/defaultEvents.js"), "\n");
    dir.write(QStringLiteral("vesk/systemEvents.js"), "\n");
    qputenv("SARN_RESOURCE_PATH", dir.path().toLocal8Bit());
    qputenv("VESK_QCOP_DIR", (dir.path() + QStringLiteral("/qcop")).toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    return playertest::runPlayerTests(argc, argv, prepareScratchDirectory);
}
