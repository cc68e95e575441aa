// Arbitrary bytes as one SVG document drawn by the render walk into a small
// pixmap: a full redraw, a change redrawn through the dirty region, a pan,
// an element applied alone and one discarded. Nothing may crash, hang, leak
// or write outside the pixmap.
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using TIRN::XML::XMLElement;

// The last element of the tree in document order.
XMLElement *lastElement(XMLElement *root)
{
    XMLElement *e = root;
    while (e) {
        XMLElement *child = e->firstChild;
        if (!child)
            return e;
        while (child->nextSibling)
            child = child->nextSibling;
        e = child;
    }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int width = 48, height = 40;
    std::vector<uint32_t> pixels((size_t)width * height);
    TIRN::Graphics2D::MMContext2D context;
    context.target.width = width;
    context.target.height = height;
    context.target.bytesPerLine = width * 4;
    context.target.pixels = pixels.data();
    context.target.hasAlpha = 1;
    context.style.deviceClip = {0, 0, width, height};
    context.style.viewportMatrix.translate(-0x8000, -0x8000);
    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player)
        return 0;
    MMGDocumentInfo info;
    TIRN::MMS::Renderer renderer;
    memset(&renderer, 0, sizeof renderer);
    if (MMG_createDocument(player, "file:///fuzz/input.svg", data, size, 1, &info) == 0 && player->document &&
        player->document->firstChild && renderer.initialize(player->document, &context) == 0) {
        bool drawn = false;
        renderer.redraw(true, &drawn);
        XMLElement *last = lastElement(player->document->firstChild);
        last->setAttribute(TIRN::MMS::DTDNumbers::ATTR_fill, TIRN::XML::VK_PAINT, TIRN::XML::wordData(0xFF00FF00u));
        renderer.redraw(false, &drawn);
        renderer.fastPan(3, -2);
        renderer.getUpdatedCTM(last);
        if (last != player->document->firstChild && player->document->discardList.push(&last) == 0)
            renderer.redraw(false, &drawn);
        bool tick = true;
        renderer.timeUpdate(40, &tick, &drawn);
    }
    renderer.deinitialize();
    MMG_destroyPlayer(player);
    return 0;
}
