// The settings screen as a person sees it: each row a setting's name and the value the
// demo's configuration files and device-management tree hold; select on the brightness
// or the ring profile steps it to its next value, which the row shows and which
// rewrites only that entry of its file.
#include "demo_display.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using vesktest::DemoOnDisplay;

namespace {

const int kTolerance = 2;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(SettingsOnADisplay, TheScreenShowsTheFilesValuesAndAChangeRewritesThatEntry)
{
    DemoOnDisplay demo(24);
    const QDir setup(demo.contentDir() + QStringLiteral("/setup"));
    demo.environment().insert(QStringLiteral("CFG_FILE_PATH"), setup.path() + QLatin1Char('/'));
    demo.environment().insert(QStringLiteral("VESK_DMT_FILE"), setup.filePath(QStringLiteral("dmt.txt")));
    ASSERT_TRUE(demo.start(QStringLiteral("view:flows/settings/Settings.xml")));
    const QString system = setup.filePath(QStringLiteral("pym_system.cfg"));
    const QString alert = setup.filePath(QStringLiteral("pym_alert.cfg"));
    const QByteArray systemBefore = readFile(system), alertBefore = readFile(alert);
    ASSERT_TRUE(systemBefore.contains("Brightness = 5\n"));
    EXPECT_LE(demo.waitForScreen("settings", kTolerance), kTolerance);

    // Brightness 5 becomes 6: that line of pym_system.cfg, nothing else.
    demo.press("Return");
    EXPECT_LE(demo.waitForScreen("settings-brightness6", kTolerance), kTolerance);
    QByteArray expected = systemBefore;
    expected.replace("Brightness = 5\n", "Brightness = 6\n");
    EXPECT_EQ(readFile(system), expected);

    // The ring profile 1 becomes 2 in pym_alert.cfg.
    demo.press("Down");
    demo.press("Return");
    EXPECT_LE(demo.waitForScreen("settings-profile2", kTolerance), kTolerance);
    expected = alertBefore;
    expected.replace("ActiveProfileID = 1\n", "ActiveProfileID = 2\n");
    EXPECT_EQ(readFile(alert), expected);
    EXPECT_TRUE(demo.output().contains("Settings: Brightness = 6"));
}
