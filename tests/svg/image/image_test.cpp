// Image elements: sizes taken from pictures, and pictures drawn into their
// rectangles by preserveAspectRatio, with opacity, or as placeholders until
// they arrive.
#include "render/render_support.h"
#include "resource_host.h"

#include "svg/namespaces/core/image/image.h"
#include "svg/namespaces/core/references/references.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <string>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMPixmap;
using TIRN::MMS::Image;
using vesktest::ResourceHost;
using vesktest::Scene;

namespace {

const uint32_t Red = 0xFFFF0000u, Blue = 0xFF0000FFu, Green = 0xFF008000u, Clear = 0;
const MMFixed One = 0x10000;

// Bilinear mixing of a picture may lose a level or two of each channel.
::testing::AssertionResult near(uint32_t expected, uint32_t actual)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int e = (expected >> shift) & 0xFF, a = (actual >> shift) & 0xFF;
        if (e - a > 3 || a - e > 3)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST(ImageSize, MissingSidesComeFromThePicture)
{
    MMPixmap picture{};
    picture.width = 200;
    picture.height = 50;
    struct Case {
        MMFixed width, height;
        bool keepAspect;
        MMFixed expectedWidth, expectedHeight;
    } const cases[] = {
        {100 * One, 0, true, 100 * One, 25 * One},
        {100 * One, 0, false, 100 * One, 50 * One},
        {0, 100 * One, true, 400 * One, 100 * One},
        {0, 100 * One, false, 200 * One, 100 * One},
        {0, 0, true, 200 * One, 50 * One},
        {30 * One, 40 * One, true, 30 * One, 40 * One},
        {One / 2, 0, true, One / 2, One / 8},
    };
    for (const Case &c : cases) {
        MMFixed w = c.width, h = c.height;
        Image::getSourceSize(&picture, &w, &h, c.keepAspect);
        EXPECT_EQ(c.expectedWidth, w) << c.width << " " << c.height << " " << c.keepAspect;
        EXPECT_EQ(c.expectedHeight, h) << c.width << " " << c.height << " " << c.keepAspect;
    }
}

TEST(ImageSize, APictureWithoutPixelsGivesTheEmptySize)
{
    for (int side = 0; side < 2; side++) {
        MMPixmap picture{};
        picture.width = side ? 0 : 10;
        picture.height = side ? 10 : 0;
        MMFixed w = 100 * One, h = 0;
        Image::getSourceSize(&picture, &w, &h, true);
        EXPECT_EQ(0, w);
        EXPECT_EQ(0, h);
        w = 0;
        h = 100 * One;
        Image::getSourceSize(&picture, &w, &h, true);
        EXPECT_EQ(0, w);
        EXPECT_EQ(0, h);
    }
}

// A 2 x 1 opaque PNG: a red pixel, then a blue one.
std::string redBluePng()
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, Red);
    image.setPixel(1, 0, Blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

// A scene whose inline pictures reach the document once it is loaded, and
// are taken back before the host frees them.
class PictureScene : public Scene
{
public:
    PictureScene() : Scene(100, 100), host(player) {}
    ~PictureScene()
    {
        for (const ResourceHost::Decode &d : host.decodes)
            TIRN::MMS::imageDecodingCompleted(doc(), d.key.c_str(), nullptr, 0);
    }
    int loadImage(const std::string &attributes)
    {
        int status = load("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                          "xmlns:zind='urn:vesk:svg:zind' viewBox='0 0 100 100'><image " +
                          attributes + " xlink:href='" + redBluePng() + "'/></svg>");
        return status;
    }
    void deliver()
    {
        for (const ResourceHost::Decode &d : host.decodes)
            TIRN::MMS::imageDecodingCompleted(doc(), d.key.c_str(), d.pixmap, 0);
    }
    ResourceHost host;
};

TEST(ImageDrawing, APictureIsFittedByItsAspectRatio)
{
    {
        PictureScene s;
        ASSERT_EQ(0, s.loadImage("width='100' height='100' preserveAspectRatio='none'"));
        s.deliver();
        ASSERT_EQ(0, s.drawAll());
        EXPECT_TRUE(near(Red, s.pixel(10, 10)));
        EXPECT_TRUE(near(Red, s.pixel(10, 90)));
        EXPECT_TRUE(near(Blue, s.pixel(90, 50)));
    }
    {
        // Meet: 100 x 50 in the middle of the square.
        PictureScene s;
        ASSERT_EQ(0, s.loadImage("width='100' height='100'"));
        s.deliver();
        ASSERT_EQ(0, s.drawAll());
        EXPECT_EQ(Clear, s.pixel(10, 10));
        EXPECT_TRUE(near(Red, s.pixel(10, 40)));
        EXPECT_TRUE(near(Blue, s.pixel(90, 60)));
        EXPECT_EQ(Clear, s.pixel(90, 90));
    }
    {
        // Slice at the right end: only the blue pixel, covering everything,
        // and nothing outside the image's rectangle.
        PictureScene s;
        ASSERT_EQ(0, s.loadImage("x='20' width='60' height='100' preserveAspectRatio='xMaxYMid slice'"));
        s.deliver();
        ASSERT_EQ(0, s.drawAll());
        EXPECT_TRUE(near(Blue, s.pixel(50, 50)));
        EXPECT_TRUE(near(Blue, s.pixel(75, 5)));
        EXPECT_EQ(Clear, s.pixel(10, 50));
        EXPECT_EQ(Clear, s.pixel(90, 50));
    }
}

TEST(ImageDrawing, OpacityAppliesToThePicture)
{
    PictureScene s;
    ASSERT_EQ(0, s.loadImage("width='100' height='100' preserveAspectRatio='none' opacity='0.5'"));
    s.deliver();
    ASSERT_EQ(0, s.drawAll());
    const uint32_t p = s.pixel(10, 50);
    EXPECT_NEAR(0x80, (int)(p >> 24), 4);
}

TEST(ImageDrawing, APlaceholderStandsInUntilThePictureArrives)
{
    PictureScene s;
    ASSERT_EQ(0, s.loadImage("width='50' height='50' fill='green'"));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(25, 25));
    EXPECT_EQ(Clear, s.pixel(75, 75));
    s.deliver();
    ASSERT_EQ(0, s.drawAll());
    EXPECT_TRUE(near(Red, s.pixel(10, 20))); // the picture, met into the top of the square
}

TEST(ImageDrawing, SourceSizeTakesTheMissingSideFromThePicture)
{
    // ratio keeps the picture's proportions: 100 x 50; source its own
    // height: 100 x 1.
    PictureScene ratio, source;
    ASSERT_EQ(0, ratio.loadImage("width='100' preserveAspectRatio='none' zind:source-size='ratio'"));
    ASSERT_EQ(0, source.loadImage("width='100' preserveAspectRatio='none' zind:source-size='source'"));
    ratio.deliver();
    source.deliver();
    ASSERT_EQ(0, ratio.drawAll());
    ASSERT_EQ(0, source.drawAll());
    EXPECT_TRUE(near(Red, ratio.pixel(10, 45)));
    EXPECT_EQ(Clear, ratio.pixel(10, 55));
    EXPECT_NE(Clear, source.pixel(10, 0));
    EXPECT_EQ(Clear, source.pixel(10, 5));
}

} // namespace

namespace {

// viewport-fill paints the viewport of a decoded picture first: met into
// the square, the picture leaves the fill above and below it; a picture
// not yet there draws only its placeholder.
TEST(ImageDrawing, ViewportFillPaintsUnderThePicture)
{
    PictureScene s;
    ASSERT_EQ(0, s.loadImage("width='100' height='100' viewport-fill='green' fill='none'"));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Clear, s.pixel(50, 10));
    s.deliver();
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(Green, s.pixel(50, 10));
    EXPECT_EQ(Green, s.pixel(50, 90));
    EXPECT_TRUE(near(Red, s.pixel(10, 50)));
}

} // namespace

namespace {

// A 2 x 1 translucent PNG: red at alpha 0x33, black at alpha 0x80.
std::string translucentPng()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x33FF0000u);
    image.setPixel(1, 0, 0x80000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64().toStdString();
}

// A translucent gradient (padded at stop-opacity 0.2 on the left, between
// stops, padded at 0.5 on the right) and a translucent picture over white,
// inside a group drawn through an off-screen buffer or straight.
std::vector<uint32_t> translucentGroup(const char *buffer)
{
    PictureScene s;
    const std::string doc =
        std::string("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                    "xmlns:zind='urn:vesk:svg:zind' viewBox='0 0 100 100'>"
                    "<linearGradient id='lg' x1='0.3' x2='0.7'><stop offset='0' stop-color='black' "
                    "stop-opacity='0.2'/><stop offset='1' stop-color='blue' stop-opacity='0.5'/></linearGradient>"
                    "<rect width='100' height='100' fill='white'/><g zind:buffer='") +
        buffer +
        "'><rect x='0' y='0' width='100' height='50' fill='url(#lg)'/>"
        "<image y='50' width='100' height='50' preserveAspectRatio='none' xlink:href='" +
        translucentPng() + "'/></g></svg>";
    EXPECT_EQ(0, s.load(doc));
    s.deliver();
    EXPECT_EQ(0, s.drawAll());
    return s.pixels;
}

} // namespace

// An off-screen buffer is composited by its alpha byte: translucent paints
// inside it must leave there the alpha they would leave on an opaque
// target, so that the group looks the same either way.
TEST(ImageDrawing, TranslucentPaintsLookTheSameInABufferedGroup)
{
    const std::vector<uint32_t> straight = translucentGroup("none"), buffered = translucentGroup("auto");
    ASSERT_EQ(straight.size(), buffered.size());
    // Both drawings show the paints: the pads and the picture's pixels are
    // neither white nor their own colour.
    EXPECT_TRUE(near(0xFFCCCCCCu, straight[20 * 100 + 5])) << std::hex << straight[20 * 100 + 5];
    EXPECT_TRUE(near(0xFF7F7FFFu, straight[20 * 100 + 95])) << std::hex << straight[20 * 100 + 95];
    EXPECT_TRUE(near(0xFFFFCCCCu, straight[60 * 100 + 10])) << std::hex << straight[60 * 100 + 10];
    EXPECT_TRUE(near(0xFF7F7F7Fu, straight[90 * 100 + 90])) << std::hex << straight[90 * 100 + 90];
    int differing = 0;
    size_t first = straight.size();
    for (size_t i = 0; i < straight.size(); ++i) {
        if (vesktest::differs(straight[i], buffered[i], 2)) {
            ++differing;
            first = std::min(first, i);
        }
    }
    EXPECT_EQ(0, differing) << "first at " << first % 100 << "," << first / 100 << ": " << std::hex
                            << straight[first] << " straight, " << buffered[first] << " buffered";
}
