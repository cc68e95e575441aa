// svgrender's input: focus moves and a click given to the document after
// its first drawing, through the player's calls; the background it draws
// over, and the files a document names answered through the right door.
#include "svgraster.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>

namespace {

const std::string kRow = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="20">
  <rect id="a" x="0" width="20" height="20" fill="#ff0000" focusable="true"/>
  <rect id="b" x="20" width="20" height="20" fill="#00ff00" focusable="true"/>
  <rect x="40" width="20" height="20" fill="#0000ff"/>
</svg>)svg";

TEST(RenderInput, FocusMovesAndClicksReportWhereTheyWent)
{
    struct Case {
        int moves;
        const char *focused;
    } cases[] = {{0, ""}, {1, "a"}, {2, "b"}, {5, "b"}};
    QImage plain;
    std::string error;
    ASSERT_EQ(renderSvg("file:///t/row.svg", (const uint8_t *)kRow.data(), kRow.size(), 60, 20, &plain, &error), 0)
        << error;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moves);
        RenderInput input;
        input.focusMoves = c.moves;
        input.click = true;
        input.clickX = 30;
        input.clickY = 10;
        QImage image;
        ASSERT_EQ(renderSvg("file:///t/row.svg", (const uint8_t *)kRow.data(), kRow.size(), 60, 20, &image, &error,
                            &input),
                  0);
        EXPECT_EQ(input.focusedId, c.focused);
        EXPECT_FALSE(input.clickTaken) << "nothing listens for clicks";
        EXPECT_EQ(image, plain) << "focus alone changes no pixel of this document";
    }
}

// A translucent colour drawn over the opaque background blends with it as
// the phone's screen shows it, and the image is opaque.
TEST(RenderBackground, TranslucentPaintBlendsWithTheBackgroundNamed)
{
    const std::string half = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4">
  <rect width="4" height="4" fill="#ff0000" fill-opacity="0.5"/>
</svg>)svg";
    struct Case {
        uint32_t background;
        QRgb expected;
    } cases[] = {{DefaultBackground, qRgb(255, 127, 127)}, {0xFF000000u, qRgb(127, 0, 0)}, {0xFF0000FFu, qRgb(127, 0, 127)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.background);
        RenderInput input;
        input.background = c.background;
        QImage image;
        std::string error;
        ASSERT_EQ(renderSvg("file:///t/half.svg", (const uint8_t *)half.data(), half.size(), 4, 4, &image, &error,
                            &input),
                  0)
            << error;
        const QRgb p = image.pixel(2, 2);
        EXPECT_EQ(qAlpha(p), 255);
        EXPECT_NEAR(qRed(p), qRed(c.expected), 2);
        EXPECT_NEAR(qGreen(p), qGreen(c.expected), 2);
        EXPECT_NEAR(qBlue(p), qBlue(c.expected), 2);
    }
}

// A picture with alpha composited over the background the tools draw over.
TEST(RenderBackground, PicturesAreCompositedOverTheSameColour)
{
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 255, 0));
    EXPECT_EQ(overBackground(picture, DefaultBackground).pixel(0, 0), qRgb(255, 255, 255));
    picture.setPixel(0, 0, qRgba(0, 0, 255, 255));
    EXPECT_EQ(overBackground(picture, 0xFF000000u).pixel(0, 0), qRgb(0, 0, 255));
}

QByteArray pngOf(QRgb colour)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Only PNG and JPEG bytes become pictures, told by their signature: an SVG
// document (which another reader would parse), a GIF or nothing are none.
TEST(ToolPictures, OnlyPngAndJpegAreDecoded)
{
    const QByteArray png = pngOf(qRgb(0, 255, 0));
    TIRN::Graphics2D::MMPixmap *picture = decodePicture((const uint8_t *)png.constData(), (size_t)png.size());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 2);
    freePicture(picture);
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>";
    const std::string gif = "GIF89a\x02\x00\x02\x00";
    EXPECT_EQ(decodePicture((const uint8_t *)svg.data(), svg.size()), nullptr);
    EXPECT_EQ(decodePicture((const uint8_t *)gif.data(), gif.size()), nullptr);
    EXPECT_EQ(decodePicture(nullptr, 0), nullptr);
    /* A PNG signature on bytes that are no PNG. */
    EXPECT_EQ(decodePicture((const uint8_t *)png.constData(), 12), nullptr);
}

// A use of an element in another file shows that element: the tool hands
// the file to the engine as a referenced document, and decodes the picture
// beside it as a picture.
TEST(ToolDocuments, AUseOfAnotherFilesElementIsDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("other.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect id='r' width='10' height='10' fill='#00ff00'/></svg>");
    write("blue.png", pngOf(qRgb(0, 0, 255)));
    write("main.svg", "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                      "width='20' height='10'><use xlink:href='other.svg#r'/>"
                      "<image x='10' width='10' height='10' xlink:href='blue.png'/></svg>");
    RenderInput input;
    QImage image;
    std::string error;
    ASSERT_EQ(renderSvgFile(dir.filePath("main.svg").toLocal8Bit().constData(), 20, 10, &image, &error, &input), 0)
        << error;
    EXPECT_TRUE(input.refused.empty());
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 255, 0));
    const QRgb picture = image.pixel(15, 5); // scaled: within a step or two
    EXPECT_LE(qRed(picture), 2);
    EXPECT_LE(qGreen(picture), 2);
    EXPECT_GE(qBlue(picture), 250);
}

} // namespace
