// The reference suite: every SVG file rendered at the size of its PNG over
// the tools' opaque background (white) and compared with its PNG composited
// over the same colour; a file passes when at most 1% of its pixels differ by
// more than 32 in some channel.
// refsuite-expected.txt lists the files the engine must pass, each with the
// share of its pixels that differed when it was last measured: a ratchet, so
// a file fails when it gets worse than its own figure by more than
// RatchetMargin, long before it crosses 1%. refsuite-not-expected.txt lists
// the others with the reason for each; one of them that passes fails the test
// until it moves to the expected list (with its figure).
// Set VESK_REFSUITE_REPORT to a file name to get one line per file with its
// result, share and a checksum of the rendered pixels, so that the reports of
// two builds tell whether any render changed by a single bit; set
// VESK_REFSUITE_WRITE_EXPECTED to a file name to get the expected list with
// the figures measured now, and every file that passes, in it.
#include "svgraster.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <map>
#include <set>
#include <stdio.h>
#include <stdlib.h>
#include <string>

namespace {

const char *const SuiteDir = VESK_REFSUITE_DIR;
const char *const ListDir = VESK_REFSUITE_LISTS;
// How much worse than its own figure a file may get (a share of its pixels):
// a few pixels of a suite image, so that no change of the rounding of one
// edge fails the test, but a real loss does.
const double RatchetMargin = 0.0005;

// The file names of a list (relative to svg/, without .svg), each line
// "name", "name  # reason" (names may hold '#', so the reason starts at
// " #") or "name  figure" (the first word is the name); blank lines and lines
// starting with # are skipped.
std::map<std::string, std::string> readList(const char *name)
{
    std::map<std::string, std::string> entries;
    QFile file(QString(ListDir) + "/" + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        int hash = trimmed.indexOf(" #");
        int space = trimmed.indexOf(' ');
        int end = hash >= 0 ? hash : space >= 0 ? space : trimmed.size();
        QString key = trimmed.left(end).trimmed();
        QString rest = trimmed.mid(hash >= 0 ? hash + 2 : end).trimmed();
        entries[key.toStdString()] = rest.toStdString();
    }
    return entries;
}

std::set<std::string> suiteFiles()
{
    std::set<std::string> names;
    const QString root = QString(SuiteDir) + "/svg";
    QDirIterator it(root, QStringList() << "*.svg", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QString relative = QDir(root).relativeFilePath(path);
        relative.chop(4);
        names.insert(relative.toStdString());
    }
    return names;
}

struct Result {
    bool rendered = false;
    double differing = 1.0; // share of pixels that differ by more than 32
    uint64_t checksum = 0;  // FNV-1a of the rendered pixels, as rendered
    std::string error;
};

uint64_t checksumOf(const QImage &image)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (int y = 0; y < image.height(); y++) {
        const uchar *row = image.constScanLine(y);
        for (int i = 0; i < image.bytesPerLine(); i++)
            h = (h ^ row[i]) * 0x100000001b3ull;
    }
    return h;
}

Result check(const std::string &name)
{
    Result result;
    const QString base = QString(SuiteDir) + "/svg/" + QString::fromStdString(name);
    QImage reference(base + ".png");
    if (reference.isNull()) {
        result.error = "no reference image";
        return result;
    }
    reference = overBackground(reference, DefaultBackground);
    QImage ours;
    /* The suite's documents name pictures in its resources folder. */
    RenderInput input;
    input.readRoots.push_back(SuiteDir);
    if (renderSvgFile((base + ".svg").toLocal8Bit().constData(), reference.width(), reference.height(), &ours,
                      &result.error, &input) != 0)
        return result;
    result.rendered = true;
    result.checksum = checksumOf(ours);
    ours = ours.convertToFormat(QImage::Format_ARGB32);
    long bad = 0;
    for (int y = 0; y < reference.height(); y++) {
        const QRgb *r = (const QRgb *)reference.constScanLine(y);
        const QRgb *o = (const QRgb *)ours.constScanLine(y);
        for (int x = 0; x < reference.width(); x++) {
            const QRgb a = r[x], b = o[x];
            int d = abs(qRed(a) - qRed(b));
            d = std::max(d, abs(qGreen(a) - qGreen(b)));
            d = std::max(d, abs(qBlue(a) - qBlue(b)));
            if (d > 32)
                bad++;
        }
    }
    result.differing = (double)bad / ((double)reference.width() * reference.height());
    return result;
}

bool passes(const Result &r)
{
    return r.rendered && r.differing <= 0.01;
}

// The figure of an expected file: its share of differing pixels, or a
// negative number when the line gives none.
double figureOf(const std::string &text)
{
    char *end = nullptr;
    const double figure = strtod(text.c_str(), &end);
    return end == text.c_str() || *end || figure < 0 || figure > 0.01 ? -1 : figure;
}

// The error of a render on one line of a report.
std::string oneLine(std::string text)
{
    for (char &c : text)
        if (c == '\n')
            c = ' ';
    return text;
}

// Sets a variable of the environment for the life of the object, then puts
// back what was there.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value) : mName(name)
    {
        const char *old = getenv(name);
        mHad = old != nullptr;
        if (old)
            mOld = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (mHad)
            setenv(mName, mOld.c_str(), 1);
        else
            unsetenv(mName);
    }

private:
    const char *mName;
    bool mHad = false;
    std::string mOld;
};

TEST(ReferenceSuite, EveryFileIsListedOnce)
{
    const auto expected = readList("refsuite-expected.txt");
    const auto notExpected = readList("refsuite-not-expected.txt");
    ASSERT_FALSE(expected.empty());
    for (const auto &name : suiteFiles()) {
        const bool inExpected = expected.count(name) > 0, inOther = notExpected.count(name) > 0;
        EXPECT_TRUE(inExpected != inOther) << name << (inExpected ? " is in both lists" : " is in neither list");
    }
    for (const auto &entry : notExpected)
        EXPECT_FALSE(entry.second.empty()) << entry.first << " is not expected to pass but gives no reason";
    for (const auto &entry : expected)
        EXPECT_GE(figureOf(entry.second), 0) << entry.first << " gives no figure (a share of 0 to 0.01)";
}

TEST(ReferenceSuite, ExpectedFilesPassAndGetNoWorse)
{
    const auto expected = readList("refsuite-expected.txt");
    const std::set<std::string> files = suiteFiles();
    ASSERT_FALSE(files.empty()) << "no reference suite under " << SuiteDir;
    /* Text is drawn in Debian's DejaVu fonts unless a document names an
     * installed family, as svgrender draws it. */
    ScopedEnv fonts("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu");
    FILE *report = getenv("VESK_REFSUITE_REPORT") ? fopen(getenv("VESK_REFSUITE_REPORT"), "w") : nullptr;
    FILE *figures =
        getenv("VESK_REFSUITE_WRITE_EXPECTED") ? fopen(getenv("VESK_REFSUITE_WRITE_EXPECTED"), "w") : nullptr;
    if (figures)
        fprintf(figures, "# Reference-suite files the engine must pass (relative to the suite's svg/\n"
                         "# folder, without .svg), each with the share of its pixels that differed when\n"
                         "# last measured: a file fails when it gets worse than that by more than a few\n"
                         "# pixels. A file that starts to pass moves here from refsuite-not-expected.txt.\n");
    int passed = 0;
    for (const auto &name : files) {
        Result r = check(name);
        const bool ok = passes(r);
        passed += ok;
        if (report)
            fprintf(report, "%s %s %.4f %016llx %s\n", ok ? "PASS" : "FAIL", name.c_str(), r.differing,
                    (unsigned long long)r.checksum, oneLine(r.error).c_str());
        if (figures && ok)
            fprintf(figures, "%s  %.4f\n", name.c_str(), r.differing);
        const auto listed = expected.find(name);
        if (listed == expected.end()) {
            EXPECT_FALSE(ok) << name << " passes now (" << r.differing * 100
                             << "% of the pixels differ): move it to refsuite-expected.txt";
            continue;
        }
        EXPECT_TRUE(ok) << name << ": " << (r.rendered ? "" : r.error) << " " << r.differing * 100
                        << "% of the pixels differ";
        const double figure = figureOf(listed->second);
        if (ok && figure >= 0) {
            EXPECT_LE(r.differing, figure + RatchetMargin)
                << name << " got worse: " << r.differing << " of the pixels differ, its figure is " << figure;
            if (r.differing < figure - RatchetMargin)
                printf("%s got better: %.4f of the pixels differ, its figure is %.4f\n", name.c_str(), r.differing,
                       figure);
        }
    }
    if (report)
        fclose(report);
    if (figures)
        fclose(figures);
    printf("reference suite: %d of %zu files pass (%zu expected to)\n", passed, files.size(), expected.size());
}

} // namespace
