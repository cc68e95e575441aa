// One rule for every outside file: the platform's readers and the tools refuse a
// FIFO, a device, a folder, a socket and a file over their limit at once, each
// with one log line naming the file and why, through their real entry points.
#include "appregistrymodel.h"
#include "capture.h"
#include "catalogtranslator.h"
#include "jpegutils.h"
#include "notafile.h"
#include "outsidefile.h"
#include "phonestate.h"
#include "scoped_env.h"
#include "utilresfilereader.h"
#include "utiluisoundplayer.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

struct Reader
{
    const char *what;
    const char *name; // the file's name where the reader looks for it
    size_t limit;
    std::function<void(const QString &path)> read;
    // What the reader tells besides the shared log line, if anything.
    std::function<bool(const QString &path)> refused;
};

bool noTrace(const QString &)
{
    return true;
}

// Runs a tool; its exit code (-1 when it did not end normally) and what it wrote.
std::pair<int, QByteArray> runTool(const char *program, const QStringList &arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QString::fromLocal8Bit(program), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
        return {-1, tool.readAllStandardOutput()};
    return {tool.exitCode(), tool.readAllStandardOutput()};
}

} // namespace

TEST(OutsideFile, EveryReaderRefusesWhatIsNoFileOrTooLargeAtOnceWithItsLogLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Made here: the readers run on a thread of their own.
    AppRegistryModel::instance();
    std::vector<QString> played;
    const auto oldHook = UTIL_UI_Sound_Player::setPlayHook([&](const QString &path) { played.push_back(path); });
    QString soundDir;
    const Reader readers[] = {
        {"the shared reader", "file", MaxOutsideFileBytes,
         [](const QString &path) {
             QByteArray bytes = "old";
             EXPECT_EQ(loadOutsideFile(path, &bytes), OutsideRead::Refused);
             EXPECT_TRUE(bytes.isEmpty());
         },
         noTrace},
        {"a translation", "texts.cat", size_t(CatalogTranslator::kMaxFileSize),
         [](const QString &path) { EXPECT_FALSE(CatalogTranslator().loadFile(path)); }, noTrace},
        {"the registry", "registry.json", 16u << 20,
         [](const QString &path) { EXPECT_FALSE(AppRegistryModel::instance()->loadFile(path)); }, noTrace},
        {"the phone state", "state.ini", 64u << 10,
         [](const QString &path) { EXPECT_TRUE(PhoneState::readFile(path).isEmpty()); }, noTrace},
        {"the icon index", "iconres.pym", size_t(UTIL_ResFileReader::kMaxIndexBytes),
         [](const QString &path) { EXPECT_FALSE(UTIL_ResFileReader(path).isResExist(QStringLiteral("any"))); },
         noTrace},
        {"a picture", "picture.jpg", MaxOutsideFileBytes,
         [](const QString &path) { EXPECT_FALSE(JPEGUtils(QFile::encodeName(path).constData()).isValid()); },
         noTrace},
        {"a UI sound", "ui_sound.wav", MaxOutsideFileBytes,
         [&](const QString &path) {
             const vesktest::ScopedEnv sounds("VESK_UI_SOUND_DIR", QFile::encodeName(QFileInfo(path).path()).constData());
             UTIL_UI_Sound_Player::playSound("ui_sound.wav", 2);
         },
         [&](const QString &) { return played.empty(); }},
        {"vesk-binmap's source", "strings.txt", MaxOutsideFileBytes,
         [](const QString &path) {
             const auto [status, err] = runTool(VESK_BINMAP_BIN, {path, path + QStringLiteral(".binmap")});
             EXPECT_EQ(status, 1) << err.constData();
             // The tool tells its own standard error: the line goes into the capture from there.
             std::fprintf(stderr, "%s", err.constData());
         },
         [](const QString &path) { return !QFile::exists(path + QStringLiteral(".binmap")); }},
    };
    int n = 0;
    for (const Reader &reader : readers) {
        const QString folder = dir.path() + QStringLiteral("/r%1").arg(n++);
        for (const vesktest::NotAFile &thing : vesktest::notFiles(folder, QString::fromLatin1(reader.name),
                                                                   reader.limit)) {
            SCOPED_TRACE(std::string(reader.what) + ", " + thing.kind);
            vesktest::CaptureFd out(1);
            vesktest::CaptureFd err(2);
            EXPECT_TRUE(vesktest::returnsWhileFifoWaits(thing, [&] { reader.read(thing.path); }));
            const QByteArray logged = out.text() + err.text();
            if (std::string(reader.what) == "vesk-binmap's source")
                EXPECT_TRUE(logged.contains(QByteArray(thing.why.c_str()))) << logged.constData();
            else
                EXPECT_TRUE(logged.contains(thing.logLine())) << logged.constData();
            EXPECT_TRUE(reader.refused(thing.path));
        }
    }
    UTIL_UI_Sound_Player::setPlayHook(oldHook);
}

// A missing file is no refusal: many files are optional, and nothing is logged.
TEST(OutsideFile, AMissingFileIsMissingAndARegularOneIsReadWhole)
{
    vesktest::ScratchDir dir;
    const QString path = dir.write(QStringLiteral("small"), QByteArray("a\0b", 3));
    vesktest::CaptureFd out(1);
    QByteArray bytes;
    EXPECT_EQ(loadOutsideFile(path, &bytes), OutsideRead::Read);
    EXPECT_EQ(bytes, QByteArray("a\0b", 3));
    EXPECT_EQ(loadOutsideFile(dir.path() + QStringLiteral("/none"), &bytes), OutsideRead::Missing);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(loadOutsideFile(path, &bytes, 2), OutsideRead::Refused);
    EXPECT_EQ(out.text(), "cannot read \"" + QFile::encodeName(path) + "\": larger than 2 bytes\n");
}

// skinshot reads the skin as the player does: a skin over the limit is refused with
// the log line, not read whole.
TEST(OutsideFile, SkinshotRefusesASkinOverTheLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<vesktest::NotAFile> things = vesktest::notFiles(dir.path(), QStringLiteral("skin.svg"),
                                                                      MaxOutsideFileBytes);
    const vesktest::NotAFile &big = things.back();
    const auto [status, err] = runTool(VESK_SKINSHOT_BIN, {big.path, dir.path() + QStringLiteral("/out.png"),
                                                           QStringLiteral("10"), QStringLiteral("10")});
    EXPECT_NE(status, 0);
    EXPECT_TRUE(err.contains(big.logLine())) << err.constData();
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/out.png")));
}
