#include "player/app/playerstartup.h"

#include "player/app/commandline.h"
#include "player/app/exithandler.h"
#include "player/app/shutdownsignals.h"
#include "player/app/turbomodetimer.h"

#include "core/aplogprintf.h"
#include "core/exception.h"
#include "core/globalsettings.h"
#include "core/logmgr.h"
#include "core/peerpaths.h"
#include "core/veskuri.h"
#include "platform/appmanager/amconnector.h"
#include "player/player.h"
#include "player/dispatch/zplayer.h"
#include "zscript/scripting.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/resourcemanager.h"

#include <QTextStream>
#include <QUuid>

#include <libxml/xmlversion.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const PlayerStartup::cApplicationId = "{d43d8687-fa70-427d-849e-42d9eab99351}";

namespace {

// The oldest libxml2 that reads VESK documents as expected (2.6.16).
constexpr int kOldestLibXml = 20616;

// The peer marker file of this process: "<peer dir>/xp/<pid>".
QString peerMarkerPath()
{
    QString path;
    QTextStream(&path) << peerPath(QStringLiteral("xp")) << '/' << ::getpid();
    return path;
}

// Opens the marker file for appending. A symbolic link or any other file that is not
// a plain file of its own at the path is refused (errno tells why): nothing is
// written through a link that someone planted there, and no file is truncated.
FILE *openMarkerFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1) {
        ::close(fd);
        errno = EPERM;
        return nullptr;
    }
    FILE *file = ::fdopen(fd, "a");
    if (!file)
        ::close(fd);
    return file;
}

// Runs the work; an Exception or memory running out is logged and answers false.
// Whatever else is thrown is logged the same way: nothing may end the process
// before the loader thread is stopped.
template <class Work>
bool guarded(Work work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc &) {
        VLOG(4, "Out of memory not handled\n");
    } catch (const Exception &e) {
        VLOG(4, "Exception: %s\n", qPrintable(e.getErrMsg()));
    } catch (const std::exception &e) {
        VLOG(4, "Exception: %s\n", e.what());
    }
    return false;
}

} // namespace

PlayerStartup::~PlayerStartup() = default;

int PlayerStartup::run(int argc, char **argv)
{
    // The script context comes first, as if built before the program starts: its
    // garbage-collection lines (PERIODIC_GC) lead the output, before the
    // turbo-mode lines.
    Scripting::getScripting();
    const char *program = argc > 0 && argv ? argv[0] : nullptr;
    // Without a start document and a descriptor there is nothing to read them from.
    if (argc < 3) {
        printUsage(program);
        return kUsageExitStatus;
    }

    const int pmFd = powerManagerDescriptor(argc, argv);
    std::printf("QUENTARIUM_TURBO_MODE: fp_pmfd=%d\n", pmFd);
    TurboModeTimer turbo;
    std::puts("QUENTARIUM_TURBO_MODE:  TurboModeTimer created");
    std::fflush(stdout);
    turbo.mPmFd = pmFd;
    turbo.start(400, true);

    xmlCheckVersion(kOldestLibXml);

    const CommandLine line = parseCommandLine(argc, argv);
    if (!line.valid) {
        printUsage(program);
        return kUsageExitStatus;
    }
    ZPlayer::allowXm = line.allowXm;
    ZPlayer::noExit = line.noExit;

    FILE *marker = nullptr;
    if (ZPlayer::allowXm) {
        const QByteArray path = peerMarkerPath().toLocal8Bit();
        marker = openMarkerFile(path);
        if (!marker) {
            const char *reason = std::strerror(errno);
            VLOG(4, "Cannot open the peer marker file %s: %s\n", path.constData(), reason);
            std::fprintf(stderr, "%s: cannot open the peer marker file %s: %s\n",
                         program ? program : "vesk-player", path.constData(), reason);
            return kMarkerExitStatus;
        }
    }

    const QString document = QString::fromLocal8Bit(line.startDocument);
    if (!(Player::mPlayerId.type() & VARIANT_TYPE_STRING))
        Player::mPlayerId = variant(document);

    // The process-wide services in the order that they depend on each other: the
    // resource loader (its thread waits for the application object), the settings,
    // the logs.
    ResourceManager::getResourceManager();
    GlobalSettings::getGlobalSettings();
    LogMgr::getLogMgr();

    Player *player = buildPlayer();
    registerExitHandler();
    if (player)
        play(player, document, line.background, marker);
    else if (marker)
        std::fclose(marker);

    // No thread may run while the statics are destroyed.
    ResourceManager::stopLoader();
    // The teardown runs here, while everything it touches surely exists; the exit
    // handler then finds it done. (It stays registered for a process that ends from
    // inside the event loop.)
    cleanupAtExit();
    // With the peer link on, the link decides: 0, or 1 after a failed state report.
    return ZPlayer::linkExitStatus();
}

Player *PlayerStartup::buildPlayer()
{
    Player *player = nullptr;
    guarded([&] { player = Player::getPlayer(); });
    return player;
}

void PlayerStartup::play(Player *player, const QString &document, bool background, FILE *marker)
{
    std::unique_ptr<ShutdownSignals> shutdownSignals;
    guarded([&] {
        VLOG(8, "t: %s\n", qPrintable(player->toString()));
        if (background)
            player->zorder(false);
        if (marker) {
            std::fprintf(marker, "rogue %s\n", document.toLocal8Bit().constData());
            std::fclose(marker);
            marker = nullptr;
        }
        pAmCon = AM_Connector::instance();
        pAmCon->appStart(QUuid(QString::fromLatin1(cApplicationId)));

        if (ZApplication *app = player->getApp())
            shutdownSignals = std::make_unique<ShutdownSignals>(app);
        if (openStartDocument(player, document))
            player->execute();
    });
    if (marker)
        std::fclose(marker);
}

bool PlayerStartup::openStartDocument(Player *player, const QString &document)
{
    VeskUri uri(document);
    return player->view(uri, true);
}
