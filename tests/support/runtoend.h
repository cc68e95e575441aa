#pragma once
// Running another program of the build from a test while this process's event loop
// goes on: a listener of this process (a QCop channel) answers what the program
// sends it meanwhile, as a running player would, instead of making it wait.
#include "capture.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vesktest {

// Runs program to its end; false when it did not end normally within the timeout
// (it is then killed).
inline bool runToEnd(QProcess &process, const QString &program, const QStringList &arguments, int timeoutMs = 60000)
{
    process.start(program, arguments);
    if (!waitFor([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit;
}

} // namespace vesktest
