// Finding the rasteriser's font through PYM_RES_FONT_PATH: the DejaVu font
// of the Debian package is found and registered; an unset variable, a path
// longer than any fixed buffer, a missing file and a file that is no font all
// give "no font" with a line saying so, never a crash.
#include "graphics2d/text/mmfontpath.h"

#include "capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace TIRN::Graphics2D;

namespace {

class FontPath : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(FS_init(&state, 512000), FS_OK); }
    void TearDown() override
    {
        FS_exit(&state);
        unsetenv("PYM_RES_FONT_PATH");
    }

    FS_STATE state{};
};

} // namespace

TEST_F(FontPath, TheDejaVuFolderGivesTheFont)
{
    setenv("PYM_RES_FONT_PATH", VESK_DEJAVU_DIR, 1);
    char *path = MMFontFilePath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), std::string(VESK_DEJAVU_DIR) + "/DejaVuSans.ttf");
    free(path);

    ASSERT_EQ(MMAddDefaultFont(&state), 0);
    FS_OUTLINE *outline = FS_get_outline(&state, 'A');
    ASSERT_NE(outline, nullptr);
    EXPECT_GT(outline->num_points, 0);
    FS_free_char(&state, outline);
}

TEST_F(FontPath, WithoutAUsableFontTextHasNone)
{
    vesktest::ScratchDir scratch;
    scratch.write("DejaVuSans.ttf", "not a font at all");
    const std::string longPath = "/" + std::string(20000, 'd');
    struct Case {
        const char *directory; // null: unset
        const char *said;
    } cases[] = {
        { nullptr, "PYM_RES_FONT_PATH is not set" },
        { "", "PYM_RES_FONT_PATH is not set" },
        { longPath.c_str(), "cannot use the font file" },
        { "/nonexistent/fonts", "cannot use the font file /nonexistent/fonts/DejaVuSans.ttf" },
        { nullptr, "cannot use the font file" }, // the scratch folder, below
    };
    const std::string scratchPath = scratch.path().toStdString();
    cases[4].directory = scratchPath.c_str();
    for (const Case &c : cases) {
        if (c.directory)
            setenv("PYM_RES_FONT_PATH", c.directory, 1);
        else
            unsetenv("PYM_RES_FONT_PATH");
        vesktest::CaptureFd out(1);
        EXPECT_EQ(MMAddDefaultFont(&state), 2) << "case " << (&c - cases);
        EXPECT_TRUE(out.text().contains(c.said)) << out.text().constData();
        EXPECT_EQ(FS_get_outline(&state, 'A'), nullptr);
    }
}
