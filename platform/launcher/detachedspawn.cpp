#include "detachedspawn.h"

#include <QByteArray>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The file execv is to run: a path as given (made absolute), a bare name from PATH.
QString resolveProgram(const QString &program)
{
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).absoluteFilePath();
    return QStandardPaths::findExecutable(program);
}

// Writes all of the bytes, retrying after signals; async-signal-safe.
void writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= size_t(written);
    }
}

// The grandchild's side: run the program; on failure report errno through the pipe.
[[noreturn]] void execOrReport(const char *path, char *const *argv, int reportFd)
{
    execv(path, argv);
    const int error = errno;
    writeAll(reportFd, &error, sizeof error);
    _exit(127);
}

} // namespace

QString spawnDetached(const QStringList &argv)
{
    if (argv.isEmpty() || argv.first().isEmpty())
        return QStringLiteral("no program");
    const QString program = resolveProgram(argv.first());
    if (program.isEmpty() || !QFileInfo(program).isFile())
        return QStringLiteral("no such program: ") + argv.first();

    // Everything the children need is made before fork: after it, in a process
    // with threads, only async-signal-safe calls are allowed.
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> arguments;
    for (const QString &argument : argv)
        arguments.push_back(argument.toLocal8Bit());
    std::vector<char *> vector;
    for (QByteArray &argument : arguments)
        vector.push_back(argument.data());
    vector.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return QStringLiteral("pipe: ") + QString::fromLocal8Bit(std::strerror(errno));

    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return QStringLiteral("fork: ") + QString::fromLocal8Bit(std::strerror(error));
    }
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild == 0)
            execOrReport(path.constData(), vector.data(), report[1]);
        if (grandchild < 0) {
            const int error = errno;
            writeAll(report[1], &error, sizeof error);
        }
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without a word when execv succeeds (close-on-exec).
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == ssize_t(sizeof error))
        return QString::fromLocal8Bit(std::strerror(error)) + QStringLiteral(": ") + program;
    return QString();
}
