// The engine without its script bindings: a program of vesk_svg_engine alone
// (no Qt, no KJS, no test support on Qt) loads and draws a document with a
// script and a handler, which are left unrun.
#include "svg/namespaces/core/document/scripthooks.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TIRN::MMS::ScriptHooks;

TEST(ScriptlessEngine, HasNoScriptHooks)
{
    EXPECT_EQ(ScriptHooks::active.create, nullptr);
    EXPECT_EQ(ScriptHooks::active.addScript, nullptr);
}

TEST(ScriptlessEngine, DrawsADocumentAndLeavesItsScriptsUnrun)
{
    const int size = 8;
    std::vector<uint32_t> pixels(size * size, 0);
    TIRN::Graphics2D::MMContext2D context;
    context.target.width = size;
    context.target.height = size;
    context.target.bytesPerLine = size * 4;
    context.target.pixels = pixels.data();
    context.target.hasAlpha = 1;
    context.style.deviceClip = {0, 0, size, size};
    MMGPlayer *player = MMG_createPlayer(&context, &context.target);
    ASSERT_NE(player, nullptr);

    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:ev=\"http://www.w3.org/2001/xml-events\""
                            " width=\"8\" height=\"8\">"
                            "<rect id=\"r\" width=\"8\" height=\"8\" fill=\"#0000ff\">"
                            "<handler ev:event=\"load\">document.getElementById('r').setAttribute('fill', 'red')</handler>"
                            "</rect>"
                            "<script>document.getElementById('r').setAttribute('fill', 'red')</script></svg>";
    MMGDocumentInfo info;
    ASSERT_EQ(MMG_createDocument(player, "scriptless.svg", (const uint8_t *)svg.data(), svg.size(), 1, &info), 0);
    EXPECT_EQ(MMG_getDocument(player)->scriptEngine, nullptr);
    ASSERT_EQ(MMG_redraw(player, nullptr), 0);
    EXPECT_EQ(pixels[size * size / 2 + size / 2], 0xff0000ffu);

    MMG_destroyPlayer(player);
}

} // namespace
