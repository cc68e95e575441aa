// Starting a program for the scripts' data sources: the player forks a short-lived
// child that forks the program and ends at once, so that the program is no child of
// the player (nobody has to wait for it) and the player waits only a moment.
#include "player/player.h"

#include "core/aplogprintf.h"

#include <QByteArray>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The argument vector of execv: the program, then its parameters, ended by null.
// Built before the fork: the children may only make async-signal-safe calls, since
// the player has other threads.
class ArgumentVector
{
public:
    ArgumentVector(const QString &program, const QStringList &parameters)
    {
        mTexts.push_back(program.toLocal8Bit());
        for (const QString &parameter : parameters)
            mTexts.push_back(parameter.toLocal8Bit());
        for (QByteArray &text : mTexts)
            mPointers.push_back(text.data());
        mPointers.push_back(nullptr);
    }

    const char *program() const { return mTexts.front().constData(); }
    char *const *vector() { return mPointers.data(); }

private:
    std::vector<QByteArray> mTexts;
    std::vector<char *> mPointers;
};

// The child: starts the program in a grandchild, tells the player its id through
// the pipe, and ends without running anything of the player (no exit handler: that
// would tell the application manager that the player ended).
[[noreturn]] void runLaunchingChild(ArgumentVector &arguments, int reportFd)
{
    pid_t program = ::fork();
    if (program == 0) {
        ::execv(arguments.program(), arguments.vector());
        ::_exit(127);
    }
    ssize_t ignored = ::write(reportFd, &program, sizeof program);
    (void)ignored;
    ::_exit(program > 0 ? 0 : 1);
}

void waitForChild(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

void Player::launchApplication(const QString &commandLine)
{
    const int space = commandLine.indexOf(QLatin1Char(' '));
    const QString program = space < 0 ? commandLine : commandLine.left(space);
    VLOG(8, "Application execname %s\n", qPrintable(program));
    const QStringList parameters =
        space < 0 ? QStringList()
                  : commandLine.mid(space + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &parameter : parameters)
        VLOG(8, "Application param: %s\n", qPrintable(parameter));
    if (program.isEmpty()) {
        VLOG(4, "Application command line \"%s\" names no program; nothing started\n",
             qPrintable(commandLine));
        return;
    }

    ArgumentVector arguments(program, parameters);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        VLOG(4, "Application %s not started: %s\n", qPrintable(program), std::strerror(errno));
        return;
    }
    const pid_t child = ::fork();
    if (child == 0)
        runLaunchingChild(arguments, report[1]);
    ::close(report[1]);
    if (child < 0) {
        VLOG(4, "Application %s not started: %s\n", qPrintable(program), std::strerror(errno));
        ::close(report[0]);
        return;
    }

    pid_t started = -1;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &started, sizeof started);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    waitForChild(child);
    if (got == ssize_t(sizeof started) && started > 0)
        VLOG(8, "Application PID: %d\n", int(started));
    else
        VLOG(4, "Application %s not started\n", qPrintable(program));
}
