// Animated documents drawn as sampled at given times (with clicks delivered
// on the way), against images made once and looked at: a moving rect, a
// colour fade, a rotating group, motion along a path, a begin on click.
#include "svgraster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <stdlib.h>
#include <string>
#include <vector>

namespace {

std::string fixtures()
{
    const char *root = getenv("VESK_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/svg/animation/";
}

// The largest difference of any channel between the two images.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int d[4] = {qRed(p[x]) - qRed(q[x]), qGreen(p[x]) - qGreen(q[x]), qBlue(p[x]) - qBlue(q[x]),
                        qAlpha(p[x]) - qAlpha(q[x])};
            for (int v : d)
                largest = std::max(largest, std::abs(v));
        }
    }
    return largest;
}

TEST(AnimationRender, DocumentsAtTheirTimesMatchTheReviewedImages)
{
    struct Case {
        const char *document;
        uint32_t time;
        std::vector<SvgClick> clicks;
        const char *expected;
    } cases[] = {
        {"moving-rect.svg", 0, {}, "moving-rect-0.png"},
        {"moving-rect.svg", 1000, {}, "moving-rect-1000.png"},
        {"moving-rect.svg", 3000, {}, "moving-rect-3000.png"},
        {"colour-fade.svg", 0, {}, "colour-fade-0.png"},
        {"colour-fade.svg", 500, {}, "colour-fade-500.png"},
        {"colour-fade.svg", 1000, {}, "colour-fade-1000.png"},
        {"colour-fade.svg", 3000, {}, "colour-fade-1000.png"},
        {"rotating-group.svg", 500, {}, "rotating-group-500.png"},
        {"rotating-group.svg", 1000, {}, "rotating-group-1000.png"},
        {"rotating-group.svg", 5000, {}, "rotating-group-1000.png"},
        {"motion-path.svg", 0, {}, "motion-path-0.png"},
        {"motion-path.svg", 1000, {}, "motion-path-1000.png"},
        {"motion-path.svg", 3000, {}, "motion-path-3000.png"},
        {"begin-on-click.svg", 500, {}, "begin-on-click-unclicked-500.png"},
        {"begin-on-click.svg", 500, {{"button", 200}}, "begin-on-click-500.png"},
        {"begin-on-click.svg", 1700, {{"button", 200}}, "begin-on-click-1700.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.document) + " at " + std::to_string(c.time));
        QImage expected(QString::fromStdString(fixtures() + "expected/" + c.expected));
        ASSERT_FALSE(expected.isNull()) << c.expected;
        QImage image;
        std::string error;
        ASSERT_EQ(renderSvgFileAt((fixtures() + c.document).c_str(), expected.width(), expected.height(), c.time, 16,
                                  c.clicks, &image, &error),
                  0)
            << error;
        image = image.convertToFormat(QImage::Format_ARGB32);
        /* The reviewed images were taken over a transparent target; the
         * tools draw over white. */
        expected = overBackground(expected, DefaultBackground);
        EXPECT_LE(largestDifference(image, expected), 1);
    }
}

TEST(AnimationRender, AClickOnNoElementIsAnError)
{
    QImage image;
    std::string error;
    EXPECT_NE(renderSvgFileAt((fixtures() + "begin-on-click.svg").c_str(), 48, 32, 500, 16, {{"nothing", 100}}, &image,
                              &error),
              0);
    EXPECT_NE(error.find("nothing"), std::string::npos);
}

} // namespace
