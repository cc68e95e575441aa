// The demo's skins (content/skins/default) draw in a widget exactly as the engine's
// own tool draws the same files, plain and gzip-compressed alike, and the view skin
// looks as reviewed.
#include "tags_support.h"

#include "svgraster.h"

#include <QFile>

#include <zlib.h>

#include <string>

using namespace widgettest;

namespace {

// The skins of content/skins/default, by their path below it.
const char *const kDemoSkins[] = {"view/view.svg", "button/button.svg", "label/label.svg"};

std::string demoSkin(const char *name)
{
    return std::string(VESK_CONTENT_DIR) + "/skins/default/" + name;
}

// A one-member gzip file of the bytes, made by zlib itself.
QByteArray gzipOf(const QByteArray &bytes)
{
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size())) + 32), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The largest difference of one channel between two images of one size; -1 for
// different sizes.
int largestChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

TEST(DemoSkins, DrawInAWidgetAsTheEnginesToolDrawsThemPlainAndCompressed)
{
    CanvasFixture fixture;
    vesktest::ScratchDir scratch;
    for (const char *name : kDemoSkins) {
        SCOPED_TRACE(name);
        const std::string plain = demoSkin(name);
        QImage reference;
        std::string error;
        // The canvas starts transparent: the tool draws over the same.
        RenderInput transparent;
        transparent.background = 0;
        ASSERT_EQ(renderSvgFile(plain.c_str(), 240, 320, &reference, &error, &transparent), 0) << error;

        QFile source(QString::fromStdString(plain));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const std::string compressed =
            scratch.write(QStringLiteral("skin.svgz"), gzipOf(source.readAll())).toStdString();

        QImage fromTool;
        ASSERT_EQ(renderSvgFile(compressed.c_str(), 240, 320, &fromTool, &error, &transparent), 0) << error;
        EXPECT_EQ(largestChannelDifference(fromTool, reference), 0);
        for (const std::string &file : {plain, compressed}) {
            std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), file));
            ASSERT_NE(widget->engineDocument(), nullptr) << file;
            EXPECT_EQ(largestChannelDifference(fixture.paintAll(), reference), 0) << file;
        }
    }
}

TEST(DemoSkins, TheViewSkinLooksAsReviewed)
{
    QImage drawn;
    std::string error;
    // Reviewed as the canvas draws it, over a transparent start.
    RenderInput transparent;
    transparent.background = 0;
    ASSERT_EQ(renderSvgFile(demoSkin("view/view.svg").c_str(), 240, 320, &drawn, &error, &transparent), 0) << error;
    // With VESK_WRITE_SCREENS set the drawing becomes the reference, to be looked at.
    if (qEnvironmentVariableIsSet("VESK_WRITE_SCREENS")) {
        ASSERT_TRUE(drawn.save(vesktest::fixture(QStringLiteral("tags/view-skin.png")), "PNG"));
    }
    const QImage reviewed(vesktest::fixture(QStringLiteral("tags/view-skin.png")));
    ASSERT_FALSE(reviewed.isNull());
    EXPECT_EQ(largestChannelDifference(drawn, reviewed), 0);
}
