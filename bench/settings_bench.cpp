// The settings data source side by side with what does the same job elsewhere:
//   - string-map lookups (a key that the map holds, one that it lacks; maps of 10,
//     1,000 and 20,000 keys) against a QHash<QString, QString> in memory, the floor,
//     and tinycdb's cdb_find over a cdb file of the same pairs;
//   - settings reads (a leaf three levels deep, "ALL" on "Phone"), each on a fresh
//     tree so that the files are really read, against QSettings (INI) and libinih
//     reading the same file for the same key;
//   - one value written into files of 50 and 2,000 lines, against QSettings'
//     setValue and sync, and libinih plus a line edit, each replacing the file
//     atomically.
// The counter "descriptors" of BM_SettingsTree/expand_all/ours is the number of open
// files a fully expanded tree holds: one string map per node.
//
// Files live in /dev/shm when it exists, so that the syncs of the writes cost the
// work of the call rather than the disk's. The tree's level-7 log lines go to
// /dev/null through the platform log, opened once as the player opens it.
#include "datasources/i18n/i18nmappingnode.h"
#include "datasources/settings/settingsdatasource.h"
#include "datasources/settings/settingsnode.h"

#include "ratio_reporter.h"

#include "aplog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>
#include <cdb.h>
#include <fcntl.h>
#include <ini.h>
#include <unistd.h>

#include <map>
#include <memory>

namespace {

QTemporaryDir &workDir()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/settings_bench-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/settings_bench-XXXXXX"));
    return dir;
}

QString workPath(const QString &name)
{
    return workDir().path() + QLatin1Char('/') + name;
}

// ---- string maps --------------------------------------------------------------

// Keys spread over many groups (their first two bytes), as setting names are.
QByteArray mapKey(int i)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const int group = i % 1000;
    QByteArray key;
    key += kAlphabet[group % 52];
    key += kAlphabet[group / 52];
    key += QByteArray::number(i);
    return key;
}

QByteArray mapValue(int i)
{
    return "Display text " + QByteArray::number(i);
}

void appendU32(QByteArray *out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out->append(bytes, 4);
}

// A binary string map of the pairs: groups by the keys' first two bytes, sorted.
QString writeBinmap(int count)
{
    std::map<quint16, QByteArray> records;
    for (int i = 0; i < count; ++i) {
        const QByteArray key = mapKey(i);
        const quint16 group = quint16(quint8(key.at(0)) | quint8(key.at(1)) << 8);
        records[group] += key + '\0' + mapValue(i) + '\0';
    }
    std::map<quint16, int> pairs;
    for (int i = 0; i < count; ++i) {
        const QByteArray key = mapKey(i);
        ++pairs[quint16(quint8(key.at(0)) | quint8(key.at(1)) << 8)];
    }
    QByteArray file;
    appendU32(&file, quint32(records.size()));
    for (const auto &record : records) {
        char bytes[2];
        qToLittleEndian(record.first, bytes);
        file.append(bytes, 2);
    }
    quint32 offset = quint32(4 + 6 * records.size());
    for (const auto &record : records) {
        appendU32(&file, offset);
        offset += 8 + quint32(record.second.size());
    }
    for (const auto &record : records) {
        appendU32(&file, quint32(record.second.size()));
        appendU32(&file, quint32(pairs[record.first]));
        file += record.second;
    }
    const QString path = workPath(QStringLiteral("map%1.binmap").arg(count));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(file);
    return path;
}

QString writeCdb(int count)
{
    const QString path = workPath(QStringLiteral("map%1.cdb").arg(count));
    const int fd = ::open(qPrintable(path), O_RDWR | O_CREAT | O_TRUNC, 0644);
    struct cdb_make maker;
    cdb_make_start(&maker, fd);
    for (int i = 0; i < count; ++i) {
        const QByteArray key = mapKey(i), value = mapValue(i);
        cdb_make_add(&maker, key.constData(), unsigned(key.size()), value.constData(), unsigned(value.size()));
    }
    cdb_make_finish(&maker);
    ::close(fd);
    return path;
}

QByteArray lookupKey(int count, bool hit)
{
    return hit ? mapKey(count / 2) : mapKey(count / 2) + "missing";
}

void mapOurs(benchmark::State &state, int count, bool hit)
{
    qunsetenv("SARN_RESOURCE_PATH");
    I18NMappingNode map(QStringLiteral("systemsetup"), writeBinmap(count));
    const QString key = QString::fromLatin1(lookupKey(count, hit));
    for (auto _ : state) {
        QString value = map.lookupMappingFile(key);
        benchmark::DoNotOptimize(value);
    }
}

void mapQHash(benchmark::State &state, int count, bool hit)
{
    QHash<QString, QString> map;
    for (int i = 0; i < count; ++i)
        map.insert(QString::fromLatin1(mapKey(i)), QString::fromLatin1(mapValue(i)));
    const QString key = QString::fromLatin1(lookupKey(count, hit));
    for (auto _ : state) {
        QString value = map.value(key);
        benchmark::DoNotOptimize(value);
    }
}

// cdb_find over the file, with the value read as ours reads it: into a string.
void mapCdb(benchmark::State &state, int count, bool hit)
{
    const int fd = ::open(qPrintable(writeCdb(count)), O_RDONLY);
    struct cdb db;
    cdb_init(&db, fd);
    const QByteArray key = lookupKey(count, hit);
    for (auto _ : state) {
        QString value;
        if (cdb_find(&db, key.constData(), unsigned(key.size())) > 0) {
            QByteArray bytes(int(cdb_datalen(&db)), Qt::Uninitialized);
            cdb_read(&db, bytes.data(), unsigned(bytes.size()), cdb_datapos(&db));
            value = QString::fromLatin1(bytes);
        }
        benchmark::DoNotOptimize(value);
    }
    cdb_free(&db);
    ::close(fd);
}

// ---- the settings tree --------------------------------------------------------

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

// A system settings file of about that many lines: the real section among others.
QByteArray systemFile(int lines)
{
    QByteArray file = "; system settings\n[SYS_SYSTEM_SET]\nDateFormat = DD-MM-YYYY\nBrightness = 5\n";
    int section = 0;
    for (int line = 4; line < lines; ++line) {
        if (line % 25 == 0)
            file += "\n[SECTION_" + QByteArray::number(section++) + "]\n";
        else
            file += "Key" + QByteArray::number(line) + " = value of line " + QByteArray::number(line) + "\n";
    }
    return file;
}

void prepareFiles(int lines)
{
    qputenv("CFG_FILE_PATH", (workDir().path() + QLatin1Char('/')).toLocal8Bit());
    QFile file(workPath(QStringLiteral("pym_system.cfg")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(systemFile(lines));
    file.close();
    QFile alert(workPath(QStringLiteral("pym_alert.cfg")));
    alert.open(QIODevice::WriteOnly | QIODevice::Truncate);
    alert.write("[ProfileGlobalSetting]\nActiveProfileID = 2\n");
}

Node *child(Node *node, const char *name)
{
    return node->getNativeProperty(QLatin1String(name)).nodeValue();
}

void expandAll(Node *node, int *count)
{
    ++*count;
    node->getNativeProperty(QStringLiteral("ALL"));
    for (int i = 0; i < 1000; ++i) {
        const variant entry = node->getChild(i);
        if (entry.type() == VARIANT_TYPE_INVALID && i >= node->getChildCount() + 8)
            break;
        if (Node *next = entry.nodeValue())
            expandAll(next, count);
    }
}

// The demo's string map and device-management tree, so that every node opens its map.
void prepareDemoFiles()
{
    QDir(workDir().path()).mkpath(QStringLiteral("binmaps"));
    QFile::remove(workPath(QStringLiteral("binmaps/settings.binmap")));
    QFile::copy(QStringLiteral(VESK_CONTENT_DIR "/settings.binmap"), workPath(QStringLiteral("binmaps/settings.binmap")));
    QFile::remove(workPath(QStringLiteral("dmt.txt")));
    QFile::copy(QStringLiteral(VESK_CONTENT_DIR "/setup/dmt.txt"), workPath(QStringLiteral("dmt.txt")));
    qputenv("SARN_RESOURCE_PATH", workDir().path().toLocal8Bit());
    qputenv("VESK_DMT_FILE", workPath(QStringLiteral("dmt.txt")).toLocal8Bit());
}

void treeExpandAll(benchmark::State &state)
{
    prepareFiles(50);
    prepareDemoFiles();
    for (auto _ : state) {
        const int before = openDescriptors();
        SettingsDataSource source;
        const variant root = source.getRootNode(QString());
        int nodes = 0;
        expandAll(root.nodeValue(), &nodes);
        state.counters["nodes"] = nodes;
        state.counters["descriptors"] = openDescriptors() - before;
    }
    qunsetenv("SARN_RESOURCE_PATH");
}

void readDeepOurs(benchmark::State &state)
{
    prepareFiles(50);
    for (auto _ : state) {
        SettingsDataSource source;
        const variant root = source.getRootNode(QString());
        Node *leaf = child(child(child(root.nodeValue(), "Phone"), "Date_Time"), "date_format");
        QString value = leaf->getNativeProperty(QStringLiteral("value")).text();
        benchmark::DoNotOptimize(value);
    }
}

void readAllOurs(benchmark::State &state)
{
    prepareFiles(50);
    for (auto _ : state) {
        SettingsDataSource source;
        const variant root = source.getRootNode(QString());
        Node *phone = child(root.nodeValue(), "Phone");
        phone->getNativeProperty(QStringLiteral("ALL"));
        benchmark::DoNotOptimize(phone->getChildCount());
    }
}

void readDeepQSettings(benchmark::State &state)
{
    prepareFiles(50);
    for (auto _ : state) {
        QSettings settings(workPath(QStringLiteral("pym_system.cfg")), QSettings::IniFormat);
        QString value = settings.value(QStringLiteral("SYS_SYSTEM_SET/DateFormat")).toString();
        benchmark::DoNotOptimize(value);
    }
}

// "ALL" on "Phone" reads the alert file once and the system file three times (its
// groups over it); the peers read the same files as often and take every key.
void readAllQSettings(benchmark::State &state)
{
    prepareFiles(50);
    for (auto _ : state) {
        int keys = 0;
        for (const char *name : {"pym_alert.cfg", "pym_system.cfg", "pym_system.cfg", "pym_system.cfg"}) {
            QSettings settings(workPath(QLatin1String(name)), QSettings::IniFormat);
            for (const QString &key : settings.allKeys())
                keys += !settings.value(key).toString().isNull();
        }
        benchmark::DoNotOptimize(keys);
    }
}

struct IniLookup
{
    const char *section;
    const char *key;
    QString value;
    int entries = 0;
};

int iniHandler(void *user, const char *section, const char *name, const char *value)
{
    auto *lookup = static_cast<IniLookup *>(user);
    ++lookup->entries;
    if (lookup->key && std::strcmp(section, lookup->section) == 0 && std::strcmp(name, lookup->key) == 0)
        lookup->value = QString::fromLatin1(value);
    return 1;
}

void readDeepInih(benchmark::State &state)
{
    prepareFiles(50);
    const QByteArray path = workPath(QStringLiteral("pym_system.cfg")).toLocal8Bit();
    for (auto _ : state) {
        IniLookup lookup{"SYS_SYSTEM_SET", "DateFormat", QString()};
        ini_parse(path.constData(), iniHandler, &lookup);
        benchmark::DoNotOptimize(lookup.value);
    }
}

void readAllInih(benchmark::State &state)
{
    prepareFiles(50);
    for (auto _ : state) {
        IniLookup lookup{nullptr, nullptr, QString()};
        for (const char *name : {"pym_alert.cfg", "pym_system.cfg", "pym_system.cfg", "pym_system.cfg"})
            ini_parse(workPath(QLatin1String(name)).toLocal8Bit().constData(), iniHandler, &lookup);
        benchmark::DoNotOptimize(lookup.entries);
    }
}

// ---- writes -------------------------------------------------------------------

const char *const kValues[] = {"7", "5"};

void writeOurs(benchmark::State &state, int lines)
{
    prepareFiles(lines);
    SettingsDataSource source;
    const variant root = source.getRootNode(QString());
    Node *brightness = child(child(root.nodeValue(), "Display"), "brightness");
    int turn = 0;
    for (auto _ : state)
        brightness->setNativeProperty(QStringLiteral("value"), variant(QString::fromLatin1(kValues[turn++ & 1])));
}

void writeQSettings(benchmark::State &state, int lines)
{
    prepareFiles(lines);
    QSettings settings(workPath(QStringLiteral("pym_system.cfg")), QSettings::IniFormat);
    int turn = 0;
    for (auto _ : state) {
        settings.setValue(QStringLiteral("SYS_SYSTEM_SET/Brightness"), QString::fromLatin1(kValues[turn++ & 1]));
        settings.sync();
    }
}

// inih finds the key; a plain line edit changes it; the file is replaced atomically.
void writeInih(benchmark::State &state, int lines)
{
    prepareFiles(lines);
    const QString path = workPath(QStringLiteral("pym_system.cfg"));
    int turn = 0;
    for (auto _ : state) {
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        QByteArray contents = in.readAll();
        in.close();
        IniLookup lookup{"SYS_SYSTEM_SET", "Brightness", QString()};
        ini_parse_string(contents.constData(), iniHandler, &lookup);
        if (lookup.value.isNull())
            continue;
        const int at = contents.indexOf("\nBrightness");
        const int equals = contents.indexOf('=', at);
        const int end = contents.indexOf('\n', equals);
        contents.replace(equals + 1, end - equals - 1, QByteArray(" ") + kValues[turn++ & 1]);
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(contents);
        out.commit();
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("VESK_APLOG_FILE", "/dev/null");
    _aplog_init_orig("bench_settings");
    for (int count : {10, 1000, 20000}) {
        for (bool hit : {true, false}) {
            const std::string name = std::string("BM_StringMap/") + (hit ? "hit/" : "miss/") + std::to_string(count) + "/";
            benchmark::RegisterBenchmark((name + "ours").c_str(), mapOurs, count, hit);
            benchmark::RegisterBenchmark((name + "qhash").c_str(), mapQHash, count, hit);
            benchmark::RegisterBenchmark((name + "cdb").c_str(), mapCdb, count, hit);
        }
    }
    benchmark::RegisterBenchmark("BM_SettingsTree/expand_all/ours", treeExpandAll)->Iterations(3);
    benchmark::RegisterBenchmark("BM_SettingsRead/deep/ours", readDeepOurs);
    benchmark::RegisterBenchmark("BM_SettingsRead/deep/qsettings", readDeepQSettings);
    benchmark::RegisterBenchmark("BM_SettingsRead/deep/inih", readDeepInih);
    benchmark::RegisterBenchmark("BM_SettingsRead/all_phone/ours", readAllOurs);
    benchmark::RegisterBenchmark("BM_SettingsRead/all_phone/qsettings", readAllQSettings);
    benchmark::RegisterBenchmark("BM_SettingsRead/all_phone/inih", readAllInih);
    for (int lines : {50, 2000}) {
        const std::string name = "BM_SettingsWrite/" + std::to_string(lines) + "/";
        benchmark::RegisterBenchmark((name + "ours").c_str(), writeOurs, lines);
        benchmark::RegisterBenchmark((name + "qsettings").c_str(), writeQSettings, lines);
        benchmark::RegisterBenchmark((name + "inih").c_str(), writeInih, lines);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("median", {{"ours", "qhash"}, {"ours", "cdb"}, {"ours", "qsettings"}, {"ours", "inih"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
