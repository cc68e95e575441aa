// The status bar driven from another process: vesk-phonectl changes the phone
// state or sends a "headerregister" message, and the status node's script method
// "handle" runs in the player.
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"

#include "capture.h"
#include "player_test_support.h"
#include "runtoend.h"
#include "zheader.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

class PhonectlStatusBar : public playertest::PlayerTest
{
protected:
    void TearDown() override
    {
        playertest::eval(QStringLiteral("statusbar.systeminfo.clearJSNodes();"));
        playertest::PlayerTest::TearDown();
    }
};

bool phonectl(const QStringList &arguments)
{
    QProcess tool;
    return vesktest::runToEnd(tool, QStringLiteral(VESK_PHONECTL), arguments) && tool.exitCode() == 0;
}

TEST_F(PhonectlStatusBar, SetAndHeaderCommandsReachHandle)
{
    playertest::CurrentView view;
    playertest::eval(QStringLiteral(
        "statusbar.systeminfo.battery.handle = function (type, value) { println('battery ' + type + ' ' + value); };"
        "statusbar.systeminfo.messages.handle = function (type, value) { println('messages ' + type + ' ' + value); };"
        "statusbar.systeminfo.initMainHeader();"));
    playertest::drainEvents();
    const struct
    {
        QStringList command;
        const char *line;
    } steps[] = {
        {{"set", "battery.level", "15"}, "battery 19 15\n"},
        {{"set", "battery.level", "100"}, "battery 19 100\n"},
        {{"header-status", "25", "3"}, "messages 25 3\n"},
        {{"header-status", "25", "-1"}, "messages 25 -1\n"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.line);
        vesktest::CaptureFd out(1);
        ASSERT_TRUE(phonectl(step.command));
        EXPECT_TRUE(vesktest::waitFor([&] { return out.text().contains(step.line); }, 30000))
            << out.text().constData();
    }
    // header-status also stores the status where the next poll finds it.
    EXPECT_TRUE(vesktest::waitFor([] { return ZHeader::getStatusVal(25) == -1; }, 30000));
    playertest::drainEvents();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
}

} // namespace
