#include "core/logger.h"

#include "core/logmgr.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

QString bannerTime()
{
    return QDateTime::currentDateTime().toString();
}

QString entryText(const char *file, int line, const QString &message)
{
    // Concatenated, not QString::arg: a "%1" inside the message must stay as it is.
    return QString::fromUtf8(file) + QLatin1Char(':') + QString::number(line)
        + QLatin1String(": ") + message;
}

// The system's text for an error number. GNU strerror_r may answer a static string
// instead of filling the buffer, so its result is what counts.
QString systemErrorText(int errnum)
{
    char buffer[50] = {};
    const char *text = strerror_r(errnum, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text ? text : buffer);
}

} // namespace

Logger::Logger(const char *name, bool buffered, bool banners)
    : mBuffered(buffered), mBanners(banners)
{
    mOpen = open(name);
    if (!mOpen) {
        std::fprintf(stderr, "Logger: couldn't open %s", name);
        return;
    }
    if (mBanners)
        append(QStringLiteral("\n--- Log Opened %1\n").arg(bannerTime()));
}

Logger::Logger(const char *name, bool buffered)
    : Logger(name, buffered, LogMgr::mDebugLogLevel != 0)
{
}

Logger::~Logger()
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mOpen)
        return;
    // The text of a buffered Logger reaches its file only through a flush: do it now
    // rather than lose it. A buffered log has no closing banner.
    if (mBuffered)
        flushBuffer();
    else if (mBanners)
        append(QStringLiteral("--- Log Closed %1\n\n").arg(bannerTime()));
    // Closing standard output or standard error only flushes them.
    mFile.close();
}

bool Logger::open(const char *name)
{
    if (std::strcmp(name, "stdout") == 0)
        return mFile.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    if (std::strcmp(name, "stderr") == 0)
        return mFile.open(stderr, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    mFile.setFileName(QString::fromLocal8Bit(name));
    if (!mFile.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    mPath = QFileInfo(mFile).absoluteFilePath();
    return true;
}

// Called with the mutex held (or from the constructor, before anyone else can write).
void Logger::append(const QString &text)
{
    if (!mOpen)
        return;
    if (mBuffered) {
        mBuffer += text;
        if (mBuffer.size() >= kBufferLimit)
            flushBuffer();
        return;
    }
    mFile.write(text.toUtf8());
    mFile.flush();
}

void Logger::flushBuffer()
{
    if (!mOpen || !mBuffered || mBuffer.isEmpty())
        return;
    mFile.write(mBuffer.toUtf8());
    mFile.flush();
    mBuffer = QString();
}

void Logger::write(const QString &text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    append(text);
}

void Logger::writeEntry(const char *file, int line, const QString &message)
{
    const QString text = entryText(file, line, message) + QLatin1Char('\n');
    std::lock_guard<std::mutex> lock(mMutex);
    append(text);
}

void Logger::writeSystemErrorEntry(const char *file, int line, const QString &message,
                                   int errnum)
{
    // Both parts in one write, so that no other entry can come between them.
    const QString text = entryText(file, line, message) + QLatin1String(": ")
        + entryText(file, line, systemErrorText(errnum)) + QLatin1Char('\n');
    std::lock_guard<std::mutex> lock(mMutex);
    append(text);
}

void Logger::traceMethod(const char *method, bool entering, const char *file, int line)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mTracing)
        return;
    int indent = 0;
    if (entering) {
        indent = mDepth++;
    } else if (mDepth > 0) {
        indent = --mDepth;
    }
    append(QString(2 * indent, QLatin1Char(' '))
           + QLatin1String(entering ? "->ENTER" : "<- EXIT") + QLatin1String("ING ")
           + QString::fromUtf8(method) + QLatin1String(" [") + QString::fromUtf8(file)
           + QLatin1Char(':') + QString::number(line) + QLatin1String("]\n"));
}

void Logger::traceMethodEnter(const char *method, const char *file, int line)
{
    traceMethod(method, true, file, line);
}

void Logger::traceMethodExit(const char *method, const char *file, int line)
{
    traceMethod(method, false, file, line);
}

void Logger::flush()
{
    std::lock_guard<std::mutex> lock(mMutex);
    flushBuffer();
}

void Logger::setTracing(bool on)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTracing = on;
}

bool Logger::isTracing() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mTracing;
}

bool Logger::isBuffered() const
{
    return mBuffered;
}

bool Logger::isOpen() const
{
    return mOpen;
}

QString Logger::path() const
{
    return mPath;
}

TraceMethod::TraceMethod(Logger &logger, const char *method, const char *file, int line)
    : mFile(QString::fromUtf8(file)), mLine(line), mMethod(QString::fromUtf8(method)),
      mLogger(logger)
{
}
