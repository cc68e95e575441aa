#pragma once
// The log files: a debug, an error and a performance Logger, named and switched by
// the section "debugging" of the settings:
//   log_level     non-zero: the files get "--- Log Opened"/"--- Log Closed" banners
//   trace_method  non-zero: method traces go to the debug log
//   perf_on       non-zero: LogMgr::mPerfOn (callers write performance entries)
//   mem_on        non-zero: LogMgr::mMemOn
//   debug_log, error_log, perf_log
//                 file names ("vesk_debug_log", "vesk_error_log", "vesk_perf_log"
//                 when empty), or "stdout" or "stderr"
// When debug_log and error_log name the same file, one Logger serves both.
//
// Error-log entries, from anywhere:
//   VLOG_ERROR(message);      "file.cpp:42: message\n"
//   VLOG_SYSERROR(message);   "file.cpp:42: message: file.cpp:42: No such file ...\n"
//                             for a failed system call (errno is read first).
// message is a QString (or a string literal).

#include <QString>

#include <cerrno>

class Logger;
class SettingsFile;

class LogMgr
{
public:
    // The process's log manager, built on the first call from the global settings
    // (which are therefore built first and destroyed after it).
    static LogMgr *getLogMgr();

    // A log manager configured by the given settings. Also sets the statics below,
    // which every Logger made afterwards reads. Names are relative to the working
    // directory.
    explicit LogMgr(const SettingsFile &settings);
    // Closes the debug and error logs (each once) and flushes the performance log.
    virtual ~LogMgr();

    LogMgr(const LogMgr &) = delete;
    LogMgr &operator=(const LogMgr &) = delete;

    Logger *debugLog() const { return mDebugLog; }
    Logger *errorLog() const { return mErrorLog; }
    Logger *perfLog() const { return mPerfLog; }

    // "file:line: message\n" into the error log.
    void logError(const char *file, int line, const QString &message);
    // The failed-system-call entry for errnum into the error log.
    void logSystemError(const char *file, int line, const QString &message, int errnum);

    static int mDebugLogLevel;
    static bool mTraceMethod;
    static bool mPerfOn;
    static bool mMemOn;

private:
    Logger *mDebugLog = nullptr;
    Logger *mErrorLog = nullptr;
    Logger *mPerfLog = nullptr;
};

// Writes the process's buffered performance log to its file.
void flushPerfLog();

#define VLOG_ERROR(message) LogMgr::getLogMgr()->logError(__FILE_NAME__, __LINE__, (message))

#define VLOG_SYSERROR(message)                                                               \
    do {                                                                                     \
        const int veskSavedErrno_ = errno;                                                   \
        LogMgr::getLogMgr()->logSystemError(__FILE_NAME__, __LINE__, (message),              \
                                            veskSavedErrno_);                                \
    } while (0)
