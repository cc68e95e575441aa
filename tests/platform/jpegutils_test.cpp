// JPEG header sizes and scaled decoding, on a 640x480 picture (left half red, right
// half blue) and on files that are not JPEGs.
#include "jpegutils.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QByteArray fixturePath(const char *name)
{
    return QByteArray(VESK_JPEG_FIXTURES "/") + name;
}

TEST(JPEGUtils, HeaderGivesTheSizeOfJpegsOnly)
{
    const JPEGUtils jpeg(fixturePath("halves-640x480.jpg").constData());
    EXPECT_TRUE(jpeg.isValid());
    EXPECT_EQ(jpeg.width(), 640);
    EXPECT_EQ(jpeg.height(), 480);

    // (A cut file may still have its header: only its decoding must fail, below.)
    for (const QByteArray &path : {fixturePath("not-a-jpeg.png"), QByteArray("/no/such/file.jpg")}) {
        const JPEGUtils other(path.constData());
        EXPECT_FALSE(other.isValid()) << path.constData();
        EXPECT_EQ(other.width(), 0) << path.constData();
    }
    EXPECT_FALSE(JPEGUtils(nullptr).isValid());
}

TEST(JPEGUtils, ThumbnailIsDecodedAtTheWantedSize)
{
    int width = 100, height = 75, depth = 0;
    unsigned char *data = nullptr;
    ASSERT_EQ(epeg_load_thumbnail_mem(fixturePath("halves-640x480.jpg").constData(), &width, &height, &depth, &data), 0);
    const QImage image(data, width, height, width * 4, QImage::Format_RGB32, std::free, data);
    EXPECT_EQ(image.size(), QSize(100, 75));
    EXPECT_EQ(depth, 32);
    // JPEG is lossy: the colours are near, not exact.
    const QColor left = image.pixelColor(10, 37);
    const QColor right = image.pixelColor(90, 37);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);
}

TEST(JPEGUtils, ThumbnailFailsWithoutTouchingTheOutputs)
{
    const struct {
        QByteArray path;
        int width;
        int height;
    } cases[] = {
        {fixturePath("not-a-jpeg.png"), 10, 10},
        {fixturePath("truncated.jpg"), 10, 10},
        {QByteArray("/no/such/file.jpg"), 10, 10},
        {fixturePath("halves-640x480.jpg"), 0, 10},
        {fixturePath("halves-640x480.jpg"), 10, -1},
    };
    for (const auto &c : cases) {
        int width = c.width, height = c.height, depth = 7;
        unsigned char *data = nullptr;
        EXPECT_EQ(epeg_load_thumbnail_mem(c.path.constData(), &width, &height, &depth, &data), -1) << c.path.constData();
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(depth, 7);
        EXPECT_EQ(width, c.width);
    }
    int width = 10, height = 10, depth = 0;
    EXPECT_EQ(epeg_load_thumbnail_mem(nullptr, &width, &height, &depth, nullptr), -1);
}

} // namespace
