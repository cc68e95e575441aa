// The hosting's hot paths beside plain Qt ways of doing the same. Ratios below 1 mean
// ours is faster.
//   Cache/hit500       getResource of a cached image among 500 entries (path lookup
//                      and linear scan) beside QPixmapCache::find and QCache::object
//                      (each given the key as it is, without a path lookup); and the
//                      scan alone (getCacheEntry)
//   Thumb/<size>       a JPEG shown at 100x100: the loader's reduced decode
//                      (epeg_load_thumbnail_mem) beside a full decode then QImage::scaled
//   Listeners/50       attributeModified over 50 no-op listeners beside a signal with
//                      50 connected slots
#include "ratio_reporter.h"

#include "ui/core/attrlisteners.h"
#include "ui/core/globalcontext.h"
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"

#include "jpegutils.h"

#include <QApplication>
#include <QCache>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kEntries = 500;

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray entryPath(int i)
{
    return QFile::encodeName(scratch().path()) + "/images/picture" + QByteArray::number(i) + ".png";
}

class Hit : public ResourceRequest
{
public:
    explicit Hit(const char *url) : ResourceRequest(url, ResourceImage, true) {}
    void complete(void *data, unsigned long, ResourceType) override { benchmark::DoNotOptimize(data); }
};

// 500 cached entries over real files (getResource resolves the path first); the one
// asked for is the last, the scan's worst case.
void fillCache()
{
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    QDir().mkpath(scratch().path() + "/images");
    ResourceManager *manager = ResourceManager::getResourceManager();
    static int data[kEntries];
    for (int i = 0; i < kEntries; ++i) {
        QFile file(QFile::decodeName(entryPath(i)));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        auto *entry = new ResourceEntry(entryPath(i).constData(), ResourceImage, &data[i]);
        manager->addCacheEntry(entry);
        manager->deleteResource(&data[i]);
    }
}

void BM_GetResourceHit(benchmark::State &state)
{
    fillCache();
    ResourceManager *manager = ResourceManager::getResourceManager();
    const QByteArray last = entryPath(kEntries - 1);
    void *data = manager->getCacheEntry(last.constData(), quint32(last.size()))->mData;
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->getResource(new Hit(last.constData())));
        manager->deleteResource(data);
    }
}

void BM_CacheEntryScan(benchmark::State &state)
{
    fillCache();
    ResourceManager *manager = ResourceManager::getResourceManager();
    const QByteArray last = entryPath(kEntries - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->getCacheEntry(last.constData(), quint32(last.size())));
}

void BM_QPixmapCacheFind(benchmark::State &state)
{
    QPixmapCache::setCacheLimit(1 << 20);
    const QPixmap pixmap(2, 2);
    for (int i = 0; i < kEntries; ++i)
        QPixmapCache::insert(QString::fromLocal8Bit(entryPath(i)), pixmap);
    const QString last = QString::fromLocal8Bit(entryPath(kEntries - 1));
    QPixmap found;
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmapCache::find(last, &found));
}

void BM_QCacheObject(benchmark::State &state)
{
    QCache<QString, QImage> cache(kEntries * 2);
    for (int i = 0; i < kEntries; ++i)
        cache.insert(QString::fromLocal8Bit(entryPath(i)), new QImage(2, 2, QImage::Format_RGB32));
    const QString last = QString::fromLocal8Bit(entryPath(kEntries - 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.object(last));
}

QByteArray jpeg(int width, int height)
{
    const QByteArray path = QFile::encodeName(scratch().path()) + "/photo" + QByteArray::number(width) + ".jpg";
    if (!QFile::exists(QFile::decodeName(path))) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
        image.save(QFile::decodeName(path), "JPEG", 85);
    }
    return path;
}

template <int Width, int Height>
void BM_Thumbnail(benchmark::State &state)
{
    const QByteArray path = jpeg(Width, Height);
    for (auto _ : state) {
        int width = 100, height = 100, depth = 0;
        unsigned char *pixels = nullptr;
        if (epeg_load_thumbnail_mem(path.constData(), &width, &height, &depth, &pixels) != 0)
            state.SkipWithError("no thumbnail");
        std::free(pixels);
    }
}

template <int Width, int Height>
void BM_FullDecodeScaled(benchmark::State &state)
{
    const QByteArray path = jpeg(Width, Height);
    for (auto _ : state) {
        const QImage image(QFile::decodeName(path));
        benchmark::DoNotOptimize(image.scaled(100, 100).constBits());
    }
}

int gTicks = 0;

void noOp(TIRN::MMS::Element *, void *)
{
    ++gTicks;
}

void BM_AttributeModified(benchmark::State &state)
{
    GlobalContext *context = GlobalContext::getContext();
    for (int i = 0; i < 50; ++i)
        context->attachListener(&context->mCurrentTime, nullptr, noOp, reinterpret_cast<void *>(quintptr(i + 1)));
    for (auto _ : state)
        context->attributeModified(&context->mCurrentTime);
    for (int i = 0; i < 50; ++i)
        context->deleteListener(&context->mCurrentTime, nullptr, noOp, reinterpret_cast<void *>(quintptr(i + 1)));
}

void BM_Signal(benchmark::State &state)
{
    QObject sender;
    for (int i = 0; i < 50; ++i)
        QObject::connect(&sender, &QObject::destroyed, [] { ++gTicks; });
    for (auto _ : state)
        emit sender.destroyed(nullptr);
}

} // namespace

BENCHMARK(BM_GetResourceHit)->Name("Cache/hit500/ours");
BENCHMARK(BM_CacheEntryScan)->Name("Cache/hit500/scan");
BENCHMARK(BM_QPixmapCacheFind)->Name("Cache/hit500/qpixmapcache");
BENCHMARK(BM_QCacheObject)->Name("Cache/hit500/qcache");
BENCHMARK(BM_Thumbnail<640, 480>)->Name("Thumb/640x480/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullDecodeScaled<640, 480>)->Name("Thumb/640x480/full")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Thumbnail<2048, 1536>)->Name("Thumb/2048x1536/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullDecodeScaled<2048, 1536>)->Name("Thumb/2048x1536/full")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttributeModified)->Name("Listeners/50/ours");
BENCHMARK(BM_Signal)->Name("Listeners/50/signal");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qpixmapcache"}, {"ours", "qcache"}, {"scan", "qcache"},
                                      {"ours", "full"}, {"ours", "signal"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
