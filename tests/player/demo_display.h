// The demo as a person sees it, for screenshot tests: a virtual display (Xvfb) of
// 240x320, the player started in a copy of the demo's folder as the demo manual's recipe
// starts it, keys sent to its window with xdotool, and the window grabbed with
// ImageMagick's import, compared with the reviewed screens of tests/fixtures/screens/xvfb
// by largest channel difference.
#ifndef VESK_TESTS_PLAYER_DEMO_DISPLAY_H
#define VESK_TESTS_PLAYER_DEMO_DISPLAY_H

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vesktest {

// A virtual display of 240x320 at a depth, and the demo player on it.
class DemoOnDisplay
{
public:
    // The icons as the demo manual's recipe gives them; without the downloaded set the
    // platform's own icons show.
    enum Icons { PlatformAndDownloaded, PlatformOnly };

    explicit DemoOnDisplay(int depth, Icons icons = PlatformAndDownloaded);
    ~DemoOnDisplay();
    DemoOnDisplay(const DemoOnDisplay &) = delete;
    DemoOnDisplay &operator=(const DemoOnDisplay &) = delete;

    // The player's environment: set variables before start().
    QProcessEnvironment &environment() { return mEnvironment; }
    // The copy of the demo's folder the player runs in (made by start()).
    QString contentDir() const;

    // Waits for the display, then starts the player on the first document (the
    // demo's main menu unless told) in a copy of the demo's folder and finds its
    // window.
    bool start(const QString &firstDocument = QStringLiteral("view:flows/mainmenu/Mainmenu.xml"));

    // The key, as the demo manual's recipe sends it.
    void press(const char *key);
    // The key pressed (down) or let go alone, as a person holds a key.
    void hold(const char *key, bool down);
    // The program start() runs in place of vesk-player (a test build of it).
    void setPlayer(const QString &program) { mProgram = program; }
    // The text, typed into the window as the demo manual's recipe types it (xdotool type):
    // each character as its key.
    void type(const char *text);
    // Runs a program (a tool such as vesk-phonectl) in the player's environment; its
    // standard output, or an empty array on failure.
    QByteArray runTool(const QString &program, const QStringList &arguments) const;
    // The running player's process id (0 before start()).
    qint64 playerProcessId() const { return mPlayer.processId(); }
    // What the player printed so far, on standard output and on standard error.
    QByteArray output() const;
    QByteArray errors() const;

    QImage grab();

    // Waits until the window shows the reviewed screen within the tolerance; the
    // smallest difference seen.
    // With VESK_WRITE_SCREENS set it writes the window, once it stopped changing, as
    // the reference instead (to be looked at), and answers 0.
    int waitForScreen(const char *name, int tolerance);

private:
    // Ends the player with SIGTERM; empty when it ended normally, otherwise how it did not.
    QString endPlayer();

    QTemporaryDir mWork;
    QString mDisplay;
    QByteArray mWindow;
    QProcessEnvironment mEnvironment;
    QProcess mXvfb;
    QProcess mPlayer;
    QString mProgram = QStringLiteral(VESK_PLAYER_BIN);
};

} // namespace vesktest

#endif
