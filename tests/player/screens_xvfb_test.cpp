// The demo as a person sees it: the README's recipe (a virtual display, the player
// started in the demo's folder, keys sent to its window with xdotool), with the
// window grabbed by ImageMagick's import after each key and compared with the
// reviewed screens (tests/fixtures/screens) by largest channel difference, at display
// depths 24 and 16. The 16-bit display shows the screens in 565 colours, hence the
// larger tolerance there.
#include "capture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const int kWaitMs = 30000;

QString fixture(const char *name)
{
    return QStringLiteral(VESK_FIXTURE_ROOT "/screens/") + QLatin1String(name) + QStringLiteral(".png");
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
QByteArray run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

// A virtual display of 240x320 at a depth, and the demo player on it.
class DemoOnDisplay
{
public:
    // The icons as the README's recipe gives them; without the downloaded set the
    // platform's own icons show.
    enum Icons { PlatformAndDownloaded, PlatformOnly };

    explicit DemoOnDisplay(int depth, Icons icons = PlatformAndDownloaded)
    {
        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        mEnvironment.remove(QStringLiteral("VESK_APLOG_FILE"));
        mEnvironment.insert(QStringLiteral("VESK_QCOP_DIR"), mWork.filePath(QStringLiteral("qcop")));
        mEnvironment.insert(QStringLiteral("VESK_PEER_DIR"), mWork.path());
        mEnvironment.insert(QStringLiteral("PYM_RES_ICON_PATH"), QStringLiteral("icons/platform"));
        if (icons == PlatformAndDownloaded)
            mEnvironment.insert(QStringLiteral("PYM_DOWNLOAD_RES_ICON_PATH"), QStringLiteral("icons/download"));
        else
            mEnvironment.remove(QStringLiteral("PYM_DOWNLOAD_RES_ICON_PATH"));
        // The player runs on X here: xkbcommon's keymap reading trips the sanitizer's
        // strict string checks and the X libraries keep allocations at exit. Our own
        // code's memory is checked by the offscreen tests.
        mEnvironment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:abort_on_error=1"));
        // The server picks a free display itself and writes its number on standard
        // output: tests running side by side never race for one.
        const QStringList arguments = {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                       QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                       QStringLiteral("-screen"), QStringLiteral("0"),
                                       QStringLiteral("240x320x%1").arg(depth)};
        mXvfb.start(QStringLiteral("Xvfb"), arguments);
    }
    ~DemoOnDisplay()
    {
        for (QProcess *process : {&mPlayer, &mXvfb}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(kWaitMs)) {
                    process->kill();
                    process->waitForFinished(kWaitMs);
                }
            }
        }
    }

    // Waits for the display, then starts the player in a copy of the demo's folder
    // and finds its window.
    bool start()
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
        const QString content = mWork.filePath(QStringLiteral("content"));
        copyTree(QStringLiteral(VESK_CONTENT_DIR), content);
        mPlayer.setProcessEnvironment(mEnvironment);
        mPlayer.setWorkingDirectory(content);
        mPlayer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mPlayer.setStandardOutputFile(mWork.filePath(QStringLiteral("out")));
        mPlayer.start(QStringLiteral(VESK_PLAYER_BIN), {QStringLiteral("view:flows/mainmenu/Mainmenu.xml"),
                                                        QStringLiteral("-1")});
        if (!mPlayer.waitForStarted(kWaitMs))
            return false;
        mWindow = run(QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--pid"),
                       QString::number(mPlayer.processId())},
                      mEnvironment)
                      .split('\n')
                      .value(0);
        return !mWindow.isEmpty();
    }

    // The key, as the README's recipe sends it.
    void press(const char *key)
    {
        run(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), mWindow},
            mEnvironment);
        run(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(key)}, mEnvironment);
    }

    QImage grab()
    {
        const QByteArray png = run(QStringLiteral("import"),
                                   {QStringLiteral("-display"), mDisplay, QStringLiteral("-window"), mWindow,
                                    QStringLiteral("png:-")},
                                   mEnvironment);
        return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    }

    // Waits until the window shows the reviewed screen within the tolerance; the
    // smallest difference seen.
    // With VESK_WRITE_SCREENS set it writes the window, once it stopped changing, as
    // the reference instead (to be looked at), and answers 0.
    int waitForScreen(const char *name, int tolerance)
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
            last.save(fixture(name), "PNG");
            return 0;
        }
        const QImage expected = QImage(fixture(name)).convertToFormat(QImage::Format_RGB32);
        int best = 256;
        vesktest::waitFor(
            [&] {
                best = std::min(best, largestDifference(grab(), expected));
                return best <= tolerance;
            },
            kWaitMs);
        return best;
    }

private:
    QTemporaryDir mWork;
    QString mDisplay;
    QByteArray mWindow;
    QProcessEnvironment mEnvironment;
    QProcess mXvfb;
    QProcess mPlayer;
};

} // namespace

TEST(DemoScreensOnADisplay, EachKeyShowsTheReviewedScreenAtDepths24And16)
{
    const struct
    {
        int depth;
        int tolerance;
    } cases[] = {{24, 2}, {16, 8}};
    for (const auto &c : cases) {
        // References are written from the full-depth display only.
        if (qEnvironmentVariableIsSet("VESK_WRITE_SCREENS") && c.depth != 24)
            continue;
        SCOPED_TRACE(c.depth);
        DemoOnDisplay demo(c.depth);
        ASSERT_TRUE(demo.start());
        EXPECT_LE(demo.waitForScreen("mainmenu", c.tolerance), c.tolerance);
        // The soft keys' options popup, opened and backed out of.
        demo.press("F11");
        EXPECT_LE(demo.waitForScreen("mainmenu-options", c.tolerance), c.tolerance);
        demo.press("F11");
        EXPECT_LE(demo.waitForScreen("mainmenu", c.tolerance), c.tolerance);
        demo.press("Return");
        EXPECT_LE(demo.waitForScreen("messages", c.tolerance), c.tolerance);
        demo.press("Down");
        demo.press("Return");
        EXPECT_LE(demo.waitForScreen("message", c.tolerance), c.tolerance);
        demo.press("F3");
        EXPECT_LE(demo.waitForScreen("messages", c.tolerance), c.tolerance);
    }
}

// The root skin's script: key "0" moves the root document's focus from the view's
// layer to the script's line at the bottom (moveFocus), which its focus listeners
// rewrite (textContent) and its animations light up; the next key gives it back.
TEST(DemoScreensOnADisplay, TheRootSkinsScriptTakesTheFocusOnZeroAndGivesItBack)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    demo.press("0");
    EXPECT_LE(demo.waitForScreen("mainmenu-rootfocus", tolerance), tolerance);
    demo.press("0");
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
}

// The main menu's icons come from resourcemgr.getImage: the downloaded "phone"
// (green) hides the platform's (grey), and "game" exists only among the downloaded
// ones (without them it is a picture that never came). The entry "Skin" switches to
// the skin "blue": the main menu is drawn again in it, and so is the next view; back
// in the skin "default" the main menu is again exactly as at the start (a reloaded
// skin once moved every later drawing half a pixel).
TEST(DemoScreensOnADisplay, TheMainMenuShowsTheIconsAndSwitchesToTheBlueSkin)
{
    const int tolerance = 2;
    {
        DemoOnDisplay platformOnly(24, DemoOnDisplay::PlatformOnly);
        ASSERT_TRUE(platformOnly.start());
        EXPECT_LE(platformOnly.waitForScreen("mainmenu-platform-icons", tolerance), tolerance);
    }
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    for (const char *key : {"Down", "Down", "Down", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("mainmenu-blue", tolerance), tolerance);
    for (const char *key : {"Up", "Up", "Up", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("messages-blue", tolerance), tolerance);
    // Keys that come while a view is being opened are not kept: the main menu first.
    demo.press("F3");
    EXPECT_LE(demo.waitForScreen("mainmenu-blue", tolerance), tolerance);
    for (const char *key : {"Down", "Down", "Down", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
}

// The colour view: the list of colours, the current one selected; select shows the
// focused colour in the confirm view's inline drawing.
TEST(DemoScreensOnADisplay, TheColourListAndTheConfirmViewsDrawing)
{
    const int tolerance = 2;
    DemoOnDisplay demo(24);
    ASSERT_TRUE(demo.start());
    EXPECT_LE(demo.waitForScreen("mainmenu", tolerance), tolerance);
    for (const char *key : {"Down", "Down", "Return"})
        demo.press(key);
    EXPECT_LE(demo.waitForScreen("colours", tolerance), tolerance);
    demo.press("Return");
    EXPECT_LE(demo.waitForScreen("colours-confirm", tolerance), tolerance);
}
