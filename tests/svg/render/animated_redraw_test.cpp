// Animations through the redraw cycle: a document redrawn frame by frame
// from what its animations changed shows the same pixels as the document
// drawn whole at the last frame.
#include "load_support.h"
#include "render/render_support.h"

#include "svg/namespaces/core/document/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vesktest;

namespace {

std::string fixtureText(const char *name)
{
    std::vector<uint8_t> bytes = svgFixture(std::string("animation/") + name);
    return std::string(bytes.begin(), bytes.end());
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
        int differing = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                differing += framed.pixel(x, y) != whole.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
