// The shared status bar as a person sees it: its skin's script draws what the status
// nodes of "statusbar.systeminfo" report (battery, charger, messages, Bluetooth, and
// the network's signal bars, flight mode, roaming and packet-data indicator), and a
// change of the phone's state made with vesk-phonectl shows at the next frame. The
// player starts on the settings screen, whose frame carries the status bar.
#include "demo_display.h"

#include <gtest/gtest.h>

#include <QDir>

#include <vector>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;
const char kFirstDocument[] = "view:flows/settings/Settings.xml";

// The demo on a 24-bit display with a phone state of its own, which the player and
// vesk-phonectl share, and the demo's settings.
void startWithPhoneState(DemoOnDisplay &demo)
{
    const QDir content(demo.contentDir());
    demo.environment().insert(QStringLiteral("VESK_PHONE_STATE"), content.filePath(QStringLiteral("phone-state.ini")));
    demo.environment().insert(QStringLiteral("CFG_FILE_PATH"), content.filePath(QStringLiteral("setup/")));
    demo.environment().insert(QStringLiteral("VESK_DMT_FILE"), content.filePath(QStringLiteral("setup/dmt.txt")));
    ASSERT_TRUE(demo.start(QLatin1String(kFirstDocument)));
}

// One change of the phone's state made with vesk-phonectl (which prints nothing when it
// succeeds: what it did shows on the screen), and the status bar it shows.
struct Step
{
    QStringList phonectl;
    const char *screen;
};

// Starts the demo, runs the steps in turn, each followed by its screen, and finds the
// lines in what the status bar's script printed.
void runSteps(const std::vector<Step> &steps, const std::vector<const char *> &printedLines)
{
    DemoOnDisplay demo(24);
    ASSERT_NO_FATAL_FAILURE(startWithPhoneState(demo));
    EXPECT_LE(demo.waitForScreen("statusbar-start", kTolerance), kTolerance);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.screen);
        if (!step.phonectl.isEmpty())
            demo.runTool(QStringLiteral(VESK_PHONECTL_BIN), step.phonectl);
        if (step.screen) {
            EXPECT_LE(demo.waitForScreen(step.screen, kTolerance), kTolerance);
        }
    }
    const QByteArray printed = demo.output();
    for (const char *line : printedLines)
        EXPECT_TRUE(printed.contains(line)) << line;
}

} // namespace

// The battery at 80% (green, four fifths full) and at 15% (red, nearly empty), then
// three messages waiting: the envelope joins the icons; then the charger plugged in:
// the bolt beside the battery.
TEST(StatusBarOnADisplay, TheBatteryFollowsItsLevelAndTheEnvelopeShowsMessagesWaiting)
{
    runSteps({{{"set", "battery.level", "80"}, "statusbar-battery80"},
              {{"set", "battery.level", "15"}, "statusbar-battery15"},
              {{"header-status", "25", "3"}, "statusbar-battery15-messages"},
              {{"set", "battery.charging", "true"}, "statusbar-charging"}},
             {"Status bar: battery 80%", "Status bar: battery 15%", "Status bar: messages waiting (3)",
              "Status bar: charger connected"});
}

// The network: one signal bar; flight mode (the airplane instead of the bars, no data
// indicator); back on the network and roaming (the "R" beside the bars).
TEST(StatusBarOnADisplay, TheNetworkShowsTheSignalFlightModeAndRoaming)
{
    runSteps({{{"set", "network.signal", "1"}, "statusbar-signal1"},
              {{"set", "network.rfmode", "1"}, "statusbar-flightmode"},
              {{"set", "network.rfmode", "0"}, nullptr},
              {{"set", "network.roaming", "1"}, "statusbar-roaming"}},
             {"Status bar: signal 1", "Status bar: flight mode 1", "Status bar: roaming 1"});
}
