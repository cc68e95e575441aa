/* The player's walk, the pending-change step and the document's time
 * update. */
#include "svg/namespaces/core/host/playerwalk.h"

#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMRegion;
using TIRN::MMS::Document;
using TIRN::MMS::Renderer;

namespace {

int16_t toPixel(int64_t value)
{
    return (int16_t)(value < -32767 ? -32767 : value > 32767 ? 32767 : value);
}

/* The viewport the walk lays the root out in: the custom one, else the
 * whole target. */
void setLayoutViewport(MMGPlayer *player, Renderer *renderer)
{
    const TIRN::Graphics2D::MMPixmap &target = player->context->target;
    MMFixed x = 0, y = 0, width = (MMFixed)target.width << 16, height = (MMFixed)target.height << 16;
    if (player->changes & MMGPlayer::CUSTOM_VIEWPORT) {
        x = player->viewportX1;
        y = player->viewportY1;
        width = (MMFixed)((int64_t)player->viewportX2 - player->viewportX1);
        height = (MMFixed)((int64_t)player->viewportY2 - player->viewportY1);
    }
    renderer->engine.viewport = TIRN::MMS::SVGViewport{x, y, width, height};
    renderer->engine.workingViewport = renderer->engine.viewport;
    renderer->engine.svgWidth = width;
    renderer->engine.svgHeight = height;
    renderer->documentState.hostWidth = width >> 16;
    renderer->documentState.hostHeight = height >> 16;
    renderer->background = target.fillColour;
}

} // namespace

Renderer *playerRenderer(MMGPlayer *player)
{
    if (!player || !player->document || !player->context)
        return nullptr;
    if (player->renderer && player->renderer->document == player->document)
        return player->renderer;
    releasePlayerRenderer(player);
    Renderer *renderer = (Renderer *)TIRN::Graphics2D::mmAlloc(sizeof(Renderer));
    if (!renderer)
        return nullptr;
    memset((void *)renderer, 0, sizeof *renderer);
    if (renderer->initialize(player->document, player->context) != 0) {
        renderer->deinitialize();
        TIRN::Graphics2D::mmFree(renderer);
        return nullptr;
    }
    player->renderer = renderer;
    player->document->renderer = renderer;
    return renderer;
}

void releasePlayerRenderer(MMGPlayer *player)
{
    Renderer *renderer = player ? player->renderer : nullptr;
    if (!renderer)
        return;
    if (player->document && player->document->renderer == renderer)
        player->document->renderer = nullptr;
    renderer->deinitialize();
    TIRN::Graphics2D::mmFree(renderer);
    player->renderer = nullptr;
}

PendingChanges::PendingChanges(MMGPlayer *player)
    : mPlayer(player), mResult(GO), mPixmapTaken(false), mCustom(false)
{
    TIRN::Graphics2D::MMContext2D *context = player->context;
    TIRN::Graphics2D::MMStyle &style = context->style;
    if (player->changes & MMGPlayer::PIXMAP_CHANGED) {
        if (!player->pixmap || !player->pixmap->pixels) {
            mResult = NO_PIXELS;
            return;
        }
        context->target = *player->pixmap;
        style.deviceClip = MMRegion{0, 0, (int16_t)player->pixmap->width, (int16_t)player->pixmap->height};
        style.clipPolygon = nullptr;
        style.clipPointCount = 0;
        player->changes &= ~(uint32_t)MMGPlayer::PIXMAP_CHANGED;
        mPixmapTaken = true;
    } else if (!context->target.pixels) {
        mResult = NO_PIXELS;
        return;
    }
    player->changes &= ~(uint32_t)MMGPlayer::VIEWPORT_CHANGED;
    if (Renderer *renderer = playerRenderer(player))
        setLayoutViewport(player, renderer);
    if (!(player->changes & MMGPlayer::CUSTOM_VIEWPORT))
        return;
    memcpy((void *)&mSaved, (const void *)&style, sizeof mSaved);
    mCustom = true;
    /* Lower edges down, upper edges up. */
    MMRegion clip = style.deviceClip;
    const int16_t x1 = toPixel((int64_t)player->viewportX1 >> 16), y1 = toPixel((int64_t)player->viewportY1 >> 16);
    const int16_t x2 = toPixel(((int64_t)player->viewportX2 + 0xFFFF) >> 16);
    const int16_t y2 = toPixel(((int64_t)player->viewportY2 + 0xFFFF) >> 16);
    if (x1 > clip.x1) clip.x1 = x1;
    if (y1 > clip.y1) clip.y1 = y1;
    if (x2 < clip.x2) clip.x2 = x2;
    if (y2 < clip.y2) clip.y2 = y2;
    style.deviceClip = clip;
    if (!player->document || !(player->document->documentFlags & Document::DF_ZOOM_PAN_DISABLED))
        style.viewportMatrix.translate(player->viewportX1, player->viewportY1);
    if (clip.x1 >= clip.x2 || clip.y1 >= clip.y2)
        mResult = EMPTY_VIEWPORT;
}

PendingChanges::~PendingChanges()
{
    if (mCustom)
        memcpy((void *)&mPlayer->context->style, (const void *)&mSaved, sizeof mSaved);
}

int documentTimeUpdate(Document *document, Renderer *renderer, uint32_t delta, bool *tick, bool *drawn)
{
    *drawn = false;
    renderer->context->errors = 0;
    if (!document->firstChild)
        return TIRN::ST_NO_ROOT;
    uint32_t &flags = document->documentFlags;
    const bool animated = (flags & Document::DF_ANIMATED) && !(flags & Document::DF_PAUSED);
    if (animated)
        document->sampleAnimations(*tick ? 0 : document->clock, *tick ? delta : 0);
    int status = TIRN::MMS::RS_OK;
    if (!*tick) {
        status = renderer->redraw(true, drawn);
    } else {
        /* Whatever changed is drawn: the whole document when the root is
         * marked or everything was asked for, else the dirty rectangles
         * (the walk falls back to everything with too many of them). A
         * document without dirty rectangles is drawn whole after any
         * change. */
        const bool all = !(flags & Document::DF_DIRTY_RECTANGLES) && (flags & Document::DF_MUTATED);
        status = renderer->redraw(all, drawn);
    }
    flags &= ~(uint32_t)(Document::DF_REDRAW_ALL | Document::DF_MUTATED);
    if (!(flags & Document::DF_ANIMATED) && !(flags & Document::DF_REQUESTS_MADE))
        *tick = false;
    if (status != TIRN::MMS::RS_OK)
        *drawn = false;
    return status;
}
