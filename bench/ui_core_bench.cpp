// The hosting's hot paths beside plain Qt ways of doing the same. Ratios below 1 mean
// ours is faster.
//   Cache/hit500       getResource of a cached image among 500 entries (path lookup
//                      and linear scan) beside QPixmapCache::find and QCache::object
//                      (each given the key as it is, without a path lookup); and the
//                      scan alone (getCacheEntry)
//   Thumb/<size>       a JPEG shown at 100x100: the loader's reduced decode
//                      (epeg_load_thumbnail_mem) beside a full decode then QImage::scaled;
//                      the counter peak_KiB is the resident memory one decode adds at
//                      its peak (high-water mark reset first, large blocks mapped)
//   Loader/<n>         n pictures (PNG and JPEG, 320x240) asked of the resource manager
//                      and answered by its loader thread, beside a plain thread reading
//                      the same files with QImageReader into 32-bit QImages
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
#include <QVector>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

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

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when unreadable.
long statusKiB(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// The resident memory `work` adds at its peak, in KiB, measured in a child process so
// that the timed runs keep the allocator as it is: there large blocks are mapped and
// unmapped rather than kept in the heap, and the high-water mark is reset first.
template <typename Work>
double peakKiB(Work work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1.0;
    const pid_t child = fork();
    if (child == 0) {
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long base = statusKiB("VmRSS");
        work();
        const long peak = statusKiB("VmHWM");
        const long added = base < 0 || peak < 0 ? -1 : peak - base;
        ssize_t written = write(channel[1], &added, sizeof added);
        (void)written;
        _exit(0);
    }
    close(channel[1]);
    long added = -1;
    if (child < 0 || read(channel[0], &added, sizeof added) != ssize_t(sizeof added))
        added = -1;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return double(added);
}

template <int Width, int Height>
void BM_Thumbnail(benchmark::State &state)
{
    const QByteArray path = jpeg(Width, Height);
    auto decode = [&] {
        int width = 100, height = 100, depth = 0;
        unsigned char *pixels = nullptr;
        if (epeg_load_thumbnail_mem(path.constData(), &width, &height, &depth, &pixels) != 0)
            state.SkipWithError("no thumbnail");
        std::free(pixels);
    };
    for (auto _ : state)
        decode();
    state.counters["peak_KiB"] = peakKiB(decode);
}

template <int Width, int Height>
void BM_FullDecodeScaled(benchmark::State &state)
{
    const QByteArray path = jpeg(Width, Height);
    auto decode = [&] {
        const QImage image(QFile::decodeName(path));
        benchmark::DoNotOptimize(image.scaled(100, 100).constBits());
    };
    for (auto _ : state)
        decode();
    state.counters["peak_KiB"] = peakKiB(decode);
}

constexpr int kLoadedPictures = 24;

// The loader's pictures: every other one a PNG, the rest JPEGs, 320x240.
const QVector<QByteArray> &loadedPictures()
{
    static const QVector<QByteArray> paths = [] {
        QVector<QByteArray> made;
        QDir().mkpath(scratch().path() + "/load");
        for (int i = 0; i < kLoadedPictures; ++i) {
            QImage image(320, 240, QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixel(x, y, qRgb((x + i) & 255, y & 255, (x * y + i) & 255));
            const QString path =
                scratch().path() + "/load/picture" + QString::number(i) + (i % 2 ? ".jpg" : ".png");
            image.save(path);
            made.append(QFile::encodeName(path));
        }
        return made;
    }();
    return paths;
}

std::atomic<int> gLoaded{0};

// Counts its answer and gives the picture back at once, as a widget that is done
// with it would.
class Counted : public ImageRequest
{
public:
    explicit Counted(const char *url) : ImageRequest(url, true) {}
    void complete(void *data, unsigned long, ResourceType) override
    {
        ResourceManager::getResourceManager()->deleteResource(data);
        ++gLoaded;
    }
};

void BM_LoaderThroughput(benchmark::State &state)
{
    const QVector<QByteArray> &paths = loadedPictures();
    ResourceManager *manager = ResourceManager::getResourceManager();
    ResourceManager::startLoader();
    // The loader's first request waits for the application; not timed.
    gLoaded = 0;
    manager->getResource(new Counted(paths.first().constData()));
    while (gLoaded.load() < 1)
        std::this_thread::yield();
    for (auto _ : state) {
        state.PauseTiming();
        manager->clearCache(); // every picture decoded again
        gLoaded = 0;
        state.ResumeTiming();
        for (const QByteArray &path : paths)
            manager->getResource(new Counted(path.constData()));
        while (gLoaded.load() < paths.size())
            std::this_thread::yield();
    }
    manager->clearCache();
    state.SetItemsProcessed(state.iterations() * paths.size());
}

void BM_PlainThreadReader(benchmark::State &state)
{
    const QVector<QByteArray> &paths = loadedPictures();
    for (auto _ : state) {
        std::thread reader([&] {
            for (const QByteArray &path : paths) {
                QImageReader file(QFile::decodeName(path));
                const QImage image = file.read().convertToFormat(QImage::Format_ARGB32);
                benchmark::DoNotOptimize(image.constBits());
            }
        });
        reader.join();
    }
    state.SetItemsProcessed(state.iterations() * paths.size());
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
BENCHMARK(BM_LoaderThroughput)->Name("Loader/24/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainThreadReader)->Name("Loader/24/qimagereader")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AttributeModified)->Name("Listeners/50/ours");
BENCHMARK(BM_Signal)->Name("Listeners/50/signal");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qpixmapcache"}, {"ours", "qcache"}, {"scan", "qcache"},
                                      {"ours", "full"}, {"ours", "signal"}, {"ours", "qimagereader"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ResourceManager::stopLoader();
    return 0;
}
