#include "soundloadingthread.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

// Qt names the system thread after the loading thread's object name,
// "QSampleCache::LoadingThread", cut to the 15 characters a task name holds.
constexpr char kTaskName[] = "QSampleCache::L";

QByteArray taskName(const QString &task)
{
    QFile comm(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return QByteArray();
    return comm.readAll().trimmed();
}

} // namespace

bool soundLoadingThreadRuns()
{
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        if (taskName(task) == kTaskName)
            return true;
    }
    return false;
}

bool waitForSoundLoadingThread(int boundMs)
{
    const QDeadlineTimer deadline(boundMs);
    while (soundLoadingThreadRuns()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}
