// The main menu's platform layers: configuration files read and edited in place,
// platform paths under VESK_PLATFORM_ROOT, network profiles and storage devices
// from the phone state.
#include "configmanager.h"
#include "phonedevices.h"
#include "phonestate.h"
#include "platformpaths.h"
#include "zconfig.h"

#include "capture.h"
#include "stored_file_faults.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class SetupConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("VESK_PHONE_STATE", (mScratch.path() + QStringLiteral("/state.ini")).toLocal8Bit());
        PhoneState::instance()->reload();
    }
    void TearDown() override
    {
        qunsetenv("VESK_PHONE_STATE");
        qunsetenv("VESK_PLATFORM_ROOT");
        PhoneState::instance()->reload();
    }

    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = mScratch.path() + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    vesktest::ScratchDir mScratch;
};

const QByteArray kFile = "; the main menu\n"
                         "top = 5\n"
                         "[VELM-Mainmenu]\n"
                         "  MMDefaultView = 2  \n"
                         "Empty=\n"
                         "# MMDefaultView=9\n"
                         "Twice=first\n"
                         "Twice=second\n"
                         "Word=abc\n"
                         "\n"
                         "[Other]\r\n"
                         "MMDefaultView=7\r\n";

TEST_F(SetupConfigTest, ZConfigReadsGroupsKeysAndNumbers)
{
    const ZConfig config(write("a.cfg", kFile));
    const struct
    {
        const char *group;
        const char *key;
        const char *text; // null: missing
        int number;
    } cases[] = {
        {"VELM-Mainmenu", "MMDefaultView", "2", 2}, {"Other", "MMDefaultView", "7", 7},
        {"", "top", "5", 5},                        {"VELM-Mainmenu", "Empty", "", -1},
        {"VELM-Mainmenu", "Twice", "first", -1},    {"VELM-Mainmenu", "Word", "abc", -1},
        {"VELM-Mainmenu", "Missing", nullptr, -1},  {"Missing", "MMDefaultView", nullptr, -1},
        {"VELM-Mainmenu", "top", nullptr, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.key);
        const QString text = config.readEntry(QString::fromLatin1(c.group), QString::fromLatin1(c.key));
        EXPECT_EQ(text.isNull(), c.text == nullptr);
        if (c.text) {
            EXPECT_EQ(text, QString::fromLatin1(c.text));
        }
        EXPECT_EQ(config.readNumEntry(QString::fromLatin1(c.group), QString::fromLatin1(c.key), -1), c.number);
    }
    EXPECT_EQ(config.readEntry(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("def")), "def");
    const ZConfig missing(mScratch.path() + QStringLiteral("/none.cfg"));
    EXPECT_EQ(missing.readNumEntry(QStringLiteral("VELM-Mainmenu"), QStringLiteral("MMDefaultView"), -1), -1);
}

TEST_F(SetupConfigTest, ZConfigWritesChangeOnlyTheEntrysLine)
{
    const struct
    {
        const char *group;
        const char *key;
        const char *value;
        QByteArray expected; // null: refused, file unchanged
    } cases[] = {
        {"VELM-Mainmenu", "MMDefaultView", "0",
         QByteArray(kFile).replace("  MMDefaultView = 2  ", "MMDefaultView=0")},
        {"Other", "MMDefaultView", "1", QByteArray(kFile).replace("MMDefaultView=7\r", "MMDefaultView=1\r")},
        {"VELM-Mainmenu", "New", "x", QByteArray(kFile).replace("Word=abc\n", "Word=abc\nNew=x\n")},
        // Added lines end as the line above them: "\r\n" after the last group's.
        {"Fresh", "k", "v", kFile + "[Fresh]\r\nk=v\r\n"},
        {"Other", "New", "x", kFile + "New=x\r\n"},
        {"", "top", "6", QByteArray(kFile).replace("top = 5", "top=6")},
        {"VELM-Mainmenu", "Bad=Key", "v", QByteArray()},
        {"VELM-Mainmenu", "k", "two\nlines", QByteArray()},
        {"Bad]Group", "k", "v", QByteArray()},
        {"VELM-Mainmenu", "", "v", QByteArray()},
        {"VELM-Mainmenu", "k", " padded", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.key);
        const QString path = write("w.cfg", kFile);
        ZConfig config(path);
        const bool written = config.writeEntry(QString::fromLatin1(c.group), QString::fromLatin1(c.key),
                                               QString::fromLatin1(c.value));
        EXPECT_EQ(written, !c.expected.isNull());
        EXPECT_EQ(read(path), c.expected.isNull() ? kFile : c.expected);
        if (written) {
            // Another reader sees it at once.
            EXPECT_EQ(ZConfig(path).readEntry(QString::fromLatin1(c.group), QString::fromLatin1(c.key)),
                      QString::fromLatin1(c.value));
        }
    }
    // A file written with "\r\n" throughout gets it on every line added: in a group,
    // in a new group, and after a last line that had no end.
    const struct
    {
        const char *file;
        const char *group;
        const char *expected;
    } crlf[] = {
        {"[g]\r\na=1\r\n[h]\r\nc=3\r\n", "g", "[g]\r\na=1\r\nb=2\r\n[h]\r\nc=3\r\n"},
        {"[g]\r\na=1\r\n", "new", "[g]\r\na=1\r\n[new]\r\nb=2\r\n"},
        {"[g]\r\na=1", "g", "[g]\r\na=1\r\nb=2\r\n"},
    };
    for (const auto &c : crlf) {
        SCOPED_TRACE(c.file);
        const QString path = write("crlf.cfg", c.file);
        EXPECT_TRUE(ZConfig(path).writeEntry(QString::fromLatin1(c.group), QStringLiteral("b"), 2));
        EXPECT_EQ(read(path), QByteArray(c.expected));
    }
    // A file without a last line end, and a missing file.
    const QString bare = write("bare.cfg", "[g]\na=1");
    EXPECT_TRUE(ZConfig(bare).writeEntry(QStringLiteral("g"), QStringLiteral("b"), 2));
    EXPECT_EQ(read(bare), "[g]\na=1\nb=2\n");
    const QString fresh = mScratch.path() + QStringLiteral("/fresh.cfg");
    EXPECT_TRUE(ZConfig(fresh).writeEntry(QStringLiteral("g"), QStringLiteral("k"), 3));
    EXPECT_EQ(read(fresh), "[g]\nk=3\n");
    // A folder that does not exist cannot hold the file.
    EXPECT_FALSE(ZConfig(mScratch.path() + QStringLiteral("/no/dir.cfg")).writeEntry(QStringLiteral("g"), QStringLiteral("k"), 3));
}

TEST_F(SetupConfigTest, PlatformPathsAndConfigManagerLiveUnderThePlatformRoot)
{
    EXPECT_EQ(platformPath("/usr/setup/velm_grendavos.cfg"), "/usr/setup/velm_grendavos.cfg");
    qputenv("VESK_PLATFORM_ROOT", mScratch.path().toLocal8Bit());
    EXPECT_EQ(platformPath("/usr/setup/velm_grendavos.cfg"), mScratch.path() + "/usr/setup/velm_grendavos.cfg");
    EXPECT_EQ(platformPath("/mmc/mmca1"), mScratch.path() + "/mmc/mmca1");
    EXPECT_EQ(platformPath("relative.cfg"), "relative.cfg");

    bool opened = true;
    int focus = 0;
    ConfigManager absent("velm_grendavos.cfg", opened, true, "/usr/setup/", true);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(absent.getSettingInfo("VELM-Mainmenu", "DefaultMenuFocus", focus));

    QDir(mScratch.path()).mkpath(QStringLiteral("usr/setup"));
    write("usr/setup/velm_grendavos.cfg", "[VELM-Mainmenu]\nDefaultMenuFocus=3\nWord=x\n");
    ConfigManager present("velm_grendavos.cfg", opened, true, "/usr/setup/", true);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(present.getSettingInfo("VELM-Mainmenu", "DefaultMenuFocus", focus));
    EXPECT_EQ(focus, 3);
    focus = 11;
    EXPECT_FALSE(present.getSettingInfo("VELM-Mainmenu", "Word", focus));
    EXPECT_FALSE(present.getSettingInfo("VELM-Mainmenu", "Missing", focus));
    EXPECT_EQ(focus, 11);
}

TEST_F(SetupConfigTest, ProfilesComeFromThePhoneStateInRecordsOf64Bytes)
{
    // 62 ASCII bytes and a two-byte character: the cut must not split it.
    const QString longName = QString(62, QLatin1Char('n')) + QStringLiteral("\u00e9x");
    ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("network.profiles"),
                                                 QStringLiteral("Web;;MMS;") + longName));
    int count = 0;
    EXPECT_EQ(NAPI_ListAllProfile(nullptr, &count), 0);
    ASSERT_EQ(count, 3);
    std::vector<char> records(count * kNapiProfileRecordSize, 'x');
    EXPECT_EQ(NAPI_ListAllProfile(records.data(), &count), 0);
    EXPECT_STREQ(records.data(), "Web");
    EXPECT_STREQ(records.data() + 64, "MMS");
    EXPECT_EQ(std::strlen(records.data() + 128), 62u);
    int wrong = 5;
    EXPECT_NE(NAPI_ListAllProfile(records.data(), &wrong), 0);

    ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("network.profiles"), QString()));
    EXPECT_EQ(NAPI_ListAllProfile(nullptr, &count), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(SetupConfigTest, StorageFollowsThePhoneState)
{
    const struct
    {
        const char *card;
        const char *msim;
    } cases[] = {{"false", "false"}, {"true", "false"}, {"false", "true"}, {"true", "true"}};
    for (const auto &c : cases) {
        PhoneState::instance()->setValue(QStringLiteral("storage.card"), QString::fromLatin1(c.card));
        PhoneState::instance()->setValue(QStringLiteral("storage.msim"), QString::fromLatin1(c.msim));
        const bool card = std::strcmp(c.card, "true") == 0;
        const bool msim = std::strcmp(c.msim, "true") == 0;
        std::vector<unsigned char> block(kMmcsdInfoSize, 0xff);
        EXPECT_EQ(UTIL_GetMMCSDInfo(block.data(), "/dev/mmca"), 1);
        EXPECT_EQ(block[2], card ? 4 : 0);
        EXPECT_EQ(UTIL_GetMMCSDInfo(block.data(), "/dev/other"), 0);
        EXPECT_EQ(block[2], 0);
        EXPECT_EQ(STUFF_Global::isDeviceMounted(1) != 0, msim);
        EXPECT_EQ(STUFF_Global::isDeviceMounted(2) != 0, card);
        EXPECT_EQ(STUFF_Global::isDeviceMounted(3), 0);
    }
}

// A configuration file is often writable in a folder that takes no new file: the
// entry is written in place. A device at the file's name is never replaced.
TEST_F(SetupConfigTest, ZConfigWritesInPlaceInAReadOnlyFolderAndNeverOverALargeFileOrADevice)
{
    const QString folder = mScratch.path() + QStringLiteral("/ro");
    const QString file = folder + QStringLiteral("/w.cfg");
    vesktest::makeReadOnlyFolderWithWritableFile(mScratch.path(), folder, file, kFile);
    {
        vesktest::ScopedOtherUser other;
        EXPECT_TRUE(ZConfig(file).writeEntry(QStringLiteral("VELM-Mainmenu"), QStringLiteral("MMDefaultView"), 0));
    }
    EXPECT_EQ(read(file), QByteArray(kFile).replace("  MMDefaultView = 2  ", "MMDefaultView=0"));
    ::chmod(QFile::encodeName(folder).constData(), 0755);

    // A file too large to be read is not replaced by the one entry written.
    const QString large = write("large.cfg", "[g]\nk=1\n" + QByteArray(4 * 1024 * 1024, '#'));
    const QByteArray original = read(large);
    EXPECT_FALSE(ZConfig(large).writeEntry(QStringLiteral("g"), QStringLiteral("k"), 2));
    EXPECT_EQ(read(large), original);

    const QString device = mScratch.path() + QStringLiteral("/device.cfg");
    if (!vesktest::makeNullDevice(device))
        GTEST_SKIP() << "no device node can be made here";
    EXPECT_FALSE(ZConfig(device).writeEntry(QStringLiteral("g"), QStringLiteral("k"), 1));
    EXPECT_TRUE(vesktest::isCharDevice(device));
}

} // namespace
