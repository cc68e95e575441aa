// The main menu's root measured against the plainest way to publish the same
// registry, in the same binary and run, over a registry file of 300 applications
// in 20 folders (made here: 20 folders at the top, 15 applications in each, every
// record with names, comment, four icons, identifiers and sizes):
//   construct: loading the file into the registry and making the root, which
//              makes the nodes of the top level;
//   refresh:   the root's "refresh" (new top-level nodes from the loaded registry);
//   qjson_memnodes: parsing the same file with QJsonDocument and building one
//              MemNode per record with the record's fields as properties.
// The ratios construct/qjson_memnodes and refresh/qjson_memnodes are printed at the
// end (medians with repetitions).
//
// Then the main menu's nodes, over the same registry with every folder opened:
//   Updates100/mark:      100 registry updates of applications spread over the 20
//                         folders, each marking its folder through the root's
//                         client (the registry's own work included: the change is
//                         recorded, but no file is named, so none is written);
//   Updates100/memnodes:  100 MemNodes with an application's properties;
//   Folder300/refresh:    "refresh" of a folder node of 300 applications (300 new
//                         nodes with their translation nodes);
//   Folder300/memnodes:   300 MemNodes with the same properties.
// The nodes' log lines (level 6) and the registry's records go to the platform
// log, opened on /dev/null (VESK_APLOG_FILE).
#include "ratio_reporter.h"

#include "appregistrymodel.h"
#include "platform/aplog/aplog.h"
#include "core/memnode.h"
#include "datasources/mainmenu/mainmenurootnode.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

constexpr int kFolders = 20;
constexpr int kAppsPerFolder = 15;

QByteArray makeRegistry()
{
    QJsonArray objects;
    QJsonArray top;
    for (int f = 0; f < kFolders; ++f)
        top.append(QStringLiteral("folder%1").arg(f));
    objects.append(QJsonObject{{"uid", "root"}, {"type", 1}, {"names", "Menu"}, {"entries", top}});
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = QStringLiteral("folder%1").arg(f);
        QJsonArray entries;
        for (int a = 0; a < kAppsPerFolder; ++a)
            entries.append(QStringLiteral("app%1_%2").arg(f).arg(a));
        objects.append(QJsonObject{{"uid", folder}, {"type", 1}, {"folder", "root"},
                                   {"names", QStringLiteral("Folder %1;Folder %1;F%1").arg(f)},
                                   {"midletEnabled", f % 2 == 0}, {"entries", entries}});
        for (int a = 0; a < kAppsPerFolder; ++a) {
            const QString uid = QStringLiteral("app%1_%2").arg(f).arg(a);
            objects.append(QJsonObject{
                {"uid", uid}, {"type", 2}, {"folder", folder},
                {"names", QStringLiteral("Application %1;App %1;A%1").arg(a)}, {"comment", "main menu"},
                {"bigIcon", uid + ".png"}, {"smallIcon", "/icons/" + uid + "-s.png"}, {"svgIcon", uid + ".svg"},
                {"simpleIcon", uid + "-simple.png"},
                {"appId", QStringLiteral("{6b1f5a0e-0000-4000-8000-%1}").arg(f * 100 + a, 12, 10, QLatin1Char('0'))},
                {"category", a % 4}, {"appType", a % 3}, {"javaId", a % 3 == 1 ? a : -1}, {"device", 1 + a % 2},
                {"name", "Application " + uid}, {"vendor", "VESK"}, {"size", 1024 * (a + 1)},
                {"installDate", "2026-01-01"}});
        }
    }
    return QJsonDocument(QJsonObject{{"root", "root"}, {"objects", objects}}).toJson();
}

struct Files
{
    Files()
    {
        registry = dir.path() + QStringLiteral("/registry.json");
        QFile file(registry);
        file.open(QIODevice::WriteOnly);
        file.write(makeRegistry());
        // No settings file: the view is grid.
        qputenv("VESK_PLATFORM_ROOT", dir.path().toLocal8Bit());
        qputenv("VESK_APP_REGISTRY", registry.toLocal8Bit());
        qputenv("QT_LOGGING_RULES", "vesk.appregistry.warning=false");
        // The log lines of the nodes and the registry's records.
        qputenv("VESK_APLOG_FILE", "/dev/null");
    }
    QTemporaryDir dir;
    QString registry;
};

Files &files()
{
    static Files f;
    return f;
}

void BM_Construct(benchmark::State &state)
{
    const QString path = files().registry;
    for (auto _ : state) {
        AppRegistryModel::instance()->loadFile(path);
        variant root(static_cast<Node *>(new MainMenuRootNode));
        benchmark::DoNotOptimize(root.nodeValue()->getChildCount());
        state.PauseTiming();
        root = VARIANT_NULL;
        AppRegistryModel::instance()->purgeRetired();
        state.ResumeTiming();
    }
}

void BM_Refresh(benchmark::State &state)
{
    AppRegistryModel::instance()->loadFile(files().registry);
    variant root(static_cast<Node *>(new MainMenuRootNode));
    Node *node = root.nodeValue();
    for (auto _ : state)
        benchmark::DoNotOptimize(node->callNative(QStringLiteral("refresh"), 0, nullptr));
}

void BM_QJsonMemNodes(benchmark::State &state)
{
    QFile file(files().registry);
    for (auto _ : state) {
        file.open(QIODevice::ReadOnly);
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        file.close();
        MemNode *list = new MemNode(QStringLiteral("registry"));
        variant holder(list);
        for (const QJsonValue &value : document.object().value(QLatin1String("objects")).toArray()) {
            const QJsonObject record = value.toObject();
            MemNode *node = new MemNode(record.value(QLatin1String("uid")).toString());
            variant child(node);
            for (auto field = record.begin(); field != record.end(); ++field) {
                const QJsonValue v = field.value();
                if (v.isString())
                    node->setNativeProperty(field.key(), variant(v.toString()));
                else if (v.isBool())
                    node->setNativeProperty(field.key(), variant(v.toBool()));
                else if (v.isDouble())
                    node->setNativeProperty(field.key(), variant(v.toInt()));
            }
            list->append(child);
        }
        benchmark::DoNotOptimize(list->getChildCount());
    }
}

// The properties of one application as a plain node.
variant plainNode(const QString &uid)
{
    MemNode *node = new MemNode(uid);
    variant holder(static_cast<Node *>(node));
    node->setNativeProperty(QStringLiteral("uid"), variant(uid));
    node->setNativeProperty(QStringLiteral("appId"), variant(QStringLiteral("{6b1f5a0e-0000-4000-8000-000000000001}")));
    node->setNativeProperty(QStringLiteral("appName"), variant(QStringLiteral("Application")));
    for (const char *icon : {"VELMbigIcon", "VELMSmallIcon", "svgIcon", "simpleIcon"})
        node->setNativeProperty(QString::fromLatin1(icon), variant(QStringLiteral("/velm/") + uid + QStringLiteral(".png")));
    node->setNativeProperty(QStringLiteral("folder"), VARIANT_FALSE);
    node->setNativeProperty(QStringLiteral("dirty"), VARIANT_FALSE);
    return holder;
}

void BM_MarkUpdates(benchmark::State &state)
{
    AppRegistryModel::instance()->loadFile(files().registry);
    const QByteArray file = qgetenv("VESK_APP_REGISTRY");
    qunsetenv("VESK_APP_REGISTRY");
    variant root(static_cast<Node *>(new MainMenuRootNode));
    for (int i = 0; i < root.nodeValue()->getChildCount(); ++i)
        root.nodeValue()->getChild(i).nodeValue()->getNativeProperty(QStringLiteral("ALL"));
    AppRegistryModel *model = AppRegistryModel::instance();
    for (auto _ : state) {
        for (int u = 0; u < 100; ++u) {
            const QString uid = QStringLiteral("app%1_%2").arg(u % kFolders).arg(u % kAppsPerFolder);
            model->updateObject(uid, model->object(uid)->fields());
        }
    }
    qputenv("VESK_APP_REGISTRY", file);
}

void BM_MarkMemNodes(benchmark::State &state)
{
    for (auto _ : state) {
        for (int u = 0; u < 100; ++u)
            benchmark::DoNotOptimize(plainNode(QStringLiteral("app%1").arg(u)).nodeValue());
    }
}

QByteArray bigFolder()
{
    QJsonArray objects;
    QJsonArray entries;
    for (int a = 0; a < 300; ++a)
        entries.append(QStringLiteral("app%1").arg(a));
    objects.append(QJsonObject{{"uid", "root"}, {"type", 1}, {"entries", QJsonArray{"big"}}});
    objects.append(QJsonObject{{"uid", "big"}, {"type", 1}, {"names", "Big"}, {"entries", entries}});
    for (int a = 0; a < 300; ++a) {
        const QString uid = QStringLiteral("app%1").arg(a);
        objects.append(QJsonObject{{"uid", uid}, {"type", 2}, {"names", "Application;App;A"},
                                   {"bigIcon", uid + ".png"}, {"smallIcon", uid + "-s.png"}, {"svgIcon", uid + ".svg"},
                                   {"simpleIcon", uid + "-simple.png"},
                                   {"appId", "{6b1f5a0e-0000-4000-8000-000000000001}"}});
    }
    return QJsonDocument(QJsonObject{{"root", "root"}, {"objects", objects}}).toJson();
}

void BM_FolderRefresh(benchmark::State &state)
{
    AppRegistryModel::instance()->loadBytes(bigFolder());
    variant root(static_cast<Node *>(new MainMenuRootNode));
    Node *folder = root.nodeValue()->getChild(0).nodeValue();
    for (auto _ : state)
        benchmark::DoNotOptimize(folder->callNative(QStringLiteral("refresh"), 0, nullptr));
}

void BM_FolderMemNodes(benchmark::State &state)
{
    for (auto _ : state) {
        MemNode *list = new MemNode(QStringLiteral("big"));
        variant holder(static_cast<Node *>(list));
        for (int a = 0; a < 300; ++a)
            list->append(plainNode(QStringLiteral("app%1").arg(a)));
        benchmark::DoNotOptimize(list->getChildCount());
    }
}

BENCHMARK(BM_MarkUpdates)->Name("MainMenu/Updates100/mark")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkMemNodes)->Name("MainMenu/Updates100/memnodes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FolderRefresh)->Name("MainMenu/Folder300/refresh")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FolderMemNodes)->Name("MainMenu/Folder300/memnodes")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Construct)->Name("MainMenu/Registry300/construct")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Refresh)->Name("MainMenu/Registry300/refresh")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QJsonMemNodes)->Name("MainMenu/Registry300/qjson_memnodes")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    files();
    // The platform log open, as in the player, on /dev/null.
    _aplog_init_orig("bench_mainmenu");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"construct", "qjson_memnodes"}, {"refresh", "qjson_memnodes"},
                                      {"mark", "memnodes"}, {"refresh", "memnodes"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
