#include "capture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace vesktest {

CaptureFd::CaptureFd(int fd) : mFd(fd)
{
    char name[] = "/tmp/vesk-capture-XXXXXX";
    int tmp = mkstemp(name);
    mPath = name;
    fflush(fd == 1 ? stdout : stderr);
    mSaved = dup(fd);
    dup2(tmp, fd);
    close(tmp);
}

CaptureFd::~CaptureFd()
{
    fflush(mFd == 1 ? stdout : stderr);
    dup2(mSaved, mFd);
    close(mSaved);
    unlink(mPath.c_str());
}

QByteArray CaptureFd::text()
{
    fflush(mFd == 1 ? stdout : stderr);
    return readFile(QString::fromStdString(mPath));
}

ScratchDir::ScratchDir() : mDir(new QTemporaryDir), mOldCwd(QDir::currentPath().toLocal8Bit())
{
    QDir::setCurrent(mDir->path());
}

ScratchDir::~ScratchDir()
{
    QDir::setCurrent(QString::fromLocal8Bit(mOldCwd));
}

QString ScratchDir::path() const
{
    return mDir->path();
}

QString ScratchDir::write(const QString &name, const QByteArray &content) const
{
    QString full = mDir->path() + "/" + name;
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    return full;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

QString fixture(const QString &name)
{
    const char *root = getenv("VESK_FIXTURES");
    return QString::fromLocal8Bit(root ? root : "tests/fixtures") + "/" + name;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool inOrder(const QByteArray &output, std::initializer_list<const char *> lines)
{
    int from = 0;
    for (const char *line : lines) {
        const int at = output.indexOf(line, from);
        if (at < 0)
            return false;
        from = at + int(qstrlen(line));
    }
    return true;
}

namespace {

QByteArray &privatePlatformRoot()
{
    static QByteArray root;
    return root;
}

pid_t &privatePlatformOwner()
{
    static pid_t owner = 0;
    return owner;
}

// Only in the process that made the folder: a child forked by a death test that
// leaves through exit() runs this too, and the parent still uses the folder.
void removePrivatePlatformRoot()
{
    if (::getpid() == privatePlatformOwner())
        QDir(QFile::decodeName(privatePlatformRoot())).removeRecursively();
}

} // namespace

void keepPlatformFilesPrivate()
{
    const struct {
        const char *variable;
        const char *folder;
    } places[] = {{"VESK_QCOP_DIR", "/qcop"}, {"VESK_PEER_DIR", "/peer"}};
    for (const auto &place : places) {
        if (!qEnvironmentVariableIsEmpty(place.variable))
            continue;
        if (privatePlatformRoot().isEmpty()) {
            QByteArray pattern = QFile::encodeName(QDir::tempPath()) + "/vesk-test-XXXXXX";
            if (!::mkdtemp(pattern.data())) {
                std::perror("vesk tests: cannot make a private folder for QCop and the peer link");
                std::abort();
            }
            privatePlatformRoot() = pattern;
            privatePlatformOwner() = ::getpid();
            std::atexit(removePrivatePlatformRoot);
        }
        const QString dir = QFile::decodeName(privatePlatformRoot()) + QLatin1String(place.folder);
        QDir().mkpath(dir);
        qputenv(place.variable, QFile::encodeName(dir));
    }
}

} // namespace vesktest
