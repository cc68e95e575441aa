// Arbitrary bytes as one SVG document drawn by the render walk into a small
// target, the way a skin with off-screen buffers is drawn across frames: a
// whole drawing, a redraw by rectangles after a third of the elements
// changed, a walk with nothing changed, and a pan. Buffered groups, their
// zind:fx effects (any radii and factors), opacities and huge boxes come from
// the input. Nothing may crash, hang or leak, and the target must be given
// back after every walk.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "svg_fuzz_host.h"

namespace {

const int W = 48, H = 40;

// Marks every third element for redraw, as changes through the DOM do.
void changeSome(TIRN::MMS::Document *document)
{
    unsigned index = 0;
    TIRN::XML::XMLElement *root = document->firstChild, *e = root;
    while (e) {
        if (index++ % 3 == 0)
            e->flags |= TIRN::XML::XMLElement::F_REDRAW;
        if (e->firstChild) {
            e = e->firstChild;
            continue;
        }
        while (e && e != root && !e->nextSibling)
            e = e->parent;
        e = (e && e != root) ? e->nextSibling : nullptr;
    }
    document->documentFlags |= TIRN::MMS::Document::DF_MUTATED;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    if (size > 16384)
        return 0;
    std::vector<uint32_t> pixels((size_t)W * H, 0);
    TIRN::Graphics2D::MMContext2D context;
    context.target.width = W;
    context.target.height = H;
    context.target.bytesPerLine = W * 4;
    context.target.pixels = pixels.data();
    context.target.hasAlpha = 1;
    context.style.deviceClip = {0, 0, W, H};
    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player)
        return 0;
    FuzzHost *host = new FuzzHost(player);
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/buffers.svg", data, size, 1, &info) == 0 && player->document) {
        host->answer();
        TIRN::MMS::Renderer renderer;
        memset(&renderer, 0, sizeof renderer);
        if (renderer.initialize(player->document, &context) == 0) {
            bool drawn = false;
            renderer.redraw(true, &drawn);
            changeSome(player->document);
            renderer.redraw(false, &drawn);
            renderer.traverse();
            renderer.fastPan(5, -3);
            if (context.target.pixels != pixels.data() || context.boundsOnly || renderer.measuring)
                abort();
        }
        renderer.deinitialize();
    }
    delete host;
    MMG_destroyPlayer(player);
    return 0;
}
