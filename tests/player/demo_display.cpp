#include "demo_display.h"

#include "capture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>

namespace vesktest {

namespace {

const int kWaitMs = 30000;

QString fixture(const char *name)
{
    return QStringLiteral(VESK_FIXTURE_ROOT "/screens/xvfb/") + QLatin1String(name) + QStringLiteral(".png");
}

int largestDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                largest = std::max(largest, std::abs(d));
        }
    }
    return largest;
}

// Copies a folder's files and subfolders.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// Runs a program to its end; its standard output, or an empty array on failure.
QByteArray run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
               const QString &directory = QString())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    process.start(program, arguments);
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace

DemoOnDisplay::DemoOnDisplay(int depth, Icons icons)
{
    mEnvironment = QProcessEnvironment::systemEnvironment();
    mEnvironment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    mEnvironment.remove(QStringLiteral("VESK_APLOG_FILE"));
    mEnvironment.insert(QStringLiteral("VESK_QCOP_DIR"), mWork.filePath(QStringLiteral("qcop")));
    mEnvironment.insert(QStringLiteral("VESK_PEER_DIR"), mWork.path());
    mEnvironment.insert(QStringLiteral("PYM_RES_ICON_PATH"), QStringLiteral("icons/platform"));
    // The phone's files (the main menu's settings: list mode) as the demo manual's recipe
    // gives them, under the demo's folder.
    mEnvironment.insert(QStringLiteral("VESK_PLATFORM_ROOT"), QStringLiteral("platform"));
    if (icons == PlatformAndDownloaded)
        mEnvironment.insert(QStringLiteral("PYM_DOWNLOAD_RES_ICON_PATH"), QStringLiteral("icons/download"));
    else
        mEnvironment.remove(QStringLiteral("PYM_DOWNLOAD_RES_ICON_PATH"));
    // The player runs on X here: xkbcommon's keymap reading trips the sanitizer's
    // strict string checks and the X libraries keep allocations at exit. Our own
    // code's memory is checked by the offscreen tests.
    mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=1"));
    // The server picks a free display itself and writes its number on standard
    // output: tests running side by side never race for one. Its auto-repeat is off
    // ("-r"): a key a test holds (hold()) is not pressed again while held.
    const QStringList arguments = {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                   QStringLiteral("-nolisten"),  QStringLiteral("tcp"),
                                   QStringLiteral("-screen"),    QStringLiteral("0"),
                                   QStringLiteral("240x320x%1").arg(depth), QStringLiteral("-r")};
    mXvfb.start(QStringLiteral("Xvfb"), arguments);
}

DemoOnDisplay::~DemoOnDisplay()
{
    // Every screen's test also ends the player as a person's session ends: a crash on
    // the way out (under the sanitizers, an abort) or a player that does not end fails
    // it, and the failure says which, with what the player wrote on standard error.
    const QString ending = endPlayer();
    EXPECT_TRUE(ending.isEmpty()) << qPrintable(ending) << "\nthe player's standard error ends with:\n"
                                  << errors().right(4000).constData();
    if (mXvfb.state() != QProcess::NotRunning) {
        mXvfb.terminate();
        if (!mXvfb.waitForFinished(kWaitMs)) {
            mXvfb.kill();
            mXvfb.waitForFinished(kWaitMs);
        }
    }
}

QString DemoOnDisplay::endPlayer()
{
    if (mPlayer.state() == QProcess::NotRunning)
        return mPlayer.exitStatus() == QProcess::NormalExit
                   ? QString()
                   : QStringLiteral("the player crashed before its end (signal %1)").arg(mPlayer.exitCode());
    mPlayer.terminate();
    if (mPlayer.waitForFinished(kWaitMs)) {
        if (mPlayer.exitStatus() == QProcess::NormalExit)
            return QString();
        return QStringLiteral("the player crashed at its end (signal %1)").arg(mPlayer.exitCode());
    }
    // Still running: a segmentation signal makes the sanitizer print where it is.
    ::kill(pid_t(mPlayer.processId()), SIGSEGV);
    if (!mPlayer.waitForFinished(kWaitMs)) {
        mPlayer.kill();
        mPlayer.waitForFinished(kWaitMs);
    }
    return QStringLiteral("the player hung at its end: still running %1 s after SIGTERM").arg(kWaitMs / 1000);
}

QByteArray DemoOnDisplay::errors() const
{
    QFile errors(mWork.filePath(QStringLiteral("errors")));
    return errors.open(QIODevice::ReadOnly) ? errors.readAll() : QByteArray();
}

QString DemoOnDisplay::contentDir() const
{
    return mWork.filePath(QStringLiteral("content"));
}

bool DemoOnDisplay::start(const QString &firstDocument)
{
    if (!mXvfb.waitForStarted(kWaitMs) ||
        !vesktest::waitFor(
            [&] {
                if (!mXvfb.canReadLine())
                    mXvfb.waitForReadyRead(100);
                return mXvfb.canReadLine();
            },
            kWaitMs))
        return false;
    mDisplay = QLatin1Char(':') + QString::fromLatin1(mXvfb.readLine().trimmed());
    mEnvironment.insert(QStringLiteral("DISPLAY"), mDisplay);
    if (!vesktest::waitFor([&] { return !run(QStringLiteral("xdpyinfo"), {}, mEnvironment).isEmpty(); }, kWaitMs))
        return false;
    copyTree(QStringLiteral(VESK_CONTENT_DIR), contentDir());
    mPlayer.setProcessEnvironment(mEnvironment);
    mPlayer.setWorkingDirectory(contentDir());
    mPlayer.setStandardOutputFile(mWork.filePath(QStringLiteral("out")));
    mPlayer.setStandardErrorFile(mWork.filePath(QStringLiteral("errors")));
    mPlayer.start(mProgram, {firstDocument, QStringLiteral("-1")});
    if (!mPlayer.waitForStarted(kWaitMs))
        return false;
    mWindow = run(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                   QString::number(mPlayer.processId())},
                  mEnvironment)
                  .split('\n')
                  .value(0);
    return !mWindow.isEmpty();
}

void DemoOnDisplay::press(const char *key)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mWindow}, mEnvironment);
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)}, mEnvironment);
}

void DemoOnDisplay::hold(const char *key, bool down)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mWindow}, mEnvironment);
    run(QStringLiteral("xdotool"), {down ? QStringLiteral("keydown") : QStringLiteral("keyup"), QLatin1String(key)},
        mEnvironment);
}

void DemoOnDisplay::type(const char *text)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mWindow}, mEnvironment);
    run(QStringLiteral("xdotool"), {QStringLiteral("type"), QLatin1String(text)}, mEnvironment);
}

QByteArray DemoOnDisplay::runTool(const QString &program, const QStringList &arguments) const
{
    return run(program, arguments, mEnvironment, contentDir());
}

QByteArray DemoOnDisplay::output() const
{
    QFile out(mWork.filePath(QStringLiteral("out")));
    return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

QImage DemoOnDisplay::grab()
{
    const QByteArray png =
        run(QStringLiteral("import"),
            {QStringLiteral("-display"), mDisplay, QStringLiteral("-window"), mWindow, QStringLiteral("png:-")},
            mEnvironment);
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

int DemoOnDisplay::waitForScreen(const char *name, int tolerance)
{
    if (qEnvironmentVariableIsSet("VESK_WRITE_SCREENS")) {
        QImage last = grab();
        vesktest::waitFor(
            [&] {
                QThread::msleep(300);
                const QImage now = grab();
                const bool settled = now == last;
                last = now;
                return settled;
            },
            kWaitMs);
        QDir().mkpath(QFileInfo(fixture(name)).path());
        last.save(fixture(name), "PNG");
        return 0;
    }
    const QImage expected = QImage(fixture(name)).convertToFormat(QImage::Format_RGB32);
    int best = 256;
    QImage closest;
    vesktest::waitFor(
        [&] {
            const QImage shown = grab();
            const int difference = largestDifference(shown, expected);
            if (difference < best || closest.isNull()) {
                best = difference;
                closest = shown;
            }
            return best <= tolerance;
        },
        kWaitMs);
    // The closest window seen, to be looked at beside the reference.
    if (best > tolerance) {
        const QString shown = QDir::temp().filePath(QStringLiteral("vesk-screens/%1-shown.png").arg(QLatin1String(name)));
        QDir().mkpath(QFileInfo(shown).path());
        closest.save(shown, "PNG");
        qWarning("screen %s differs by %d: the window as shown is %s", name, best, qPrintable(shown));
    }
    return best;
}

} // namespace vesktest
