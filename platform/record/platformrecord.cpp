#include "platformrecord.h"

#include "aplog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void writeToLog(const QByteArray &line)
{
    aplog_printf(stderr, "%s\n", line.constData());
    if (FILE *stream = libaplog_to_module_ptr)
        std::fflush(stream);
}

// One write() on an O_APPEND descriptor: lines of concurrent processes never interleave.
void appendToRecordFile(const char *path, const QByteArray &line)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        std::fprintf(stderr, "platform record: cannot open \"%s\": %s\n", path, std::strerror(errno));
        return;
    }
    const QByteArray text = line + '\n';
    const ssize_t written = ::write(fd, text.constData(), size_t(text.size()));
    if (written != ssize_t(text.size()))
        std::fprintf(stderr, "platform record: cannot write to \"%s\": %s\n", path,
                     written < 0 ? std::strerror(errno) : "short write");
    ::close(fd);
}

PlatformRecordObserver &observer()
{
    static PlatformRecordObserver current;
    return current;
}

} // namespace

PlatformRecordObserver setPlatformRecordObserver(PlatformRecordObserver replacement)
{
    PlatformRecordObserver previous = std::move(observer());
    observer() = std::move(replacement);
    return previous;
}

void platformRecord(const QByteArray &line)
{
    if (observer()) {
        observer()(line);
        return;
    }
    writeToLog(line);
    const char *path = std::getenv("VESK_PLATFORM_RECORD");
    if (path && *path)
        appendToRecordFile(path, line);
}
