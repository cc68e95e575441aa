// Settings files: the line format, lookups, loading from files, and the global settings.
#include "core/settingsfile.h"

#include "capture.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <type_traits>

using vesktest::CaptureFd;
using vesktest::ScratchDir;

namespace {

// The whole content as one line of text: "[section]key=value;key=value;" per section,
// in map order, so that a table can state the expected result at a glance.
std::string dump(const SettingsFile &settings)
{
    QString text;
    const SettingsFile::SectionMap sections = settings.getSectionMap();
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        text += QLatin1Char('[') + section.key() + QLatin1Char(']');
        const SettingsFile::KeyMap &keys = *section.value();
        for (auto entry = keys.cbegin(); entry != keys.cend(); ++entry)
            text += entry.key() + QLatin1Char('=') + entry.value() + QLatin1Char(';');
    }
    return text.toStdString();
}

void loadText(SettingsFile &settings, const QByteArray &text, const QString &name = "inline.ini")
{
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    settings.load(buffer, name);
}

struct LineCase
{
    const char *name;
    QByteArray text;
    std::string expected;
};

class SettingsLines : public ::testing::TestWithParam<LineCase>
{
};

} // namespace

TEST_P(SettingsLines, LoadsAsExpectedWithoutMessages)
{
    CaptureFd err(2);
    SettingsFile settings;
    loadText(settings, GetParam().text);
    EXPECT_EQ(dump(settings), GetParam().expected);
    EXPECT_EQ(err.text(), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Format, SettingsLines,
    ::testing::Values(
        LineCase{"EmptyFileHasTheEmptySection", "", "[]"},
        LineCase{"EntriesBeforeAnyHeaderGoToTheEmptySection", "a=1\n[s]\nb=2\n", "[]a=1;[s]b=2;"},
        LineCase{"TextAfterTheClosingBracketJoinsTheName", "[a]b\nk=v\n", "[][ab]k=v;"},
        LineCase{"BlanksInsideBracketsStay", "[ a ]\nk=v\n", "[][ a ]k=v;"},
        LineCase{"IndentedHeaderWithTrailingBlanks", "   [b]   \nk=v\n", "[][b]k=v;"},
        LineCase{"LastClosingBracketEndsTheName", "[a]x]\nk=v\n", "[][a]x]k=v;"},
        LineCase{"EmptyBracketsSwitchBackToTheEmptySection", "[s]\na=1\n[]\nb=2\n",
                 "[]b=2;[s]a=1;"},
        LineCase{"KeyAndValueAreTrimmed", "  key  =  some value  \n", "[]key=some value;"},
        LineCase{"FirstEqualsSplits", "k=a=b\n", "[]k=a=b;"},
        LineCase{"EmptyValueIsStored", "k=\n", "[]k=;"},
        LineCase{"LinesWithoutEntryStoreNothing", "=x\nnovalue\n\n   \n", "[]"},
        LineCase{"CommentsEvenWithEquals", "; a=1\n# b=2\n   ;c=3\n\t#d=4\n", "[]"},
        LineCase{"SemicolonInsideAValueIsNoComment", "k=a;b\n", "[]k=a;b;"},
        LineCase{"LaterKeyWins", "k=1\nk=2\n", "[]k=2;"},
        LineCase{"RepeatedHeaderContinuesTheSection", "[s]\na=1\n[t]\nb=2\n[s]\nc=3\n",
                 "[][s]a=1;c=3;[t]b=2;"},
        LineCase{"NamesAreCaseSensitive", "[S]\nK=1\n[s]\nk=2\n", "[][S]K=1;[s]k=2;"},
        LineCase{"DevEntriesAreDroppedButTheSectionExists", "[dev]\nsecret=1\n[after]\nx=1\n",
                 "[][after]x=1;[dev]"},
        LineCase{"WindowsLineEnds", "[s]\r\nk=v\r\n", "[][s]k=v;"},
        LineCase{"LastLineWithoutLineEnd", "[s]\nk=v", "[][s]k=v;"},
        LineCase{"TextIsUtf8", "[s\xc3\xa9]\nk\xc3\xa9=\xe2\x82\xac \xf0\x9f\x93\x9e\n",
                 "[][s\xc3\xa9]k\xc3\xa9=\xe2\x82\xac \xf0\x9f\x93\x9e;"},
        // A line that is no UTF-8 keeps every byte, as Latin-1; its neighbours are UTF-8.
        LineCase{"LinesThatAreNoUtf8AreLatin1", "a=caf\xe9\nb=caf\xc3\xa9\nc=\xc3\n",
                 "[]a=caf\xc3\xa9;b=caf\xc3\xa9;c=\xc3\x83;"}),
    [](const ::testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

TEST(SettingsFile, MalformedHeaderIsReportedAndTheSectionStays)
{
    CaptureFd err(2);
    SettingsFile settings;
    loadText(settings, "[s]\na=1\n[broken\nb=2\n[also broken\n", "odd.ini");
    EXPECT_EQ(err.text(), QByteArray("Line 3 malformatted in settings file odd.ini. Skipping.\n"
                                     "Line 5 malformatted in settings file odd.ini. Skipping.\n"));
    EXPECT_EQ(dump(settings), "[][s]a=1;b=2;");
}

TEST(SettingsFile, NulBytesStayInTheValue)
{
    SettingsFile settings;
    loadText(settings, QByteArray("k=a\0b\n", 6));
    EXPECT_EQ(settings.getString("k", ""), QString::fromLatin1("a\0b", 3));
}

TEST(SettingsFile, ConfigFileWithABadLineSeven)
{
    ScratchDir dir;
    dir.write("config.ini", vesktest::readFile(vesktest::fixture("settings/config.ini")));
    CaptureFd err(2);
    SettingsFile settings("config.ini");
    EXPECT_EQ(err.text(),
              QByteArray("Line 7 malformatted in settings file config.ini. Skipping.\n"));

    // The entry after the bad header stays in the section before it.
    EXPECT_EQ(settings.getString("debug_log", "debugging"), "stdout");
    EXPECT_EQ(settings.getInt("log_level", "debugging"), 1);
    EXPECT_EQ(settings.getString("vesk", "docroot"), "/opt/vesk/content");
    EXPECT_EQ(settings.getString("preload", "player"), "i18n;settings;mainmenu");
    EXPECT_EQ(settings.getString("skin", "skinning"), "default");
    EXPECT_EQ(settings.getString("secret_switch", "dev"), "");
    const SettingsFile::SectionMap sections = settings.getSectionMap();
    ASSERT_TRUE(sections.contains("dev"));
    EXPECT_TRUE(sections.value("dev")->isEmpty());
    EXPECT_FALSE(sections.contains("font"));
}

TEST(SettingsFile, UnreadableFileChangesNothing)
{
    ScratchDir dir;
    SettingsFile settings;
    loadText(settings, "[s]\nk=v\n");
    EXPECT_FALSE(settings.loadFile("missing.ini"));
    EXPECT_EQ(dump(settings), "[][s]k=v;");

    SettingsFile fromName("missing.ini");
    EXPECT_TRUE(fromName.getSectionMap().isEmpty());
}

TEST(SettingsFile, SecondLoadMergesAndReplaces)
{
    ScratchDir dir;
    dir.write("one.ini", "[s]\na=1\nb=1\n");
    dir.write("two.ini", "[s]\nb=2\n[t]\nc=3\n");
    SettingsFile settings;
    ASSERT_TRUE(settings.loadFile("one.ini"));
    ASSERT_TRUE(settings.loadFile("two.ini"));
    EXPECT_EQ(dump(settings), "[][s]a=1;b=2;[t]c=3;");
}

TEST(SettingsFile, GetIntReadsSignedDecimalsOnly)
{
    SettingsFile settings;
    loadText(settings, "neg=-5\npos=+7\nzero=0\nletters=12abc\nhex=0x10\nhuge=99999999999\n"
                       "blank=\n");
    const std::pair<const char *, int> cases[] = {
        {"neg", -5}, {"pos", 7},  {"zero", 0},  {"letters", 0},
        {"hex", 0},  {"huge", 0}, {"blank", 0}, {"missing", 0},
    };
    for (const auto &[key, expected] : cases)
        EXPECT_EQ(settings.getInt(key, ""), expected) << key;
    EXPECT_EQ(settings.getInt("neg", "nosuchsection"), 0);
}

TEST(SettingsFile, LookupsNeverCreateSections)
{
    SettingsFile settings;
    EXPECT_EQ(settings.getString("k", "nosuch"), "");
    EXPECT_EQ(settings.getInt("k", "nosuch"), 0);
    EXPECT_EQ(settings.getSection("nosuch", false), nullptr);
    EXPECT_TRUE(settings.getSectionMap().isEmpty());

    SettingsFile::KeyMap *made = settings.getSection("new", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(settings.getSection("new", false), made);
    EXPECT_EQ(settings.getSection("new", true), made);
}

TEST(SettingsFile, SectionMapSharesTheOwnedKeyMaps)
{
    SettingsFile settings;
    loadText(settings, "[s]\nk=v\n");
    const SettingsFile::SectionMap sections = settings.getSectionMap();
    EXPECT_EQ(sections.value("s"), settings.getSection("s", false));
    // A change through the handed-out map is what the owner answers.
    sections.value("s")->insert("k", "changed");
    EXPECT_EQ(settings.getString("k", "s"), "changed");
}

// A copy would share the owned key maps and delete them twice.
static_assert(!std::is_copy_constructible_v<SettingsFile>);
static_assert(!std::is_copy_assignable_v<SettingsFile>);

// How the global settings read "config.ini" of the working directory once, at first use,
// needs a fresh process: see LogMgrProcess in logging_test.cpp.
