// What a person sees of the demo's script timers: the status-bar skin that
// counts seconds since load, drawn at given times against images made once
// and looked at. Frames of 10 ms put the timer's firings on whole seconds.
#include "svgraster.h"

#include <gtest/gtest.h>

#include <QImage>

#include <stdlib.h>
#include <string>

namespace {

std::string source()
{
    const char *root = getenv("VESK_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/../..";
}

TEST(DemoSkins, TheStatusClockCountsTheSecondsSinceLoad)
{
    const struct {
        uint32_t time;
        const char *expected;
    } cases[] = {{0, "status-clock-0.png"}, {3000, "status-clock-3000.png"}, {3990, "status-clock-3000.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.time));
        QImage expected(QString::fromStdString(source() + "/tests/fixtures/svg/scripts/expected/" + c.expected));
        ASSERT_FALSE(expected.isNull()) << c.expected;
        // The reviewed images were drawn over a transparent target.
        RenderInput input;
        input.background = 0;
        input.timed = true;
        input.timeMs = c.time;
        input.frameMs = 10;
        QImage image;
        std::string error;
        ASSERT_EQ(renderSvgFile((source() + "/content/skins/default/demo/status-clock.svg").c_str(), 240, 24, &image,
                                &error, &input),
                  0)
            << error;
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }
}

} // namespace
