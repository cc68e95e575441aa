// A document, then a sequence of host calls on it, as the player's widget
// makes them: keys, pointer events anywhere (extreme coordinates too),
// focus moves in every direction, zoom, pan, rotation, matrices, custom
// viewports, seeks, ticks and redraws. Nothing may crash, hang or leak, and
// every key, pointer or focus event that moves the focus leaves it on an
// element of the focus ring or on none; only a move in a direction from a
// focus, which a nav attribute of that focus may steer, can also end on an
// element outside the ring (the one the author named).
//
// Input: two bytes (little-endian) give the document's length, the
// document follows, the rest are the calls.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/focus/focus.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include "fuzz_support.h"
#include "svg_fuzz_host.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct Calls {
    const uint8_t *data;
    size_t size;
    size_t at = 0;
    bool done() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int32_t word()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= (uint32_t)byte() << (8 * i);
        return (int32_t)v;
    }
    /* A coordinate: mostly inside a small pixmap, sometimes anything. */
    int coordinate()
    {
        const uint8_t b = byte();
        return b < 200 ? b % 80 - 8 : word();
    }
    /* A 16.16 value: mostly modest, sometimes anything. */
    int32_t fixed()
    {
        const uint8_t b = byte();
        return b < 200 ? (int32_t)(b % 64) * 0x4000 - 0x40000 : word();
    }
};

uint32_t clockNow;

uint32_t timeSource(void *)
{
    return clockNow;
}

void followLink(void *, const char *, int, MMGPlayer *) {}

void requestNothing(void *, const char *, int, TIRN::MMS::Document *) {}

void decodeNothing(void *, char *key, char *mediaType, uint8_t *bytes, uint32_t)
{
    TIRN::Graphics2D::mmFree(key);
    TIRN::Graphics2D::mmFree(mediaType);
    TIRN::Graphics2D::mmFree(bytes);
}

TIRN::XML::XMLElement *focusOf(MMGPlayer *player)
{
    TIRN::MMS::Document *document = MMG_getDocument(player);
    return document ? document->focusedElement : nullptr;
}

/* An event that moved the focus put it on an element of the ring or on
 * none, or, when it was a move in a direction from a focus (a key may be
 * one), on what that focus's nav attribute may name. */
void checkFocusMove(MMGPlayer *player, const TIRN::XML::XMLElement *before, bool directional)
{
    TIRN::XML::XMLElement *after = focusOf(player);
    fuzzCheck(after == before || !after || TIRN::MMS::isFocusable(after) || (before && directional));
}

void run(MMGPlayer *player, Calls &calls, TIRN::Graphics2D::MMPixmap *pixmap)
{
    for (int n = 0; n < 96 && !calls.done(); ++n) {
        const TIRN::XML::XMLElement *focus = focusOf(player);
        const uint8_t call = calls.byte() % 16;
        bool directional = call == 0;
        switch (call) {
        case 0:
            MMG_keyEvent(player, 0, (uint32_t)calls.word());
            break;
        case 1: {
            const int kind = calls.byte() % 5;
            const int x = calls.coordinate();
            MMG_mouseEvent(player, kind, x, calls.coordinate());
            break;
        }
        case 2: {
            const uint32_t direction = calls.byte() % 14;
            directional = direction >= TIRN::MMS::FOCUS_UP && direction <= TIRN::MMS::FOCUS_UP_LEFT;
            MMG_focus(player, direction);
            break;
        }
        case 3:
            MMG_zoom(player, calls.fixed());
            break;
        case 4: {
            const int32_t x = calls.fixed(), y = calls.fixed();
            MMG_zoomCenter(player, x, y, calls.fixed());
            break;
        }
        case 5: {
            const int32_t dx = calls.byte() < 128 ? (int32_t)(calls.byte() % 32 - 16) * 0x10000 : calls.fixed();
            MMG_pan(player, dx, calls.fixed());
            break;
        }
        case 6:
            MMG_seekTime(player, calls.word() % 100000);
            break;
        case 7: {
            if (calls.byte() & 1) {
                MMG_redraw(player, nullptr);
            } else {
                MMGRect rect = {calls.fixed(), calls.fixed(), calls.fixed(), calls.fixed()};
                MMG_redraw(player, &rect);
            }
            break;
        }
        case 8: {
            clockNow += calls.byte() * 4u;
            int state;
            MMG_timeUpdate(player, &state, 0);
            break;
        }
        case 9: {
            const int32_t x = calls.fixed(), y = calls.fixed();
            MMG_rotateCenter(player, x, y, calls.fixed());
            break;
        }
        case 10: {
            if (calls.byte() & 1) {
                MMG_setViewport(player, nullptr);
            } else {
                MMGRect rect = {calls.fixed(), calls.fixed(), calls.fixed(), calls.fixed()};
                MMG_setViewport(player, &rect);
            }
            break;
        }
        case 11: {
            TIRN::MMS::Document *document = MMG_getDocument(player);
            MMG_setDocumentFocus(player, (calls.byte() & 1) && document ? document->firstChild : nullptr);
            break;
        }
        case 12:
            MMG_reset(player);
            break;
        case 13: {
            TIRN::Graphics2D::MMMatrix2D m = {calls.fixed(), calls.fixed(), calls.fixed(),
                                              calls.fixed(), calls.fixed(), calls.fixed()};
            MMG_setMatrix(player, &m);
            break;
        }
        case 14:
            MMG_pause(player, calls.byte() & 1);
            break;
        case 15:
            MMG_updatePixmap(player, (calls.byte() & 3) ? pixmap : nullptr);
            break;
        }
        if (call <= 2)
            checkFocusMove(player, focus, directional);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    if (size < 2)
        return 0;
    size_t length = (size_t)data[0] | (size_t)data[1] << 8;
    if (length > size - 2)
        length = size - 2;
    std::vector<uint32_t> pixels(64 * 48, 0);
    TIRN::Graphics2D::MMPixmap pixmap = {};
    pixmap.width = 64;
    pixmap.height = 48;
    pixmap.bytesPerLine = 64 * 4;
    pixmap.pixels = pixels.data();
    pixmap.hasAlpha = 1;
    TIRN::Graphics2D::MMContext2D *context = MMG_createGC();
    MMGPlayer *player = context ? MMG_createPlayer(context, &pixmap) : nullptr;
    if (!player) {
        MMG_destroyGC(context);
        return 0;
    }
    clockNow = 1;
    MMGCallbacks callbacks = {};
    callbacks.requestResource = requestNothing;
    callbacks.followHyperlink = followLink;
    callbacks.decodeImage = decodeNothing;
    callbacks.timeSource = timeSource;
    MMG_registerCallbacks(player, &callbacks, nullptr);
    MMGDocumentInfo info;
    if (MMG_createDocument(player, "file:///fuzz/input.svg", data + 2, length, 1, &info) == 0 ||
        MMG_getDocument(player)) {
        MMG_redraw(player, nullptr);
        Calls calls = {data + 2 + length, size - 2 - length};
        run(player, calls, &pixmap);
    }
    MMG_destroyPlayer(player);
    MMG_destroyGC(context);
    return 0;
}
