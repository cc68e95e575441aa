// Binary string maps: the group search, the file's lookups and their failures (over
// fixtures written by tests/fixtures/binmaps/make_binmaps.py), and the lookup nodes
// that scripts read.
#include "datasources/i18n/i18nlookupnode.h"
#include "datasources/i18n/i18nmappingnode.h"

#include "capture.h"
#include "stored_file_faults.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Sets SARN_RESOURCE_PATH for a scope, and puts the old value back.
class ResourcePath
{
public:
    explicit ResourcePath(const QByteArray &value) : mOld(qgetenv("SARN_RESOURCE_PATH")), mWasSet(qEnvironmentVariableIsSet("SARN_RESOURCE_PATH"))
    {
        qputenv("SARN_RESOURCE_PATH", value);
    }
    ~ResourcePath()
    {
        if (mWasSet)
            qputenv("SARN_RESOURCE_PATH", mOld);
        else
            qunsetenv("SARN_RESOURCE_PATH");
    }

private:
    QByteArray mOld;
    bool mWasSet;
};

// A mapping node over one of the fixture maps.
std::unique_ptr<I18NMappingNode> fixtureMap(const char *name)
{
    ResourcePath path(VESK_FIXTURE_ROOT);
    return std::make_unique<I18NMappingNode>(QStringLiteral("systemsetup"), QString::fromLatin1(name));
}

// Every non-decreasing array of up to 8 keys over a small alphabet, every key.
TEST(StringMapSearch, FindsEveryPresentKeyOfEverySortedArray)
{
    constexpr int kMaxValue = 4;
    std::vector<quint16> keys;
    int arrays = 0;
    std::function<void()> visit = [&] {
        ++arrays;
        for (quint16 key = 0; key <= kMaxValue + 1; ++key) {
            const int found = I18NMappingNode::bsearch(key, keys.data(), int(keys.size()));
            const bool present = std::find(keys.begin(), keys.end(), key) != keys.end();
            ASSERT_EQ(found >= 0, present) << "key " << key << " in an array of " << keys.size();
            if (present) {
                ASSERT_EQ(keys[size_t(found)], key);
            }
        }
        if (keys.size() == 8)
            return;
        for (quint16 next = keys.empty() ? 0 : keys.back(); next <= kMaxValue; ++next) {
            keys.push_back(next);
            visit();
            keys.pop_back();
        }
    };
    visit();
    EXPECT_GT(arrays, 1000);
    // The largest keys sort as unsigned.
    const quint16 wide[] = {1, 0x7fff, 0x8000, 0xffff};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(I18NMappingNode::bsearch(wide[i], wide, 4), i);
}

TEST(StringMapLookup, MapsKeysOrLetsThemMapToThemselves)
{
    struct Case
    {
        const char *file;
        const char *key;
        const char *text; // null: the key maps to itself
    };
    const Case cases[] = {
        {"strings.binmap", "settingA", "Setting A"},
        {"strings.binmap", "settingB", "Setting B"},   // the same record as settingA
        {"strings.binmap", "settingC", nullptr},        // its group's record lacks it
        {"strings.binmap", "setting", nullptr},
        {"strings.binmap", "R", "Red"},                 // one character: a zero high byte
        {"strings.binmap", "Re", nullptr},
        {"strings.binmap", "ab", "after ba"},           // "ba" sorts before "ab"
        {"strings.binmap", "ba", "before ab"},
        {"strings.binmap", "Ring_Volume", "Ring volume"},
        {"strings.binmap", "ring_volume", nullptr},     // keys compare exactly
        {"strings.binmap", "", nullptr},
        {"empty.binmap", "settingA", nullptr},          // N = 0
        {"biglen.binmap", "ab", nullptr},               // byteLen 1025
        {"offset-at-end.binmap", "zz", nullptr},        // fails at the 8-byte read
        {"offset-past-end.binmap", "zz", nullptr},      // fails at once
        {"huge-count.binmap", "zz", nullptr},           // a key table larger than the file
        {"pairs-past-record.binmap", "zy", nullptr},
        {"no-such.binmap", "settingA", nullptr},        // no file
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.key);
        auto map = fixtureMap(c.file);
        const QString key = QString::fromLatin1(c.key);
        const QString mapped = map->lookupMappingFile(key);
        if (c.text)
            EXPECT_EQ(mapped, QString::fromLatin1(c.text));
        else
            EXPECT_TRUE(mapped.isNull());
        const variant node = map->getNativeProperty(key);
        ASSERT_NE(node.nodeValue(), nullptr);
        EXPECT_EQ(node.nodeValue()->toString(), c.text ? QString::fromLatin1(c.text) : key);
    }
}

TEST(StringMapLookup, TheFileIsFoundUnderTheResourcePathHoweverItIsWritten)
{
    const QString expected = QStringLiteral("/res/binmaps/settings.binmap");
    for (const char *value : {"/res", "/res/", "  /res  ", " /res/\t"}) {
        ResourcePath path(value);
        EXPECT_EQ(I18NMappingNode::mapPath(QStringLiteral("settings.binmap")), expected) << value;
    }
    {
        ResourcePath path("");
        EXPECT_EQ(I18NMappingNode::mapPath(QStringLiteral("settings.binmap")), QStringLiteral("binmaps/settings.binmap"));
    }
    ResourcePath path("x");
    qunsetenv("SARN_RESOURCE_PATH");
    EXPECT_EQ(I18NMappingNode::mapPath(QStringLiteral("settings.binmap")), QStringLiteral("settings.binmap"));
}

TEST(StringMapNodes, MappingAndLookupNodesAnswerAsScriptsSeeThem)
{
    auto map = fixtureMap("strings.binmap");
    I18NMappingNode other(QStringLiteral("another catalog"), QStringLiteral("none.binmap"));
    EXPECT_EQ(map->getName(), QStringLiteral("strings"));
    EXPECT_EQ(other.getName(), QStringLiteral("strings"));
    EXPECT_EQ(map->getSupportedTypes(QStringLiteral("anything")), unsigned(VARIANT_TYPE_NODE));
    EXPECT_EQ(map->callNative(QStringLiteral("arg"), 0, nullptr).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(map->getType(), QStringLiteral("STRING"));
    EXPECT_TRUE(map->isLeaf());

    // Each read makes a new node.
    const variant first = map->getNativeProperty(QStringLiteral("Battery"));
    const variant second = map->getNativeProperty(QStringLiteral("Battery"));
    EXPECT_NE(first.nodeValue(), second.nodeValue());
    auto *lookup = static_cast<I18NLookupNode *>(first.nodeValue());
    EXPECT_EQ(lookup->getName(), QStringLiteral("I18NLookup"));
    EXPECT_EQ(lookup->mCatalog, QStringLiteral("systemsetup"));
    EXPECT_EQ(lookup->getSupportedTypes(QStringLiteral("arg")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(lookup->getSupportedTypes(QStringLiteral("text")), unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(lookup->getNativeProperty(QStringLiteral("text")).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(lookup->toString(), QStringLiteral("Battery %1"));
    variant five(5);
    EXPECT_EQ(lookup->callNative(QStringLiteral("arg"), 1, &five).nodeValue(), lookup);
    EXPECT_EQ(lookup->toString(), QStringLiteral("Battery 5"));
    EXPECT_EQ(lookup->callNative(QStringLiteral("other"), 0, nullptr).nodeValue(), lookup);
    EXPECT_EQ(lookup->toString(), QStringLiteral("Battery 5"));

    // An absent key is its own text, markers and all.
    const variant absent = map->getNativeProperty(QStringLiteral("%2 and %1 missing"));
    absent.nodeValue()->callNative(QStringLiteral("arg"), 1, &five);
    EXPECT_EQ(absent.nodeValue()->toString(), QStringLiteral("%2 and 5 missing"));

    // Given itself, a lookup node keeps its text of the moment and no reference.
    variant self(absent);
    absent.nodeValue()->callNative(QStringLiteral("arg"), 1, &self);
    EXPECT_EQ(absent.nodeValue()->toString(), QStringLiteral("%2 and %2 and 5 missing missing"));
    EXPECT_EQ(absent.nodeValue()->getRefCount(), 2);
}

// The program's writer and the independent one make the same bytes from the same
// pairs, and refuse what would break the format.
TEST(StringMapWriter, AgreesWithTheIndependentWriterAndRefusesBrokenSources)
{
    vesktest::ScratchDir dir;
    const auto run = [&](const QByteArray &source) {
        const QString in = dir.write(QStringLiteral("source.txt"), source);
        QFile::remove(dir.path() + QStringLiteral("/out.binmap"));
        QProcess tool;
        tool.start(QStringLiteral(VESK_BINMAP_BIN), {in, dir.path() + QStringLiteral("/out.binmap")});
        return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    };
    ASSERT_TRUE(run("# the fixture's pairs, in its order\n"
                    "settingA\tSetting A\nsettingB\tSetting B\nR\tRed\nBattery\tBattery %1\n"
                    "Ring_Volume\tRing volume\nba\tbefore ab\nab\tafter ba\n"));
    QFile made(dir.path() + QStringLiteral("/out.binmap"));
    QFile fixture(QStringLiteral(VESK_FIXTURE_ROOT "/binmaps/strings.binmap"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), fixture.readAll());

    QByteArray bigGroup;
    for (int i = 0; i < 129; ++i)
        bigGroup += "ab" + QByteArray::number(i) + "\tx\n";
    for (const QByteArray &broken : {QByteArray("a\tb\na\tc\n"), QByteArray("\tvalue\n"), QByteArray("novalue\n"),
                                     QByteArray("k\t\xe2\x82\xac\n"), bigGroup}) {
        EXPECT_FALSE(run(broken)) << broken.constData();
        EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/out.binmap")));
    }
}

// Run as root, the tool could put a file where a device or FIFO stood; it refuses
// both, without waiting on the FIFO, and leaves them as they were.
TEST(StringMapWriter, RefusesToReplaceADeviceOrFifo)
{
    vesktest::ScratchDir dir;
    const QString in = dir.write(QStringLiteral("source.txt"), "key\tvalue\n");
    const QString fifo = dir.path() + QStringLiteral("/fifo.binmap");
    vesktest::makeFifo(fifo);
    const QString device = dir.path() + QStringLiteral("/device.binmap");
    QStringList outputs{fifo};
    if (vesktest::makeNullDevice(device))
        outputs << device;
    for (const QString &output : outputs) {
        QProcess tool;
        tool.start(QStringLiteral(VESK_BINMAP_BIN), {in, output});
        ASSERT_TRUE(tool.waitForFinished(60000)) << output.toStdString();
        EXPECT_EQ(tool.exitCode(), 1) << output.toStdString();
        EXPECT_TRUE(tool.readAllStandardError().contains("not a regular file"));
    }
    EXPECT_TRUE(vesktest::isFifo(fifo));
    EXPECT_TRUE(outputs.size() < 2 || vesktest::isCharDevice(device));
}

// The source is Latin-1 where its bytes are not UTF-8, as the tool's header says;
// a NUL is reported as what it is.
TEST(StringMapWriter, TakesLatin1SourcesAndNamesANulInAKey)
{
    vesktest::ScratchDir dir;
    const auto run = [&](const QByteArray &source, QByteArray *err) {
        const QString in = dir.write(QStringLiteral("source.txt"), source);
        QProcess tool;
        tool.start(QStringLiteral(VESK_BINMAP_BIN), {in, dir.path() + QStringLiteral("/out.binmap")});
        const bool ran = tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit;
        *err = tool.readAllStandardError();
        return ran ? tool.exitCode() : -1;
    };
    QByteArray err;
    // "caf\xe9" in Latin-1 and "\xe9t\xe9" in UTF-8 are the same map.
    ASSERT_EQ(run("caf\xe9\t\xe9t\xe9\n", &err), 0) << err.constData();
    const QByteArray latin1 = vesktest::readFile(dir.path() + QStringLiteral("/out.binmap"));
    ASSERT_EQ(run("caf\xc3\xa9\t\xc3\xa9t\xc3\xa9\n", &err), 0) << err.constData();
    EXPECT_EQ(vesktest::readFile(dir.path() + QStringLiteral("/out.binmap")), latin1);
    EXPECT_TRUE(latin1.contains("caf\xe9\0\xe9t\xe9\0")) << latin1.toHex().constData();

    static const char nulInKey[] = "ok\tx\nk\0ey\tvalue\n";
    static const char nulInValue[] = "key\tva\0lue\n";
    EXPECT_EQ(run(QByteArray(nulInKey, sizeof nulInKey - 1), &err), 1);
    EXPECT_TRUE(err.contains("source.txt:2: a NUL in the key")) << err.constData();
    EXPECT_EQ(run(QByteArray(nulInValue, sizeof nulInValue - 1), &err), 1);
    EXPECT_TRUE(err.contains("source.txt:1: a NUL in the value")) << err.constData();
}

} // namespace
