// Arbitrary bytes as one SVG document drawn by the render walk into a small
// pixmap: a full redraw, a change redrawn through the dirty region, a pan,
// an element applied alone and one discarded. Nothing may crash, hang, leak
// or write outside the pixmap (a border of sentinel pixels around it), and
// every redraw of the dirty region leaves the pixels a full redraw gives.
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/scan/mmscan.h"

#include "fuzz_support.h"
#include "svg_fuzz_host.h"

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

// Redraws what is dirty, then everything, and aborts when the two differ by
// a single bit, in either way of covering pixels, or either wrote outside
// the pixmap.
void checkDirtyRedraw(TIRN::MMS::Renderer &renderer, const BorderedTarget &target, int width, int height)
{
    bool drawn = false;
    renderer.redraw(false, &drawn);
    target.checkBorder();
    std::vector<uint32_t> dirty;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            dirty.push_back(target.at(x, y));
    renderer.redraw(true, &drawn);
    target.checkBorder();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            fuzzCheck(dirty[(size_t)y * width + x] == target.at(x, y));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    const int width = 48, height = 40;
    TIRN::Graphics2D::MMContext2D context;
    BorderedTarget target(context, width, height);
    context.target.hasAlpha = 1;
    context.style.deviceClip = {0, 0, width, height};
    context.style.viewportMatrix.translate(-0x8000, -0x8000);
    // Both ways of covering pixels, chosen by the input's length so that the
    // document itself stays a plain file.
    if (size & 1)
        context.style.antiAliasing = TIRN::Graphics2D::MM_ANTIALIAS_EXACT;
    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player)
        return 0;
    FuzzHost *host = new FuzzHost(player);
    MMGDocumentInfo info;
    TIRN::MMS::Renderer renderer;
    memset(&renderer, 0, sizeof renderer);
    if (MMG_createDocument(player, "file:///fuzz/input.svg", data, size, 1, &info) == 0 && player->document &&
        player->document->firstChild && renderer.initialize(player->document, &context) == 0) {
        host->answer();
        bool drawn = false;
        renderer.redraw(true, &drawn);
        target.checkBorder();
        XMLElement *last = lastElement(player->document->firstChild);
        last->setAttribute(TIRN::MMS::DTDNumbers::ATTR_fill, TIRN::XML::VK_PAINT, TIRN::XML::wordData(0xFF00FF00u));
        checkDirtyRedraw(renderer, target, width, height);
        renderer.fastPan(3, -2);
        target.checkBorder();
        renderer.getUpdatedCTM(last);
        if (last != player->document->firstChild && player->document->discardList.push(&last) == 0)
            checkDirtyRedraw(renderer, target, width, height);
        bool tick = true;
        renderer.timeUpdate(40, &tick, &drawn);
        target.checkBorder();
    }
    renderer.deinitialize();
    delete host;
    MMG_destroyPlayer(player);
    return 0;
}
