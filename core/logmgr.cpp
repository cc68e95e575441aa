#include "core/logmgr.h"

#include "core/globalsettings.h"
#include "core/logger.h"

int LogMgr::mDebugLogLevel = 0;
bool LogMgr::mTraceMethod = false;
bool LogMgr::mPerfOn = false;
bool LogMgr::mMemOn = false;

namespace {

// A function, not a static QString: the log manager may be built during the static
// initialisation of another file, before this file's statics exist.
QString debuggingSection()
{
    return QStringLiteral("debugging");
}

QByteArray logName(const SettingsFile &settings, const char *key, const char *fallback)
{
    const QString name = settings.getString(QString::fromLatin1(key), debuggingSection());
    return name.isEmpty() ? QByteArray(fallback) : name.toLocal8Bit();
}

} // namespace

LogMgr *LogMgr::getLogMgr()
{
    // The settings' own static is completed first, so it is destroyed after this one.
    static LogMgr instance(*GlobalSettings::getGlobalSettings());
    return &instance;
}

LogMgr::LogMgr(const SettingsFile &settings)
{
    // The level comes first: every Logger made below reads it for its banners.
    mDebugLogLevel = settings.getInt(QStringLiteral("log_level"), debuggingSection());
    mTraceMethod = settings.getInt(QStringLiteral("trace_method"), debuggingSection()) != 0;
    mPerfOn = settings.getInt(QStringLiteral("perf_on"), debuggingSection()) != 0;
    mMemOn = settings.getInt(QStringLiteral("mem_on"), debuggingSection()) != 0;

    const QByteArray debugName = logName(settings, "debug_log", "vesk_debug_log");
    const QByteArray errorName = logName(settings, "error_log", "vesk_error_log");
    const QByteArray perfName = logName(settings, "perf_log", "vesk_perf_log");

    mDebugLog = new Logger(debugName.constData(), false);
    if (errorName == debugName) {
        mErrorLog = mDebugLog;
    } else {
        mErrorLog = new Logger(errorName.constData(), false);
        mErrorLog->setTracing(false);
    }
    mPerfLog = new Logger(perfName.constData(), true);
    mDebugLog->setTracing(mTraceMethod);
}

LogMgr::~LogMgr()
{
    delete mDebugLog;
    if (mErrorLog != mDebugLog)
        delete mErrorLog;
    // Deleting the buffered performance log writes out what it still holds.
    delete mPerfLog;
}

void LogMgr::logError(const char *file, int line, const QString &message)
{
    mErrorLog->writeEntry(file, line, message);
}

void LogMgr::logSystemError(const char *file, int line, const QString &message, int errnum)
{
    mErrorLog->writeSystemErrorEntry(file, line, message, errnum);
}

void flushPerfLog()
{
    LogMgr::getLogMgr()->perfLog()->flush();
}
