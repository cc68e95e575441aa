// Skin scripts as svgrender plays them: animation control from a load script
// and from a click, and every path and animation value read as text and
// written back drawing the same, checked by pixels at chosen times.
#include "svgraster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <stdlib.h>
#include <string>
#include <vector>

namespace {

std::string fixture(const char *name)
{
    const char *root = getenv("VESK_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/svg/scripts/" + name;
}

QImage renderAt(const char *name, int width, int height, uint32_t time, const std::vector<SvgClick> &clicks)
{
    QImage image;
    std::string error;
    EXPECT_EQ(renderSvgFileAt(fixture(name).c_str(), width, height, time, 16, clicks, &image, &error), 0) << error;
    return image.convertToFormat(QImage::Format_ARGB32);
}

SvgClick clickOn(const char *id, uint32_t time)
{
    SvgClick click;
    click.id = id;
    click.time = time;
    return click;
}

// Which of the squares of animation_control.svg are red: "r" red, "b" blue,
// left to right "later", "soon", "now", "cut".
std::string redSquares(const QImage &image)
{
    std::string colours;
    for (int x = 5; x < 40; x += 10) {
        const QRgb pixel = image.pixel(x, 5);
        colours += pixel == qRgb(255, 0, 0) ? 'r' : pixel == qRgb(0, 0, 255) ? 'b' : '?';
    }
    return colours;
}

// From the load script, beginElementAt(1.5) begins 1500 ms after load,
// beginElementAt(0.001) at once (0.001 s is 0 ms) and beginElement at once;
// endElementAt(-0.5) from a click at 1000 ms ends the running square at once
// (500 ms, already past; -1.5 s or +0.5 s would keep it red).
TEST(SkinScriptsRender, AnimationControlTakesEffectFromLoadScriptsAndClicks)
{
    const struct {
        uint32_t time;
        const char *squares;
    } cases[] = {{0, "brrr"}, {999, "brrr"}, {1000, "brrb"}, {1100, "brrb"}, {1499, "brrb"}, {1500, "rrrb"},
                 {2000, "rrrb"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        std::vector<SvgClick> clicks;
        if (c.time >= 1000)
            clicks.push_back(clickOn("stop", 1000));
        EXPECT_EQ(redSquares(renderAt("animation_control.svg", 50, 10, c.time, clicks)), c.squares);
    }
}

// The pixels of a and b that differ, outside the square of "writer".
int differences(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += !(x >= 80 && x < 90 && y >= 50) && a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Read and written back, the values of a transform, a colour, a path, a
// number and a motion animation, and a path's data, draw as before.
TEST(SkinScriptsRender, PathsAndAnimationValuesWrittenBackDrawTheSame)
{
    const QImage still = renderAt("trait_roundtrip.svg", 100, 60, 0, {});
    for (uint32_t time : {400u, 700u, 1500u}) {
        SCOPED_TRACE(time);
        const QImage begun = renderAt("trait_roundtrip.svg", 100, 60, time, {clickOn("starter", 100)});
        const QImage rewritten =
            renderAt("trait_roundtrip.svg", 100, 60, time, {clickOn("writer", 50), clickOn("starter", 100)});
        EXPECT_EQ(rewritten.pixel(85, 55), qRgb(0, 0, 0)) << "a value was not written back";
        EXPECT_GT(differences(begun, still), 0);
        EXPECT_EQ(differences(rewritten, begun), 0);
    }
}

} // namespace
