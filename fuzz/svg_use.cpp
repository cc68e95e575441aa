// Arbitrary bytes as one SVG (or XHTML) document drawn by the render walk
// into a small canvas: a whole redraw, a redraw after every element was
// marked for redraw, and an interrupted walk. Use elements relink what they
// show during a walk; whatever the tree, every element must be back in its
// place afterwards and nothing may crash, hang or leak.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "svg_fuzz_host.h"

namespace {

using TIRN::XML::XMLElement;

struct Place {
    XMLElement *element;
    XMLElement *parent;
    XMLElement *nextSibling;
    XMLElement *firstChild;
};

std::vector<Place> placesOf(XMLElement *root)
{
    std::vector<Place> places;
    std::vector<XMLElement *> pending = {root};
    while (!pending.empty() && places.size() < 100000) {
        XMLElement *e = pending.back();
        pending.pop_back();
        places.push_back({e, e->parent, e->nextSibling, e->firstChild});
        for (XMLElement *c = e->firstChild; c; c = c->nextSibling)
            pending.push_back(c);
    }
    return places;
}

void checkPlaces(const std::vector<Place> &places)
{
    for (const Place &p : places) {
        if (p.element->parent != p.parent || p.element->nextSibling != p.nextSibling ||
            p.element->firstChild != p.firstChild)
            abort();
    }
}

int stopSoon(void *data)
{
    return ++*(int *)data > 3 ? 1 : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    enum { Side = 48 };
    std::vector<uint32_t> pixels(Side * Side);
    TIRN::Graphics2D::MMContext2D context;
    context.target.width = Side;
    context.target.height = Side;
    context.target.bytesPerLine = Side * 4;
    context.target.pixels = pixels.data();
    context.target.hasAlpha = 1;
    context.style.deviceClip = {0, 0, Side, Side};
    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player)
        return 0;
    FuzzHost *host = new FuzzHost(player);
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/input.svg", data, size, 1, &info) == 0 && player->document &&
        player->document->firstChild) {
        host->answer();
        const std::vector<Place> places = placesOf(player->document->firstChild);
        TIRN::MMS::Renderer renderer;
        if (renderer.initialize(player->document, &context) == 0) {
            bool drawn = false;
            renderer.redraw(true, &drawn);
            checkPlaces(places);
            for (const Place &p : places)
                p.element->flags |= XMLElement::F_REDRAW;
            player->document->documentFlags |= TIRN::MMS::Document::DF_MUTATED;
            player->document->firstChild->flags &= (uint16_t)~XMLElement::F_REDRAW;
            renderer.redraw(false, &drawn);
            checkPlaces(places);
            int calls = 0;
            context.interruptCallback = stopSoon;
            context.interruptData = &calls;
            renderer.redraw(true, &drawn);
            context.interruptCallback = nullptr;
            checkPlaces(places);
        }
        renderer.deinitialize();
    }
    delete host;
    MMG_destroyPlayer(player);
    return 0;
}
