#pragma once
// One log file (or standard output or standard error) that entries are appended to.
//
// Writers go through the methods below; each takes the Logger's mutex, so entries
// from different threads never interleave. An unbuffered Logger writes every entry
// through at once; a buffered one collects its text in memory and writes it to the
// file when flushed (and when it is destroyed, and whenever the buffer grows past
// kBufferLimit, so that nothing is lost and memory stays bounded).
//
// A Logger whose file could not be opened says so once on standard error and then
// silently discards everything written to it.

#include <QFile>
#include <QString>

#include <mutex>

class Logger
{
public:
    // Characters a buffered Logger holds before it flushes on its own.
    static constexpr int kBufferLimit = 1 << 20;

    // name: a file path (appended to, created when missing), "stdout" or "stderr".
    // banners: whether "--- Log Opened"/"--- Log Closed" lines are written.
    Logger(const char *name, bool buffered, bool banners);
    // As above, with banners when the log manager's level (LogMgr::mDebugLogLevel) is
    // not 0.
    Logger(const char *name, bool buffered);
    virtual ~Logger();

    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    // Appends text as it is.
    void write(const QString &text);

    // Appends the entry "file:line: message\n".
    void writeEntry(const char *file, int line, const QString &message);

    // Appends the entry of a failed system call: "file:line: message: " followed by
    // "file:line: <the system's text for errnum>\n".
    void writeSystemErrorEntry(const char *file, int line, const QString &message, int errnum);

    // Method traces, when tracing is on: two blanks per level of depth, then
    // "->ENTERING method [file:line]\n" or "<- EXITING method [file:line]\n". An entry
    // and its exit have the same indentation; an exit without an entry is written
    // unindented and leaves the depth at 0.
    void traceMethod(const char *method, bool entering, const char *file, int line);
    void traceMethodEnter(const char *method, const char *file, int line);
    void traceMethodExit(const char *method, const char *file, int line);

    // Writes a buffered Logger's collected text to its file and empties the buffer.
    // Nothing happens for an unbuffered Logger or an empty buffer.
    void flush();

    void setTracing(bool on);
    bool isTracing() const;
    bool isBuffered() const;
    // False when the file could not be opened (everything is then discarded).
    bool isOpen() const;
    // The absolute path of the file; "" for standard output and standard error.
    QString path() const;

private:
    bool open(const char *name);
    void append(const QString &text);
    void flushBuffer();

    // A standard mutex: the thread checker (scripts/tsan) sees its every hand-over.
    mutable std::mutex mMutex;
    QFile mFile;
    QString mPath;
    int mDepth = 0;
    bool mTracing = true;
    const bool mBuffered;
    const bool mBanners;
    bool mOpen = false;
    QString mBuffer;
};

// A traced scope: where it is and the Logger it belongs to. Building and destroying
// one writes nothing; traces are written with Logger::traceMethodEnter and
// Logger::traceMethodExit.
struct TraceMethod
{
    TraceMethod(Logger &logger, const char *method, const char *file, int line);

    QString mFile;
    int mLine;
    QString mMethod;
    Logger &mLogger;
};
