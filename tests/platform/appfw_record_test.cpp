// The application-manager connector and the power-manager calls: each call is
// recorded to the platform log and to the file named by VESK_PLATFORM_RECORD,
// and the power manager's results can be made to fail through VESK_PM_FAIL.
#include "amconnector.h"
#include "aplog.h"
#include "capture.h"
#include "powermanager.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QUuid playerId(QStringLiteral("{d43d8687-fa70-427d-849e-42d9eab99351}"));

class PlatformRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mRecord = mScratch.path() + QStringLiteral("/calls");
        qputenv("VESK_PLATFORM_RECORD", mRecord.toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("VESK_PLATFORM_RECORD");
        qunsetenv("VESK_PM_FAIL");
    }
    QList<QByteArray> recorded() const
    {
        QList<QByteArray> lines = vesktest::readFile(mRecord).split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    vesktest::ScratchDir mScratch;
    QString mRecord;
};

// The calls of a player's life, as its start-up and exit make them.
void playerLife()
{
    AM_Connector::instance()->appStart(playerId);
    EXPECT_EQ(PM_setupDVFS(3, PM_APP_DVFS_ENABLE), 0);
    EXPECT_EQ(PM_setupHighSpeed(3, PM_APP_HS_FINISHED), 0);
    EXPECT_EQ(PM_app_disconnect(3), 0);
    AM_Connector::instance()->appExit();
}

const QList<QByteArray> playerLifeLines = {
    "AM_Connector::appStart {d43d8687-fa70-427d-849e-42d9eab99351}",
    "PM_setupDVFS 3 1",
    "PM_setupHighSpeed 3 0",
    "PM_app_disconnect 3",
    "AM_Connector::appExit {d43d8687-fa70-427d-849e-42d9eab99351}",
};

TEST_F(PlatformRecordTest, CallsAreRecordedToTheFileAndTheLog)
{
    vesktest::CaptureFd err(2);
    playerLife();
    EXPECT_EQ(recorded(), playerLifeLines);
    // Before the platform log is open, the log lines go to standard error.
    for (const QByteArray &line : playerLifeLines)
        EXPECT_TRUE(err.text().contains(line + '\n')) << line.toStdString();
}

TEST_F(PlatformRecordTest, OpenPlatformLogTakesTheLogLines)
{
    const QString log = mScratch.path() + QStringLiteral("/aplog");
    qputenv("VESK_APLOG_FILE", log.toLocal8Bit());
    ASSERT_EQ(_aplog_init_orig("vesk"), 0);
    vesktest::CaptureFd err(2);
    playerLife();
    _aplog_exit_orig();
    qunsetenv("VESK_APLOG_FILE");

    QList<QByteArray> logLines = vesktest::readFile(log).split('\n');
    logLines.removeAll(QByteArray());
    EXPECT_EQ(logLines, playerLifeLines);
    EXPECT_EQ(recorded(), playerLifeLines);
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
}

TEST_F(PlatformRecordTest, ANamedPlatformLogTakesTheLinesWrittenWhileItIsClosed)
{
    // A player records its start before its log opens and its exit after the log
    // closed: with a log file named, both go there too, and nothing to the streams.
    const QString log = mScratch.path() + QStringLiteral("/aplog");
    qputenv("VESK_APLOG_FILE", log.toLocal8Bit());
    vesktest::CaptureFd out(1);
    vesktest::CaptureFd err(2);
    AM_Connector::instance()->appStart(playerId);
    ASSERT_EQ(_aplog_init_orig("vesk"), 0);
    EXPECT_EQ(PM_app_disconnect(3), 0);
    _aplog_exit_orig();
    AM_Connector::instance()->appExit();
    qunsetenv("VESK_APLOG_FILE");

    QList<QByteArray> logLines = vesktest::readFile(log).split('\n');
    logLines.removeAll(QByteArray());
    const QList<QByteArray> expected = {playerLifeLines.first(), "PM_app_disconnect 3", playerLifeLines.last()};
    EXPECT_EQ(logLines, expected);
    EXPECT_EQ(recorded(), expected);
    EXPECT_TRUE(out.text().isEmpty()) << out.text().toStdString();
    EXPECT_TRUE(err.text().isEmpty()) << err.text().toStdString();
}

TEST_F(PlatformRecordTest, ConnectorRemembersTheRunningApplication)
{
    AM_Connector *connector = AM_Connector::instance();
    EXPECT_EQ(connector, AM_Connector::instance());
    connector->appStart(playerId);
    EXPECT_EQ(connector->runningApp(), playerId);
    connector->appExit();
    EXPECT_TRUE(connector->runningApp().isNull());
    connector->appExit();
    EXPECT_EQ(recorded().value(2), QByteArray("AM_Connector::appExit"));
}

TEST_F(PlatformRecordTest, PowerManagerResults)
{
    const struct
    {
        const char *fail;
        int fd;
        int dvfs, highSpeed, disconnect;
    } cases[] = {
        {"", 3, 0, 0, 0},
        {"", 0, -1, -1, -1},
        {"", -4, -1, -1, -1},
        {"PM_setupDVFS=-5, PM_setupHighSpeed = -2", 3, -5, -2, 0},
        {"PM_app_disconnect=7,bogus,PM_setupDVFS=x", 3, 0, 0, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.fail) + " fd " + std::to_string(c.fd));
        qputenv("VESK_PM_FAIL", c.fail);
        vesktest::CaptureFd err(2);
        EXPECT_EQ(PM_setupDVFS(c.fd, PM_APP_DVFS_ENABLE), c.dvfs);
        EXPECT_EQ(PM_setupHighSpeed(c.fd, PM_APP_HS_FINISHED), c.highSpeed);
        EXPECT_EQ(PM_app_disconnect(c.fd), c.disconnect);
        EXPECT_EQ(recorded().mid(recorded().size() - 1), QList<QByteArray>{"PM_app_disconnect " + QByteArray::number(c.fd)});
        if (QByteArray(c.fail).contains("bogus")) {
            EXPECT_TRUE(err.text().contains("VESK_PM_FAIL: ignoring \"bogus\"")) << err.text().toStdString();
            EXPECT_TRUE(err.text().contains("VESK_PM_FAIL: ignoring \"PM_setupDVFS=x\"")) << err.text().toStdString();
        }
    }
}

TEST_F(PlatformRecordTest, UnwritableRecordFileIsReportedAndTheCallGoesOn)
{
    qputenv("VESK_PLATFORM_RECORD", (mScratch.path() + QStringLiteral("/missing/calls")).toLocal8Bit());
    vesktest::CaptureFd err(2);
    EXPECT_EQ(PM_setupDVFS(3, PM_APP_DVFS_ENABLE), 0);
    EXPECT_TRUE(err.text().contains("platform record: cannot open")) << err.text().toStdString();
    EXPECT_TRUE(err.text().contains("PM_setupDVFS 3 1")) << err.text().toStdString();
}

} // namespace
