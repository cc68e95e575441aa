// The reference suite: every SVG file rendered at the size of its PNG and
// compared after compositing both over white; a file passes when at most 1% of
// its pixels differ by more than 32 in some channel. refsuite-expected.txt
// lists the files the engine must pass, refsuite-not-expected.txt the others
// with the reason for each. Set VESK_REFSUITE_REPORT to a file name to get one
// line per file with its result and a checksum of the rendered pixels, so that
// the reports of two builds tell whether any render changed by a single bit.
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

// The file names of a list (relative to svg/, without .svg), each line
// "name" or "name  # reason" (names may hold '#', so the reason starts at
// " #"); blank lines and lines starting with # are skipped.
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
        QString key = (hash < 0 ? trimmed : trimmed.left(hash)).trimmed();
        QString reason = hash < 0 ? QString() : trimmed.mid(hash + 2).trimmed();
        entries[key.toStdString()] = reason.toStdString();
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

QRgb overWhite(QRgb p)
{
    const int a = qAlpha(p);
    auto channel = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)));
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
    reference = reference.convertToFormat(QImage::Format_ARGB32);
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
            QRgb a = overWhite(r[x]), b = overWhite(o[x]);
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
}

TEST(ReferenceSuite, ExpectedFilesPass)
{
    const auto expected = readList("refsuite-expected.txt");
    const std::set<std::string> files = suiteFiles();
    ASSERT_FALSE(files.empty()) << "no reference suite under " << SuiteDir;
    /* Text is drawn in Debian's DejaVu fonts unless a document names an
     * installed family, as svgrender draws it. */
    setenv("PYM_RES_FONT_PATH", "/usr/share/fonts/truetype/dejavu", 1);
    FILE *report = getenv("VESK_REFSUITE_REPORT") ? fopen(getenv("VESK_REFSUITE_REPORT"), "w") : nullptr;
    int passed = 0;
    for (const auto &name : files) {
        Result r = check(name);
        const bool ok = passes(r);
        passed += ok;
        if (report)
            fprintf(report, "%s %s %.4f %016llx %s\n", ok ? "PASS" : "FAIL", name.c_str(), r.differing,
                    (unsigned long long)r.checksum, r.error.c_str());
        if (expected.count(name)) {
            EXPECT_TRUE(ok) << name << ": " << (r.rendered ? "" : r.error) << " " << r.differing * 100
                            << "% of the pixels differ";
        }
    }
    if (report)
        fclose(report);
    printf("reference suite: %d of %zu files pass (%zu expected to)\n", passed, files.size(), expected.size());
}

} // namespace
