/* The player: preferences, callbacks, the target, time and drawing, the
 * view, input and focus. */
#include "svg/namespaces/core/host/mmgplayer.h"

#include "svg/namespaces/core/events/enginelisteners.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/focus/focus.h"
#include "svg/namespaces/core/host/playerwalk.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <new>
#include <stdio.h>
#include <string.h>

using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMMatrix2D;
using TIRN::MMS::Document;
using TIRN::MMS::Event;
using TIRN::MMS::Renderer;

namespace {

const char *const kDefaultLanguages[] = {"en_us", "en", "fr", nullptr};

/* The largest scale a view keeps (16.16): beyond it the walk's matrices
 * leave the 16.16 range. */
const int64_t kMaxViewScale = (int64_t)1024 << 16;
/* The smallest: a view below 1/256 shows nothing but invites overflow in
 * the inverse. */
const int64_t kMinViewScale = 256;
/* The largest translation a view keeps: device coordinates are 16-bit. */
const int64_t kMaxViewTranslation = (int64_t)32767 << 16;

bool viewChangeAllowed(MMGPlayer *player)
{
    return player && player->context && player->document &&
           !(player->document->documentFlags & Document::DF_ZOOM_PAN_DISABLED);
}

/* first, then then: the product in 64 bits; false (and out untouched)
 * when an entry leaves the range a view keeps, or the view collapses. */
bool composeChecked(const MMMatrix2D &first, const MMMatrix2D &then, MMMatrix2D *out)
{
    const int64_t a = ((int64_t)then.a * first.a + (int64_t)then.c * first.b) >> 16;
    const int64_t b = ((int64_t)then.b * first.a + (int64_t)then.d * first.b) >> 16;
    const int64_t c = ((int64_t)then.a * first.c + (int64_t)then.c * first.d) >> 16;
    const int64_t d = ((int64_t)then.b * first.c + (int64_t)then.d * first.d) >> 16;
    const int64_t e = (((int64_t)then.a * first.e + (int64_t)then.c * first.f) >> 16) + then.e;
    const int64_t f = (((int64_t)then.b * first.e + (int64_t)then.d * first.f) >> 16) + then.f;
    const int64_t linear[4] = {a, b, c, d};
    bool collapsed = true;
    for (int64_t v : linear) {
        if (v > kMaxViewScale || v < -kMaxViewScale)
            return false;
        collapsed = collapsed && v < kMinViewScale && v > -kMinViewScale;
    }
    if (collapsed || e > kMaxViewTranslation || e < -kMaxViewTranslation || f > kMaxViewTranslation ||
        f < -kMaxViewTranslation)
        return false;
    *out = MMMatrix2D{(MMFixed)a, (MMFixed)b, (MMFixed)c, (MMFixed)d, (MMFixed)e, (MMFixed)f};
    return true;
}

/* Makes matrix the view: the current matrix follows, and the document is
 * drawn whole next time. */
void setView(MMGPlayer *player, const MMMatrix2D &matrix)
{
    TIRN::Graphics2D::MMStyle &style = player->context->style;
    style.viewportMatrix = matrix;
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (player->document->firstChild)
        player->document->firstChild->flags |= TIRN::XML::XMLElement::F_REDRAW;
}

/* The view followed by then, when the result stays in range. */
bool applyToView(MMGPlayer *player, const MMMatrix2D &then)
{
    MMMatrix2D result;
    if (!composeChecked(player->context->style.viewportMatrix, then, &result))
        return false;
    setView(player, result);
    return true;
}

void sendZoomEvent(MMGPlayer *player)
{
    Event event;
    event.clear();
    event.code = Event::ZOOM;
    event.time = Event::TIME_UNSET;
    player->document->processEvent(&event);
}

void zoomBy(MMGPlayer *player, MMFixed scale, const MMFixed *centre)
{
    if (!viewChangeAllowed(player) || scale <= 0)
        return;
    MMMatrix2D then = {scale, 0, 0, scale, 0, 0};
    if (centre) {
        /* The point moves to the middle of the pixmap. */
        const TIRN::Graphics2D::MMPixmap &target = player->context->target;
        const int64_t tx = ((int64_t)target.width << 15) - (((int64_t)centre[0] * scale) >> 16);
        const int64_t ty = ((int64_t)target.height << 15) - (((int64_t)centre[1] * scale) >> 16);
        if (tx > kMaxViewTranslation || tx < -kMaxViewTranslation || ty > kMaxViewTranslation ||
            ty < -kMaxViewTranslation)
            return;
        then.e = (MMFixed)tx;
        then.f = (MMFixed)ty;
    }
    if (applyToView(player, then))
        sendZoomEvent(player);
}

void updateSampling(MMGPlayer *player)
{
    const int32_t sampling = player->imageSampling;
    player->context->style.imageSampling =
        (uint8_t)(sampling < TIRN::Graphics2D::MM_SAMPLING_NEAREST    ? TIRN::Graphics2D::MM_SAMPLING_NEAREST
                  : sampling > TIRN::Graphics2D::MM_SAMPLING_BICUBIC ? TIRN::Graphics2D::MM_SAMPLING_BICUBIC
                                                                      : sampling);
}

uint32_t readTime(MMGPlayer *player)
{
    return player->timeSource(player->callbackUserData);
}

int16_t clampPointer(int value)
{
    return (int16_t)(value < -32767 ? -32767 : value > 32767 ? 32767 : value);
}

int deliverInput(MMGPlayer *player, Event *event)
{
    playerRenderer(player);
    player->document->processEvent(event);
    return event->propagationStopped || event->handled ? 1 : 0;
}

} // namespace

TIRN::Graphics2D::MMContext2D *MMG_createGC()
{
    return new (std::nothrow) TIRN::Graphics2D::MMContext2D;
}

void MMG_destroyGC(TIRN::Graphics2D::MMContext2D *context)
{
    delete context;
}

void MMG_interrupt(TIRN::Graphics2D::MMContext2D *context, int (*callback)(void *), void *userData)
{
    if (!context)
        return;
    context->interruptCallback = callback;
    context->interruptData = userData;
}

MMGPlayer *MMG_createPlayer(TIRN::Graphics2D::MMContext2D *context, TIRN::Graphics2D::MMPixmap *pixmap)
{
    MMGPlayer *player = (MMGPlayer *)TIRN::Graphics2D::mmAlloc(sizeof(MMGPlayer));
    if (!player)
        return nullptr;
    memset((void *)player, 0, sizeof *player);
    player->context = context;
    player->languages = kDefaultLanguages;
    player->panRedraw = 1;
    player->dirtyRectangles = 1;
    player->antiAliasing = 1;
    player->imageSampling = 1;
    player->thirdPreference = 1;
    player->hyperlinkListener = new (std::nothrow) AnchorListener(player);
    if (!player->hyperlinkListener) {
        TIRN::Graphics2D::mmFree(player);
        return nullptr;
    }
    MMG_updatePixmap(player, pixmap);
    return player;
}

void MMG_destroyPlayer(MMGPlayer *player)
{
    if (!player)
        return;
    releasePlayerRenderer(player);
    Document::destroy(player->document);
    delete player->hyperlinkListener;
    TIRN::Graphics2D::mmFree(player);
}

void MMG_setPreferences(MMGPlayer *player, const MMGPreferences *preferences)
{
    if (!player || !preferences)
        return;
    player->languages = preferences->languages;
    player->panRedraw = preferences->panRedraw;
    player->dirtyRectangles = preferences->dirtyRectangles;
    player->discardOnError = preferences->discardOnError;
    player->rightToLeft = preferences->rightToLeft;
    player->antiAliasing = preferences->antiAliasing;
    player->imageSampling = preferences->imageSampling;
    player->thirdPreference = preferences->thirdWord;
    if (Document *document = player->document) {
        document->host.languages = player->languages;
        document->host.rightToLeft = player->rightToLeft;
        if (player->dirtyRectangles)
            document->documentFlags |= Document::DF_DIRTY_RECTANGLES;
        else
            document->documentFlags &= ~(uint32_t)Document::DF_DIRTY_RECTANGLES;
    }
}

void MMG_registerCallbacks(MMGPlayer *player, const MMGCallbacks *callbacks, void *userData)
{
    if (!player || !callbacks)
        return;
    player->requestResource = callbacks->requestResource;
    player->followHyperlink = callbacks->followHyperlink;
    player->imageDecode = callbacks->decodeImage;
    player->timeSource = callbacks->timeSource;
    player->attributeMutation = callbacks->attributeMutation;
    memcpy(player->dataModelWords, callbacks->dataModelWords, sizeof player->dataModelWords);
    player->callbackUserData = userData;
    if (Document *document = player->document) {
        document->host.requestResource = player->requestResource;
        document->imageDecodeCallback = player->imageDecode;
        document->attributeMutationCallback = player->attributeMutation;
        document->callbackUserData = userData;
    }
}

void MMG_registerForeignObject(MMGPlayer *player, const MMGForeignObjectCallbacks *callbacks)
{
    if (!player || !callbacks)
        return;
    player->foreignObjects = *callbacks;
    player->foreignObjectCreate = callbacks->create;
    player->foreignObjectDestroy = callbacks->destroy;
    player->foreignObjectUserData = callbacks->userData;
}

void MMG_updatePixmap(MMGPlayer *player, TIRN::Graphics2D::MMPixmap *pixmap)
{
    if (!player)
        return;
    player->pixmap = pixmap;
    player->changes |= MMGPlayer::PIXMAP_CHANGED;
    if (pixmap) {
        player->changes &= ~(uint32_t)MMGPlayer::CUSTOM_VIEWPORT;
        player->changes |= MMGPlayer::VIEWPORT_CHANGED;
        player->viewportX1 = player->viewportY1 = 0;
        player->viewportX2 = (MMFixed)pixmap->width << 16;
        player->viewportY2 = (MMFixed)pixmap->height << 16;
    }
}

void MMG_setViewport(MMGPlayer *player, const MMGRect *viewport)
{
    if (!player)
        return;
    player->changes |= MMGPlayer::VIEWPORT_CHANGED;
    if (!viewport) {
        player->changes &= ~(uint32_t)MMGPlayer::CUSTOM_VIEWPORT;
        const TIRN::Graphics2D::MMPixmap *pixmap = player->pixmap;
        player->viewportX1 = player->viewportY1 = 0;
        player->viewportX2 = pixmap ? (MMFixed)pixmap->width << 16 : 0;
        player->viewportY2 = pixmap ? (MMFixed)pixmap->height << 16 : 0;
        return;
    }
    /* A negative size is an empty viewport; the far edges stay in range. */
    auto edge = [](int64_t v) { return (MMFixed)(v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v); };
    player->viewportX1 = viewport->x;
    player->viewportY1 = viewport->y;
    player->viewportX2 = edge((int64_t)viewport->x + (viewport->width > 0 ? viewport->width : 0));
    player->viewportY2 = edge((int64_t)viewport->y + (viewport->height > 0 ? viewport->height : 0));
    player->changes |= MMGPlayer::CUSTOM_VIEWPORT;
}

void MMG_isSvgSupported(int *value)
{
    if (value)
        *value = 2;
}

void MMG_destroyDocument(MMGPlayer *player)
{
    if (!player)
        return;
    releasePlayerRenderer(player);
    Document::destroy(player->document);
    player->document = nullptr;
}

int MMG_addReferencedDocument(MMGPlayer *player, const char *url, Document *document)
{
    if (!player || !document || !url || !player->document)
        return MMG_NO_PLAYER;
    TIRN::MMS::externalDocumentLoaded(player->document, url, document);
    return 0;
}

Document *MMG_getDocument(MMGPlayer *player)
{
    return player ? player->document : nullptr;
}

int MMG_timeUpdate(MMGPlayer *player, int *state, int)
{
    int ignored;
    if (!state)
        state = &ignored;
    *state = MMG_IDLE;
    if (!player || !player->document || !player->context || !player->timeSource)
        return 0;
    const uint32_t now = readTime(player);
    *state = MMG_WAITING;
    if (now < player->nextUpdateTime)
        return 0;
    PendingChanges pending(player);
    if (pending.result() == PendingChanges::NO_PIXELS)
        return 1;
    if (pending.result() == PendingChanges::EMPTY_VIEWPORT)
        return 0;
    Renderer *renderer = playerRenderer(player);
    if (!renderer)
        return TIRN::MMS::RS_INTERRUPTED;
    if (pending.pixmapTaken())
        player->document->documentFlags |= Document::DF_REDRAW_ALL;
    updateSampling(player);
    /* The first tick starts the clock where it is. */
    const uint32_t delta = player->nextUpdateTime == 0 || now < player->lastUpdateTime ? 0 : now - player->lastUpdateTime;
    player->drawingStarted = now;
    bool tick = true, drawn = false;
    const int status = documentTimeUpdate(player->document, renderer, delta, &tick, &drawn);
    if (status == 0) {
        if (drawn)
            *state = MMG_DREW;
        player->lastUpdateTime = now;
        player->drawingEnded = readTime(player);
        player->nextUpdateTime = player->drawingEnded + 5;
        if (player->nextUpdateTime == 0)
            player->nextUpdateTime = 1;
    }
    if (!tick)
        *state = MMG_IDLE;
    return status;
}

int MMG_redraw(MMGPlayer *player, const MMGRect *rect)
{
    if (!player || !player->context || !player->document)
        return 0;
    PendingChanges pending(player);
    if (pending.result() == PendingChanges::NO_PIXELS)
        return MMG_NO_PLAYER;
    if (pending.result() == PendingChanges::EMPTY_VIEWPORT)
        return 0;
    Renderer *renderer = playerRenderer(player);
    if (!renderer)
        return TIRN::MMS::RS_INTERRUPTED;
    TIRN::Graphics2D::MMStyle &style = player->context->style;
    const TIRN::Graphics2D::MMRegion whole = style.deviceClip;
    if (rect) {
        auto pixel = [](int64_t v) { return v < -32767 ? -32767 : v > 32767 ? 32767 : (int)v; };
        const int x1 = pixel((int64_t)rect->x >> 16), y1 = pixel((int64_t)rect->y >> 16);
        const int x2 = pixel(((int64_t)rect->x + rect->width + 0xFFFF) >> 16);
        const int y2 = pixel(((int64_t)rect->y + rect->height + 0xFFFF) >> 16);
        TIRN::Graphics2D::MMRegion clip = whole;
        if (x1 > clip.x1) clip.x1 = (int16_t)x1;
        if (y1 > clip.y1) clip.y1 = (int16_t)y1;
        if (x2 < clip.x2) clip.x2 = (int16_t)x2;
        if (y2 < clip.y2) clip.y2 = (int16_t)y2;
        if (clip.x1 >= clip.x2 || clip.y1 >= clip.y2)
            return 0;
        style.deviceClip = clip;
    }
    updateSampling(player);
    if (player->timeSource)
        player->lastUpdateTime = player->nextUpdateTime = readTime(player);
    bool tick = false, drawn = false;
    const int status = documentTimeUpdate(player->document, renderer, 0, &tick, &drawn);
    style.deviceClip = whole;
    return status;
}

uint32_t MMG_getDrawingTime(MMGPlayer *player)
{
    return player ? player->drawingEnded + 5 - player->drawingStarted : 0;
}

void MMG_seekTime(MMGPlayer *player, int32_t time)
{
    if (player && player->document)
        player->document->seekTime(time, false);
}

void MMG_pause(MMGPlayer *player, int on)
{
    if (!player || !player->document)
        return;
    if (on)
        player->document->documentFlags |= Document::DF_PAUSED;
    else
        player->document->documentFlags &= ~(uint32_t)Document::DF_PAUSED;
}

void MMG_reset(MMGPlayer *player)
{
    if (viewChangeAllowed(player))
        setView(player, MMMatrix2D::identity());
}

void MMG_zoom(MMGPlayer *player, MMFixed scale)
{
    zoomBy(player, scale, nullptr);
}

void MMG_zoomCenter(MMGPlayer *player, MMFixed x, MMFixed y, MMFixed scale)
{
    const MMFixed centre[2] = {x, y};
    zoomBy(player, scale, centre);
}

void MMG_rotateCenter(MMGPlayer *player, MMFixed x, MMFixed y, MMFixed angle)
{
    if (!viewChangeAllowed(player) || angle == 0 || x == INT32_MIN || y == INT32_MIN)
        return;
    MMMatrix2D rotation = MMMatrix2D::identity();
    rotation.rotate(angle);
    /* About (x, y): there, the rotation, back. */
    const MMMatrix2D toOrigin = {0x10000, 0, 0, 0x10000, -x, -y};
    const MMMatrix2D back = {0x10000, 0, 0, 0x10000, x, y};
    MMMatrix2D about, then;
    if (!composeChecked(toOrigin, rotation, &about) ||
        !composeChecked(about, back, &then))
        return;
    applyToView(player, then);
}

void MMG_setMatrix(MMGPlayer *player, const MMMatrix2D *matrix)
{
    if (!viewChangeAllowed(player) || !matrix)
        return;
    MMMatrix2D checked;
    if (composeChecked(*matrix, MMMatrix2D::identity(), &checked))
        setView(player, checked);
}

void MMG_pan(MMGPlayer *player, MMFixed dx, MMFixed dy)
{
    if (!viewChangeAllowed(player))
        return;
    const MMMatrix2D &view = player->context->style.viewportMatrix;
    const int64_t e = (int64_t)view.e + dx, f = (int64_t)view.f + dy;
    if (e > kMaxViewTranslation || e < -kMaxViewTranslation || f > kMaxViewTranslation || f < -kMaxViewTranslation)
        return;
    const bool pixels = player->pixmap && player->pixmap->pixels;
    /* Scrolling moves the pixels of the whole pixmap: not with a custom
     * viewport, whose view is the call's own. */
    if (player->panRedraw && pixels &&
        !(player->changes & (MMGPlayer::PIXMAP_CHANGED | MMGPlayer::CUSTOM_VIEWPORT)) && !(dx & 0xFFFF) &&
        !(dy & 0xFFFF)) {
        PendingChanges pending(player);
        Renderer *renderer = pending.result() == PendingChanges::GO ? playerRenderer(player) : nullptr;
        if (renderer) {
            renderer->fastPan(dx >> 16, dy >> 16);
            return;
        }
    }
    MMMatrix2D moved = view;
    moved.e = (MMFixed)e;
    moved.f = (MMFixed)f;
    TIRN::Graphics2D::MMStyle &style = player->context->style;
    style.viewportMatrix = moved;
    style.ctm.mul(style.viewMatrix, style.viewportMatrix);
    if (player->panRedraw && pixels)
        MMG_redraw(player, nullptr);
    else if (player->document->firstChild)
        player->document->firstChild->flags |= TIRN::XML::XMLElement::F_REDRAW;
}

int MMG_keyEvent(MMGPlayer *player, int, uint32_t key)
{
    if (!player || !player->document)
        return 0;
    Event event;
    event.clear();
    event.code = Event::KEYDOWN;
    event.keyIdentifier = key;
    event.time = player->document->clock;
    if (!player->context)
        return 0;
    PendingChanges pending(player);
    return deliverInput(player, &event);
}

int MMG_mouseEvent(MMGPlayer *player, int kind, int x, int y)
{
    static const uint32_t kCodes[4] = {Event::CLICK, Event::MOUSEOVER, Event::MOUSEUP, Event::MOUSEDOWN};
    if (!player || !player->document || !player->context || kind < 0 || kind > 3)
        return 0;
    PendingChanges pending(player);
    if (pending.result() != PendingChanges::GO)
        return 0;
    Event event;
    event.clear();
    event.code = kCodes[kind];
    event.time = Event::TIME_UNSET;
    event.screenX = event.clientX = clampPointer(x);
    event.screenY = event.clientY = clampPointer(y);
    return deliverInput(player, &event);
}

int MMG_focus(MMGPlayer *player, uint32_t direction)
{
    if (!player || !player->document)
        return 0;
    if (!player->context)
        return player->document->moveFocus(direction, false);
    PendingChanges pending(player);
    playerRenderer(player);
    return player->document->moveFocus(direction, false);
}

void MMG_setDocumentFocus(MMGPlayer *player, TIRN::XML::XMLElement *element)
{
    if (!player || !player->document)
        return;
    if (!element) {
        player->document->setFocus(nullptr);
        return;
    }
    MMG_focus(player, TIRN::MMS::FOCUS_NEXT);
}

void MMG_toUserSpace(MMGPlayer *)
{
    printf("MMG_toUserSpace not implemented\n");
}

void MMG_toViewportSpace(MMGPlayer *)
{
    printf("MMG_toViewportSpace not implemented\n");
}
