// Arbitrary bytes as one SVG document, drawn into a small buffer; then every
// element is measured (getBBox), every element's preferred size asked in
// both directions with its ancestors applied, and every g laid out as a row
// and as a column. Nothing may crash, hang, leak or overflow, and the
// drawing state must be as it was after each measure.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "svg_fuzz_host.h"

namespace {

using TIRN::MMS::Renderer;
using TIRN::XML::XMLElement;

void measureAll(Renderer &renderer, XMLElement *root)
{
    unsigned visited = 0;
    for (XMLElement *e = root; e && visited < 4000; visited++) {
        const uint16_t depth = renderer.styleStack.count;
        TIRN::Graphics2D::MMFixedRegion box;
        TIRN::MMS::getBBox(&renderer, e, &box);
        if (renderer.styleStack.count != depth)
            abort();
        if (renderer.applyAncestors(e) == 0) {
            if (renderer.preAction(e) == TIRN::MMS::RS_OK) {
                TIRN::MMS::MMLayoutData size;
                TIRN::MMS::getPreferredSize(&renderer, e, TIRN::MMS::BOX_HORIZONTAL, &size);
                TIRN::MMS::getPreferredSize(&renderer, e, TIRN::MMS::BOX_VERTICAL, &size);
                if (e->type == TIRN::MMS::DTDNumbers::ELEM_g) {
                    TIRN::MMS::MMDimension row = {TIRN::MMS::LayoutSizeUnset, TIRN::MMS::LayoutSizeUnset};
                    TIRN::MMS::MMDimension column = {TIRN::MMS::LayoutSizeUnset, 50 << 16};
                    TIRN::MMS::applyLayout(&renderer, e, TIRN::MMS::BOX_HORIZONTAL, &row);
                    TIRN::MMS::applyLayout(&renderer, e, TIRN::MMS::BOX_VERTICAL, &column);
                }
                renderer.postAction(e);
            }
            renderer.unapplyAncestors(e);
        }
        if (renderer.styleStack.count != depth)
            abort();
        if (e->firstChild) {
            e = e->firstChild;
            continue;
        }
        while (e && e != root && !e->nextSibling)
            e = e->parent;
        e = e && e != root ? e->nextSibling : nullptr;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    std::vector<uint32_t> pixels(64 * 48);
    TIRN::Graphics2D::MMContext2D context;
    context.target.width = 64;
    context.target.height = 48;
    context.target.bytesPerLine = 64 * 4;
    context.target.pixels = pixels.data();
    context.style.deviceClip = {0, 0, 64, 48};
    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player)
        return 0;
    FuzzHost *host = new FuzzHost(player);
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/input.svg", data, size, 1, &info) == 0 && player->document) {
        host->answer();
        player->document->host.rightToLeft = size & 1;
        Renderer renderer;
        memset(&renderer, 0, sizeof renderer);
        if (renderer.initialize(player->document, &context) == 0) {
            bool drawn = false;
            renderer.redraw(true, &drawn);
            measureAll(renderer, player->document->firstChild);
            renderer.redraw(false, &drawn);
        }
        renderer.deinitialize();
    }
    delete host;
    MMG_destroyPlayer(player);
    return 0;
}
