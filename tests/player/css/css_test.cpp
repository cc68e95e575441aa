// The style sheets of a view: queueing and parsing files, imports, failures, and the
// precedence of findProperty.
#include "player/css/css.h"
#include "player/css/parsedsheets.h"

#include "core/veskuri.h"

#include "capture.h"
#include "errorlogtail.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <sys/stat.h>

using vesktest::CaptureFd;
using vesktest::ScratchDir;

namespace {

QString canonical(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

QStringList canonical(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths)
        result.append(canonical(path));
    return result;
}

QString fixture(const QString &name)
{
    return canonical(vesktest::fixture(QStringLiteral("css/") + name));
}

// Queues the sheets so that they are parsed in the order given, and parses them.
void parseInOrder(CSS &css, const QStringList &paths)
{
    for (const QString &path : paths)
        css.addFile(path, css.pendingCount());
    css.processFileList();
}

std::string str(const QString &text)
{
    return text.isNull() ? std::string("<null>") : text.toStdString();
}

struct Lookup
{
    const char *element;
    const char *id;
    const char *cssClass;
    const char *property;
    const char *expected; // null: a null string
};

struct PrecedenceCase
{
    const char *name;
    QList<QByteArray> sheets; // parsed in this order
    QList<Lookup> lookups;
};

TEST(Css, FindPropertyPrecedence)
{
    const QList<PrecedenceCase> cases = {
        {"class beats element, element and class together beat both",
         {"list { a: 1 } .big { a: 2 } list.big { a: 3 }"},
         {{"list", nullptr, "big", "a", "3"}, {"label", nullptr, "big", "a", "2"},
          {"list", nullptr, nullptr, "a", "1"}, {"label", nullptr, nullptr, "a", nullptr}}},
        {"an id of any element beats the element", {"#main { a: 1 } list { a: 2 }"},
         {{"list", "main", nullptr, "a", "1"}, {"list", "other", nullptr, "a", "2"}}},
        {"the sheet parsed last wins", {"list { a: 1 }", "list { a: 2 }"},
         {{"list", nullptr, nullptr, "a", "2"}}},
        {"the later ruleset wins, the first declaration of a ruleset wins",
         {"list { a: 1 } list { a: 2 } label { b: 1; b: 2 }"},
         {{"list", nullptr, nullptr, "a", "2"}, {"label", nullptr, nullptr, "b", "1"}}},
        {"a sheet with a syntax error contributes nothing",
         {"list { a: 1 }", "list { a: 2 } label { b: 10px }"},
         {{"list", nullptr, nullptr, "a", "1"}, {"label", nullptr, nullptr, "b", nullptr}}},
        {"key order: own id, any id, own class, any class, own element, any element",
         {"* { a: any; b: any; c: any; d: any; e: any; f: any }"
          "list { a: elem; b: elem; c: elem; d: elem; e: elem }"
          "*.c { a: anyclass; b: anyclass; c: anyclass; d: anyclass }"
          "list.c { a: class; b: class; c: class }"
          "*#x { a: anyid; b: anyid }"
          "list#x { a: id }"},
         {{"list", "x", "c", "a", "id"}, {"list", "x", "c", "b", "anyid"},
          {"list", "x", "c", "c", "class"}, {"list", "x", "c", "d", "anyclass"},
          {"list", "x", "c", "e", "elem"}, {"list", "x", "c", "f", "any"}}},
        {"the key order comes before the sheet order",
         {"#x { a: id }", "list { a: late }"}, {{"list", "x", nullptr, "a", "id"}}},
        {"no element name stands for any element", {"* { a: 1 } list { a: 2 } *.c { b: 3 }"},
         {{nullptr, nullptr, nullptr, "a", "1"}, {"", nullptr, nullptr, "a", "1"},
          {nullptr, nullptr, "c", "b", "3"}, {"list", nullptr, nullptr, "a", "2"}}},
        {"an empty id or class is an absent one", {"list { a: 1 }"},
         {{"list", "", "", "a", "1"}}},
        {"a name set by one sheet only is found under every key it was written for",
         {"list, label.c { z: 1 }", "list { a: 2 }"},
         {{"label", nullptr, "c", "z", "1"}, {"list", nullptr, nullptr, "z", "1"},
          {"label", nullptr, nullptr, "z", nullptr}, {"list", nullptr, nullptr, "y", nullptr}}},
        {"a null property name finds nothing", {"* { a: 1 }"},
         {{"list", nullptr, nullptr, nullptr, nullptr}}},
        {"values are single tokens as written", {"list { a: #fff; b: 'x y'; c: -2; d: '' }"},
         {{"list", nullptr, nullptr, "a", "#fff"}, {"list", nullptr, nullptr, "b", "x y"},
          {"list", nullptr, nullptr, "c", "-2"}, {"list", nullptr, nullptr, "d", ""}}},
    };
    for (const PrecedenceCase &c : cases) {
        ScratchDir dir;
        QStringList paths;
        for (int i = 0; i < c.sheets.size(); ++i)
            paths.append(dir.write(QStringLiteral("sheet%1.css").arg(i), c.sheets[i]));
        CSS css;
        CaptureFd err(2); // the syntax-error case prints its message
        parseInOrder(css, paths);
        for (const Lookup &l : c.lookups) {
            const QString value = css.findProperty(l.element, l.id, l.cssClass, l.property);
            if (l.expected)
                EXPECT_EQ(str(value), l.expected) << c.name << ": " << (l.property ? l.property : "");
            else
                EXPECT_TRUE(value.isNull()) << c.name << ": got " << str(value);
        }
    }
}

TEST(Css, ImportedSheetsAreParsedRightAfterTheirImporter)
{
    // The view queues its default sheet, then its sheets A and B, each at the front;
    // B imports C. Parse order B, C, A, default; the last parsed is searched first.
    CSS css;
    css.addFile(fixture("order/default.css"), 0);
    css.addFile(fixture("order/a.css"), 0);
    css.addFile(fixture("order/b.css"), 0);
    EXPECT_EQ(css.pendingCount(), 3);
    css.processFileList();
    EXPECT_EQ(css.pendingCount(), 0);
    EXPECT_EQ(canonical(css.searchOrder()),
              QStringList({fixture("order/default.css"), fixture("order/a.css"),
                           fixture("order/c.css"), fixture("order/b.css")}));
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "who")), "default");
    for (const char *sheet : {"default", "a", "b", "c"})
        EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, sheet)), "yes") << sheet;
}

TEST(Css, PositionsPastEitherEndQueueAtThatEnd)
{
    CSS css;
    css.addFile(fixture("order/a.css"), 5);
    css.addFile(fixture("order/default.css"), -3);
    css.addFile(fixture("order/c.css"), 99);
    css.processFileList(); // parse order: default, a, c
    EXPECT_EQ(canonical(css.searchOrder()),
              QStringList({fixture("order/c.css"), fixture("order/a.css"),
                           fixture("order/default.css")}));
}

TEST(Css, RelativeImportsResolveNextToTheImportingSheet)
{
    CSS css;
    css.addFile(fixture("nested/main.css"), 0);
    css.processFileList();
    EXPECT_EQ(canonical(css.searchOrder()),
              QStringList({fixture("nested/sub/grand.css"), fixture("nested/sub/child.css"),
                           fixture("nested/main.css")}));
    for (const char *property : {"main", "child", "grand"})
        EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, property)), "yes") << property;
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "who")), "grand");
}

TEST(Css, ImportCyclesAndSelfImportsEndWithEachSheetParsedOnce)
{
    ErrorLogTail log;
    CSS css;
    css.addFile(fixture("cycle/a.css"), 0);
    css.addFile(fixture("cycle/self.css"), 0);
    css.processFileList();
    EXPECT_EQ(css.pendingCount(), 0);
    QStringList parsed = canonical(css.searchOrder());
    parsed.sort();
    EXPECT_EQ(parsed, QStringList({fixture("cycle/a.css"), fixture("cycle/b.css"),
                                   fixture("cycle/self.css")}));
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "from-a");
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "b")), "from-b");
    EXPECT_EQ(str(css.findProperty("label", nullptr, nullptr, "self")), "yes");

    const QByteArray entries = log.text();
    const QByteArray selfPath = fixture("cycle/self.css").toLocal8Bit();
    EXPECT_TRUE(entries.contains("Style sheet " + selfPath + " imported by"))
        << entries.toStdString();
    EXPECT_TRUE(entries.contains("Style sheet " + fixture("cycle/a.css").toLocal8Bit() +
                                 " imported by"))
        << entries.toStdString();
    EXPECT_TRUE(entries.contains("skipped: already loaded"));
}

TEST(Css, ImportDepthIsCapped)
{
    // A chain of distinct sheets, each importing the next: the chain is cut below the
    // deepest allowed level, and the cut is logged.
    ScratchDir dir;
    const int chainLength = CSS::kMaxImportDepth + 5;
    for (int i = 0; i < chainLength; ++i)
        dir.write(QStringLiteral("s%1.css").arg(i),
                  QStringLiteral("@import 's%1.css';\nlist { s%2: yes }\n").arg(i + 1).arg(i).toLatin1());
    ErrorLogTail log;
    CSS css;
    css.addFile(dir.path() + "/s0.css", 0);
    css.processFileList();
    EXPECT_EQ(css.searchOrder().size(), CSS::kMaxImportDepth + 1);
    const QByteArray deepest = QByteArray("s") + QByteArray::number(CSS::kMaxImportDepth);
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, deepest.constData())), "yes");
    const QByteArray beyond = QByteArray("s") + QByteArray::number(CSS::kMaxImportDepth + 1);
    EXPECT_TRUE(css.findProperty("list", nullptr, nullptr, beyond.constData()).isNull());
    EXPECT_TRUE(log.text().contains("Imports of style sheet " + canonical(dir.path()).toLocal8Bit() +
                                    "/" + deepest + ".css skipped: nested deeper than"))
        << log.text().toStdString();
}

TEST(Css, ImportsThatNameNoFileAreLoggedAndSkipped)
{
    ScratchDir dir;
    const QString sheet = dir.write("main.css", "@import 'nav:back';\n@import 'missing.css';\n"
                                                "@import '';\nlist { a: 1 }\n");
    ErrorLogTail log;
    CSS css;
    css.addFile(sheet, 0);
    css.processFileList();
    EXPECT_EQ(css.searchOrder(), QStringList({sheet}));
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "1");
    const QByteArray entries = log.text();
    for (const char *import : {"nav:back", "missing.css", ""})
        EXPECT_TRUE(entries.contains(QByteArray("fopen \"") + import + "\" (imported by " +
                                     sheet.toLocal8Bit() + "): the URI names no existing file\n"))
            << import << " in " << entries.toStdString();
}

TEST(Css, AbsoluteFileImports)
{
    ScratchDir dir;
    const QString other = dir.write("elsewhere/other.css", "list { other: yes }");
    const QString sheet = dir.write(
        "main.css", ("@import 'file:" + other + "';\n@import '" + other + "';\nlist { a: 1 }").toLatin1());
    CSS css;
    css.addFile(sheet, 0);
    css.processFileList();
    EXPECT_EQ(css.searchOrder().size(), 2) << "the second import names the same file";
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "other")), "yes");
}

TEST(Css, SyntaxErrorDropsTheWholeFileAndIsLogged)
{
    ScratchDir dir;
    const QString good = dir.write("good.css", "list {\n  a: 1;\n}\n\n/* five lines */\n");
    const QString bad = dir.write("bad.css", "@import 'good2.css';\nlist { b: 1 }\nlabel { a: 10px }\n");
    dir.write("good2.css", "list { c: 1 }");
    ErrorLogTail log;
    CaptureFd err(2);
    CSS css;
    parseInOrder(css, {good, bad});
    // The line restarts at 1 for the second file.
    EXPECT_EQ(err.text(), QByteArray("Line 3: near \"px\": Syntax Error\n"));
    EXPECT_TRUE(log.text().contains(": Syntax error in CSS file " + bad.toLocal8Bit() + "\n"))
        << log.text().toStdString();
    EXPECT_EQ(css.searchOrder(), QStringList({good}));
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "1");
    EXPECT_TRUE(css.findProperty("list", nullptr, nullptr, "b").isNull());
    EXPECT_TRUE(css.findProperty("list", nullptr, nullptr, "c").isNull())
        << "a failed sheet's imports are not loaded either";
}

TEST(Css, LineNumbersRestartForEverySheet)
{
    ScratchDir dir;
    const QString first = dir.write("first.css", "a {\n b: 1\n}\n/*\n\n*/ c { d: 2 ");
    const QString second = dir.write("second.css", "\nx { y: 1 2 }");
    CaptureFd err(2);
    CSS css;
    parseInOrder(css, {first, second});
    EXPECT_EQ(err.text(), QByteArray("Line 6: near \"2\": Syntax Error\n"
                                     "Line 2: near \"2\": Syntax Error\n"));
    EXPECT_EQ(css.searchOrder(), QStringList({first})) << "an unfinished last rule keeps its sheet";
}

TEST(Css, LongCommentsAndStringsAreReadWhole)
{
    ScratchDir dir;
    const QByteArray longText(64 * 1024, 'z');
    const QString sheet = dir.write("long.css", "/* " + longText + " */\nlist { a: \"" + longText + "\" }\n");
    CSS css;
    parseInOrder(css, {sheet});
    EXPECT_EQ(css.findProperty("list", nullptr, nullptr, "a").toLatin1(), longText);
}

TEST(Css, FilesThatCannotBeReadAreLoggedAndSkipped)
{
    ScratchDir dir;
    const QString missing = dir.path() + "/missing.css";
    const QString directory = dir.path() + "/folder.css";
    QDir().mkpath(directory);
    const QString fifo = dir.path() + "/pipe.css";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.path() + "/huge.css";
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(CSS::kMaxSheetBytes + 1)); // sparse: costs no disk
    }
    const QString good = dir.write("good.css", "list { a: 1 }");
    // A regular file that opens but cannot be read: its first page is never mapped.
    const QString unreadable = QStringLiteral("/proc/self/mem");

    ErrorLogTail log;
    CSS css;
    // A named pipe without a writer would block a plain open for ever.
    parseInOrder(css, {missing, directory, fifo, huge, unreadable, good});
    EXPECT_EQ(css.searchOrder(), QStringList({good}));
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "1");

    const QByteArray entries = log.text();
    EXPECT_TRUE(entries.contains(": fopen " + missing.toLocal8Bit() + ": ")) << entries.toStdString();
    EXPECT_TRUE(entries.contains("No such file or directory")) << entries.toStdString();
    EXPECT_TRUE(entries.contains("fopen " + directory.toLocal8Bit() + ": not a regular file"));
    EXPECT_TRUE(entries.contains("fopen " + fifo.toLocal8Bit() + ": not a regular file"));
    EXPECT_TRUE(entries.contains("fopen " + huge.toLocal8Bit() + ": larger than 1048576 bytes"));
    EXPECT_TRUE(entries.contains("fopen " + unreadable.toLocal8Bit() + ": ")) << entries.toStdString();
}

// Every view parses its default sheet and a view shown again its own: a sheet whose
// text did not change is parsed once and shared, its imports still queued.
TEST(Css, ASheetWhoseTextDidNotChangeIsNotParsedAgainAndKeepsItsImports)
{
    ScratchDir dir;
    ParsedSheets::clear();
    const QByteArray text = "@import \"imported.css\";\nlist { a: 1 }";
    const QString sheet = dir.write("sheet.css", text);
    dir.write("imported.css", "list { b: 2 }");
    const QString other = dir.write("other.css", "list { a: other }");
    {
        CSS first;
        parseInOrder(first, {sheet, other});
        EXPECT_EQ(str(first.findProperty("list", nullptr, nullptr, "a")), "other");
    }
    QList<QByteArray> imports;
    const std::shared_ptr<const SelectorSet> otherSheet = ParsedSheets::find(other, "list { a: other }", &imports);
    ASSERT_NE(otherSheet, nullptr);
    ASSERT_NE(ParsedSheets::find(sheet, text, &imports), nullptr);
    EXPECT_EQ(imports, QList<QByteArray>({"imported.css"}));
    // What was kept of sheet.css swapped for other.css's parse: a reader that parsed
    // the file again would not see it.
    ParsedSheets::keep(sheet, text, otherSheet, imports);
    CSS again;
    parseInOrder(again, {sheet});
    EXPECT_EQ(str(again.findProperty("list", nullptr, nullptr, "a")), "other");
    EXPECT_EQ(str(again.findProperty("list", nullptr, nullptr, "b")), "2");

    dir.write("sheet.css", "list { a: 3 }");
    CSS changed;
    parseInOrder(changed, {sheet});
    EXPECT_EQ(str(changed.findProperty("list", nullptr, nullptr, "a")), "3");
    EXPECT_TRUE(changed.findProperty("list", nullptr, nullptr, "b").isNull());

    for (int i = 0; i < ParsedSheets::kMaxSheets + 4; ++i) {
        CSS many;
        parseInOrder(many, {dir.write(QStringLiteral("s%1.css").arg(i), "list { c: 1 }")});
    }
    EXPECT_EQ(ParsedSheets::count(), ParsedSheets::kMaxSheets);
    ParsedSheets::clear();
}

TEST(Css, AddUriQueuesTheFileItNames)
{
    ScratchDir dir;
    const QString sheet = dir.write("sheet.css", "list { a: 1 }");
    ErrorLogTail log;
    CSS css;
    EXPECT_TRUE(css.addUri(VeskUri("file:" + sheet), 0));
    EXPECT_FALSE(css.addUri(VeskUri("nav:back"), 0));
    EXPECT_FALSE(css.addUri(VeskUri("file:" + dir.path() + "/absent.css"), 0));
    EXPECT_EQ(css.pendingCount(), 1);
    css.processFileList();
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "1");
    EXPECT_TRUE(log.text().contains("fopen \"nav:back\": the URI names no existing file\n"));
}

TEST(Css, SheetsQueuedAtTheFrontAsAViewQueuesThem)
{
    // A view queues the skin's default sheet, then each of its own, every one at
    // the front: the default sheet is parsed last and so wins.
    ScratchDir dir;
    const QString skinSheet = dir.write("skin/default.css", "list { a: skin }");
    dir.write("doc/view.css", "list { a: view; b: view }");
    dir.write("doc/sub/more.css", "list { b: more; c: more }");
    const VeskUri base("file:" + dir.path() + "/doc");
    CSS css;
    css.addFile(skinSheet, 0);
    for (const char *sheet : {"view.css", "sub/more.css"})
        EXPECT_TRUE(css.addUri(VeskUri(base, sheet), 0)) << sheet;
    css.processFileList();
    EXPECT_EQ(css.pendingCount(), 0);
    EXPECT_EQ(css.searchOrder().size(), 3);
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "skin");
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "b")), "view");
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "c")), "more");
}

TEST(Css, FilesQueuedAfterAParseWaitForTheNextOne)
{
    ScratchDir dir;
    const QString first = dir.write("first.css", "list { a: 1 }");
    const QString second = dir.write("second.css", "list { a: 2 }");
    CSS css;
    parseInOrder(css, {first});
    css.addFile(second, 0);
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "1");
    css.processFileList();
    EXPECT_EQ(str(css.findProperty("list", nullptr, nullptr, "a")), "2");
}

} // namespace
