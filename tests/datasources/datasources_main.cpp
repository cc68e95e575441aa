// Entry point of the data-source tests. The player makes its own application
// object, as in the program. Every run starts in a scratch directory of its own with
// a "config.ini", the skins folder that $SARN_RESOURCE_PATH names, a QCop socket
// directory ($VESK_QCOP_DIR), a phone state file ($VESK_PHONE_STATE, absent at
// first) and a translations folder ($VESK_TRANSLATIONS) with an English and a
// German catalog.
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
    dir.write(QStringLiteral("translations/en.catalog"), "QObject\t%1 of %2\tpages\t%1 of %2\n");
    dir.write(QStringLiteral("translations/de.catalog"),
              "QObject\tMessages\t\tNachrichten\n"
              "QObject\t%1 of %2\tpages\t%1 von %2\n"
              "QObject\t%1 of %2\treversed\t%2 von %1\n"
              "QObject\tfrom %1 to %2\t\tvon %1 bis %2\n");
    qputenv("SARN_RESOURCE_PATH", dir.path().toLocal8Bit());
    qputenv("VESK_QCOP_DIR", (dir.path() + QStringLiteral("/qcop")).toLocal8Bit());
    qputenv("VESK_PHONE_STATE", (dir.path() + QStringLiteral("/phonestate.ini")).toLocal8Bit());
    qputenv("VESK_TRANSLATIONS", (dir.path() + QStringLiteral("/translations")).toLocal8Bit());
}

} // namespace

int main(int argc, char **argv)
{
    return playertest::runPlayerTests(argc, argv, prepareScratchDirectory);
}
