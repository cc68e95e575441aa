#include "amlauncherclient.h"

#include "amappregistry.h"
#include "detachedspawn.h"
#include "phonestate.h"
#include "platformrecord.h"

#include <QProcess>

#include <cstdio>

namespace {

void logLine(const QString &line)
{
    std::fprintf(stderr, "AM_LauncherClient: %s\n", line.toLocal8Bit().constData());
}

// The registry's application of that uid, or null (folders and unknown uids).
const AM_RegistryObject *applicationOf(const QString &uid)
{
    AM_AppRegistry registry;
    registry.init();
    const AM_RegistryObject *entry = registry.getRegistryObject(uid);
    return entry && !entry->isFolder() ? entry : nullptr;
}

int start(const QStringList &argv)
{
    const QString failure = spawnDetached(argv);
    if (failure.isEmpty())
        return 0;
    logLine(QStringLiteral("cannot start ") + argv.join(QLatin1Char(' ')) + QStringLiteral(": ") + failure);
    return AM_LauncherClient::StartFailed;
}

// Words that come from a script or a registry entry never become options of
// the program started: a word beginning with "-" is refused (a URL or a command
// line has no need of one). Answers the first such word, or "".
QString optionAmong(const QStringList &words)
{
    for (const QString &word : words) {
        if (word.startsWith(QLatin1Char('-')))
            return word;
    }
    return QString();
}

} // namespace

int AM_LauncherClient::launchAppObject(const QString &uid, const QString &arguments, int initiator,
                                       bool foreground, bool notify)
{
    Q_UNUSED(arguments);
    Q_UNUSED(initiator);
    Q_UNUSED(foreground);
    Q_UNUSED(notify);
    if (uid.isEmpty()) {
        logLine(QStringLiteral("no application to launch"));
        return EmptyRequest;
    }
    platformRecord("AM_LauncherClient::launchAppObject " + uid.toUtf8());
    const AM_RegistryObject *application = applicationOf(uid);
    if (!application) {
        logLine(QStringLiteral("no application ") + uid);
        return NoSuchObject;
    }
    // The registry owns its objects until the process ends: the pointer stays good.
    const QStringList argv = QProcess::splitCommand(application->getExec().trimmed());
    if (argv.isEmpty())
        return 0;
    if (const QString option = optionAmong(argv); !option.isEmpty()) {
        logLine(QStringLiteral("the command of ") + uid + QStringLiteral(" has the option ") + option
                + QStringLiteral("; refused"));
        return RefusedArgument;
    }
    return start(argv);
}

int AM_LauncherClient::loadURL(const QString &url)
{
    if (url.isEmpty()) {
        logLine(QStringLiteral("no URL to load"));
        return EmptyRequest;
    }
    bool isNumber = false;
    int result = PhoneState::instance()->value(QStringLiteral("browser.loadurl")).toInt(&isNumber);
    if (!isNumber)
        result = 0;
    if (result == 0 && !optionAmong({url}).isEmpty()) {
        logLine(QStringLiteral("a URL beginning with \"-\" would be an option of the browser; refused: ") + url);
        result = RefusedArgument;
    }
    if (result == 0) {
        const QString browser = QString::fromLocal8Bit(qgetenv("VESK_BROWSER"));
        if (!browser.isEmpty())
            result = start({browser, url});
    }
    platformRecord("AM_LauncherClient::loadURL " + url.toUtf8() + ' ' + QByteArray::number(result));
    return result;
}
