// Animations through the redraw cycle: a document redrawn frame by frame
// from what its animations changed shows the same pixels as the document
// drawn whole at the last frame.
#include "load_support.h"
#include "render/render_support.h"

#include "svg/namespaces/core/document/document.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

using namespace vesktest;

namespace {

std::string fixtureText(const char *name)
{
    std::vector<uint8_t> bytes = svgFixture(std::string("animation/") + name);
    return std::string(bytes.begin(), bytes.end());
}

int differingPixels(const Scene &a, const Scene &b)
{
    int differing = 0;
    for (size_t p = 0; p < a.pixels.size(); ++p)
        differing += a.pixels[p] != b.pixels[p];
    return differing;
}

TEST(AnimatedRedraw, FrameByFrameEqualsDrawingWhole)
{
    for (const char *name : {"moving-rect.svg", "colour-fade.svg", "rotating-group.svg", "motion-path.svg"}) {
        SCOPED_TRACE(name);
        const std::string text = fixtureText(name);
        Scene framed(64, 48), whole(64, 48);
        ASSERT_EQ(framed.load(text), 0);
        ASSERT_EQ(whole.load(text), 0);
        framed.drawAll();
        for (uint32_t t = 0; t <= 2600; t += 66) {
            framed.doc()->sampleAnimations(t, 0);
            whole.doc()->sampleAnimations(t, 0);
            ASSERT_EQ(framed.redraw(), 0);
        }
        ASSERT_EQ(whole.drawAll(), 0);
        EXPECT_EQ(differingPixels(framed, whole), 0);
    }
}

} // namespace

namespace {

std::string groupDocument(const char *animation)
{
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>"
                       "<g fill='#FF0000' font-size='30'>") +
           animation + "<rect width='16' height='16'/><text x='20' y='40'>H</text></g></svg>";
}

int inkRightOf(const Scene &scene, int x0)
{
    int inked = 0;
    for (int y = 0; y < scene.height; ++y)
        for (int x = x0; x < scene.width; ++x)
            inked += (scene.pixel(x, y) & 0xFF000000u) != 0;
    return inked;
}

/* fill and font-size animated on a group reach the children that inherit
 * them: the group is applied with its animations before its children, and
 * a text's layout, whose runs keep the style they were built in, is built
 * again once the inherited font or paints differ (before, a text drawn once
 * kept its first colour and size whatever its group became). Redrawn frame
 * by frame from what changed, or drawn whole again at the end, the document
 * shows what it shows drawn only at the end; the measuring pass of a dirty
 * redraw keeps the text's box (a glyph the cache does not take used to add
 * none there, so the text fell outside the group's next dirty rectangle). */
TEST(AnimatedRedraw, AGroupsAnimatedFillAndFontSizeReachItsChildren)
{
    for (const char *animation : {"<animateColor attributeName='fill' from='#FF0000' to='#0000FF' dur='2s' "
                                  "fill='freeze'/>",
                                  "<animate attributeName='font-size' from='30' to='8' dur='2s' fill='freeze'/>",
                                  "<animate attributeName='font-size' from='8' to='30' dur='2s' fill='freeze'/>"}) {
        SCOPED_TRACE(animation);
        const std::string text = groupDocument(animation);
        Scene framed(64, 48), again(64, 48), once(64, 48), still(64, 48);
        for (Scene *scene : {&framed, &again, &once, &still})
            ASSERT_EQ(scene->load(text), 0);
        ASSERT_EQ(framed.drawAll(), 0);
        ASSERT_EQ(again.drawAll(), 0);
        ASSERT_EQ(still.drawAll(), 0);
        for (uint32_t t = 0; t <= 2100; t += 100) {
            framed.doc()->sampleAnimations(t, 0);
            ASSERT_EQ(framed.redraw(), 0);
        }
        for (Scene *scene : {&again, &once}) {
            scene->doc()->sampleAnimations(0, 0);
            scene->doc()->sampleAnimations(2100, 0);
            ASSERT_EQ(scene->drawAll(), 0);
        }
        int againDiffers = 0, framedDiffers = 0, blueText = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                againDiffers += again.pixel(x, y) != once.pixel(x, y);
                framedDiffers += framed.pixel(x, y) != once.pixel(x, y);
                blueText += x >= 20 && again.pixel(x, y) == 0xFF0000FFu;
            }
        EXPECT_EQ(againDiffers, 0);
        EXPECT_EQ(framedDiffers, 0);
        if (strstr(animation, "animateColor")) {
            EXPECT_EQ(again.pixel(8, 8), 0xFF0000FFu) << "the rect takes the group's animated fill";
            EXPECT_GT(blueText, 20) << "and so does the text";
        } else if (strstr(animation, "from='30'")) {
            EXPECT_LT(4 * inkRightOf(again, 20), inkRightOf(still, 20)) << "the H shrinks with the group";
        } else {
            EXPECT_EQ(inkRightOf(framed, 20), inkRightOf(still, 20)) << "grown back to the group's own 30";
        }
    }
}

/* Animated stops and gradient attributes: every element painted with the
 * gradient is redrawn at the animation's times, frame by frame as when
 * drawn whole, including the stops of a gradient two shapes share. */
TEST(AnimatedRedraw, AnimatedStopsRedrawWhatTheyPaint)
{
    const std::string text =
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='48'>"
        "<linearGradient id='g' x1='0' x2='1'>"
        "<stop offset='0' stop-color='#FF0000'><animate attributeName='offset' from='0' to='0.8' dur='2s' "
        "fill='freeze'/></stop>"
        "<stop offset='1' stop-color='#0000FF' stop-opacity='1'><animateColor attributeName='stop-color' "
        "from='#0000FF' to='#00FF00' dur='1s' begin='0.5s' fill='freeze'/><animate attributeName='stop-opacity' "
        "from='1' to='0.3' dur='2s'/></stop>"
        "<animate attributeName='x2' from='1' to='0.3' dur='1.5s' fill='freeze'/></linearGradient>"
        "<rect x='2' y='2' width='28' height='20' fill='url(#g)'/>"
        "<circle cx='45' cy='30' r='14' fill='url(#g)'/></svg>";
    Scene framed(64, 48), whole(64, 48), first(64, 48);
    ASSERT_EQ(framed.load(text), 0);
    ASSERT_EQ(whole.load(text), 0);
    ASSERT_EQ(first.load(text), 0);
    ASSERT_EQ(framed.drawAll(), 0);
    ASSERT_EQ(first.drawAll(), 0);
    for (uint32_t t = 0; t <= 2100; t += 150) {
        framed.doc()->sampleAnimations(t, 0);
        whole.doc()->sampleAnimations(t, 0);
        ASSERT_EQ(framed.redraw(), 0);
        ASSERT_EQ(whole.drawAll(), 0);
        EXPECT_EQ(differingPixels(framed, whole), 0) << "at " << t << " ms";
    }
    EXPECT_NE(whole.pixels, first.pixels) << "the animations show";
}

} // namespace
