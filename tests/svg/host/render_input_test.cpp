// svgrender's input: focus moves and a click given to the document after
// its first drawing, through the player's calls.
#include "svgraster.h"

#include <gtest/gtest.h>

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

} // namespace
