#pragma once
// Helpers of the render tests: a document loaded from text and drawn by the
// render walk into a pixel buffer of its own.
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesktest {

class Scene
{
public:
    // A width x height transparent buffer; load() gives it a document.
    Scene(int width, int height);
    ~Scene();
    Scene(const Scene &) = delete;
    Scene &operator=(const Scene &) = delete;

    // Loads SVG text (or bytes); answers the status.
    int load(const std::string &svg, const char *url = "file:///skins/test.svg");

    // The renderer's redraw: everything with all, else what changed.
    int redraw(bool all = false);
    // Everything again on a cleared buffer.
    int drawAll() { return redraw(true); }

    uint32_t pixel(int x, int y) const { return pixels[(size_t)y * width + x]; }
    void setPixel(int x, int y, uint32_t v) { pixels[(size_t)y * width + x] = v; }

    TIRN::XML::XMLElement *byId(const char *name) const;
    // Parses text as the value of opcode and sets it on element (which is
    // marked for redraw); answers setAttribute's status, or the parser's.
    int set(TIRN::XML::XMLElement *element, uint32_t opcode, const char *text);

    TIRN::MMS::Document *doc() const { return player->document; }

    int width;
    int height;
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player;
    TIRN::MMS::Renderer renderer;
    bool drawn = false;
};

// Whether two pixels differ by more than tolerance in any channel.
bool differs(uint32_t a, uint32_t b, int tolerance);

// Sets the attribute of the element with that id, redraws through the dirty
// region and checks every pixel against a full redraw of the same state.
inline void expectDirtyEqualsFull(Scene &s, const char *id, uint32_t opcode, const char *value,
                                  const std::string &what)
{
    ASSERT_EQ(0, s.set(s.byId(id), opcode, value)) << what;
    ASSERT_EQ(0, s.redraw()) << what;
    const std::vector<uint32_t> dirty = s.pixels;
    ASSERT_EQ(0, s.drawAll()) << what;
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++)
            ASSERT_EQ(s.pixel(x, y), dirty[(size_t)y * s.width + x])
                << what << " after " << id << " = " << value << ", at (" << x << ", " << y << ")";
}

} // namespace vesktest
