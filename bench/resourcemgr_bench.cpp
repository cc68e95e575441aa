// Platform icons through "resourcemgr": getImage of an icon (the icons node reads the
// index's picture anew into a new QPixmap on every request) beside QImageReader
// reading the same file into a QImage and beside libpng's own decode (png_read_png).
//   Icon/<size>/ours          ResourceManagerRootNode::getImage("icon"), pixmap freed
//   Icon/<size>/qimagereader  QImageReader(file).read()
//   Icon/<size>/libpng        png_read_png with the expand transform
// Ratios below 1 mean ours is faster.
#include "ratio_reporter.h"

#include "datasources/resourcemgr/resourcemanagerrootnode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>

namespace {

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// An icon folder with "icon48" and "icon176" (48x48 and 176x220 PNGs with alpha).
QString iconFolder()
{
    static const QString folder = [] {
        const QString path = scratch().path() + QStringLiteral("/icons");
        QDir().mkpath(path);
        QFile index(path + QStringLiteral("/iconres.pym"));
        index.open(QIODevice::WriteOnly);
        for (const QSize size : {QSize(48, 48), QSize(176, 220)}) {
            QImage image(size, QImage::Format_ARGB32);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    image.setPixel(x, y, qRgba(x * 5 & 255, y * 3 & 255, (x ^ y) & 255, 128 + (x & 127)));
            const QString name = QStringLiteral("icon%1").arg(size.width());
            image.save(path + QLatin1Char('/') + name + QStringLiteral(".png"));
            index.write(name.toLatin1() + "\t" + name.toLatin1() + ".png\n");
        }
        return path;
    }();
    return folder;
}

ResourceManagerRootNode *root()
{
    static const variant holder = [] {
        qputenv("PYM_RES_ICON_PATH", QFile::encodeName(iconFolder()));
        qputenv("SARN_RESOURCE_PATH", QFile::encodeName(scratch().path()));
        return variant(static_cast<Node *>(new ResourceManagerRootNode));
    }();
    return static_cast<ResourceManagerRootNode *>(holder.nodeValue());
}

template <int Width>
void BM_GetImage(benchmark::State &state)
{
    const QString name = QStringLiteral("icon%1").arg(Width);
    for (auto _ : state) {
        const variant answer = root()->getImage(name);
        auto *pixmap = static_cast<QPixmap *>(answer.rawBytes());
        if (!pixmap)
            state.SkipWithError("no icon");
        delete pixmap;
    }
}

template <int Width>
void BM_QImageReader(benchmark::State &state)
{
    const QString path = iconFolder() + QStringLiteral("/icon%1.png").arg(Width);
    for (auto _ : state) {
        QImageReader reader(path);
        const QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

template <int Width>
void BM_LibPng(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(iconFolder() + QStringLiteral("/icon%1.png").arg(Width));
    for (auto _ : state) {
        FILE *file = std::fopen(path.constData(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file);
            png_read_png(png, info, PNG_TRANSFORM_EXPAND, nullptr);
            benchmark::DoNotOptimize(png_get_rows(png, info));
        }
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
    }
}

} // namespace

BENCHMARK(BM_GetImage<48>)->Name("Icon/48x48/ours");
BENCHMARK(BM_QImageReader<48>)->Name("Icon/48x48/qimagereader");
BENCHMARK(BM_LibPng<48>)->Name("Icon/48x48/libpng");
BENCHMARK(BM_GetImage<176>)->Name("Icon/176x220/ours");
BENCHMARK(BM_QImageReader<176>)->Name("Icon/176x220/qimagereader");
BENCHMARK(BM_LibPng<176>)->Name("Icon/176x220/libpng");

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qimagereader"}, {"ours", "libpng"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
