// Arbitrary bytes as the player's "config.ini": read the way GlobalSettings reads it
// (a file of that name in the working directory), then the document roots and the
// log files set up from it, and a few documents looked up. Nothing may crash, hang or
// leak, whatever the bytes. Besides, it checks what the set-up promises:
//   - the document-root list starts with the "vesk" root, holds only roots that are
//     set (not empty), and ends with a null entry;
//   - the "vesk" root is a canonical path (resolving it again changes nothing) or
//     empty when it does not resolve;
//   - a local or file document accepted by the root check lies inside a root;
//   - the log manager takes its level from "log_level" in "debugging".
// The run takes place in a directory of its own, emptied after each input; log
// files are only opened when their names stay inside it.
#include "core/globalsettings.h"
#include "core/logmgr.h"
#include "core/settingsfile.h"
#include "core/veskuri.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The directory of the run, made once and made the working directory.
QDir &workDir()
{
    static QTemporaryDir temporary;
    static QDir dir = [] {
        check(temporary.isValid());
        check(QDir::setCurrent(temporary.path()));
        return QDir(temporary.path());
    }();
    return dir;
}

void emptyWorkDir()
{
    for (const QString &name : workDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        QDir(workDir().filePath(name)).exists() ? (void)QDir(workDir().filePath(name)).removeRecursively()
                                                : (void)workDir().remove(name);
}

bool isInside(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

void checkDocRoots()
{
    check(VeskUri::mDocRoots[0] == &VeskUri::mAuthorityVeskPath);
    int count = 0;
    while (count < 5 && VeskUri::mDocRoots[count])
        ++count;
    check(count < 5);
    for (int i = 1; i < count; ++i)
        check(!VeskUri::mDocRoots[i]->isEmpty());
    const QString &vesk = VeskUri::mAuthorityVeskPath;
    check(vesk.isEmpty() || getRealPath(vesk) == vesk);
}

void checkLookups()
{
    // (View URIs pass the check by design: only local and file URIs are held to it.)
    for (const char *text : {"local://vesk/b.xml", "file:config.ini", "local://style/d.svg",
                             "local://vesk/../../etc/passwd", "local://vesk/config.ini"}) {
        const VeskUri uri(QString::fromLatin1(text));
        const QString path = uri.getRealLocalPath();
        if (!VeskUri::checkDocRoot(uri))
            continue;
        const QString real = getRealPath(path);
        bool inside = false;
        for (int i = 0; i < 5 && VeskUri::mDocRoots[i]; ++i) {
            const QString root = getRealPath(*VeskUri::mDocRoots[i]);
            inside = inside || (!root.isEmpty() && isInside(real, root));
        }
        check(inside);
    }
}

// A log name that opens a file elsewhere than in the run's directory.
bool leavesWorkDir(const SettingsFile &settings, const char *key)
{
    const QString name = settings.getString(QString::fromLatin1(key), QStringLiteral("debugging"));
    return name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String(".");
}

void checkLogSetUp(const SettingsFile &settings)
{
    for (const char *key : {"debug_log", "error_log", "perf_log"}) {
        if (leavesWorkDir(settings, key))
            return;
    }
    auto logs = std::make_unique<LogMgr>(settings);
    check(LogMgr::mDebugLogLevel == settings.getInt(QStringLiteral("log_level"), QStringLiteral("debugging")));
    logs->logError("player_config.cpp", 1, QStringLiteral("an entry"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int>::max()))
        return 0;
    workDir();
    {
        QFile config(QString::fromLatin1(GlobalSettings::cFileName));
        check(config.open(QIODevice::WriteOnly));
        config.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    SettingsFile settings;
    settings.loadFile(QString::fromLatin1(GlobalSettings::cFileName));
    VeskUri::init(settings);
    checkDocRoots();
    checkLookups();
    checkLogSetUp(settings);
    emptyWorkDir();
    return 0;
}
