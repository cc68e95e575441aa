#include "svgraster.h"

#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgtypes.h"

#include "graphics2d/context/mmcontext.h"

#include <stdio.h>

#include <algorithm>
#include <vector>

namespace {

/* The id of the focused element, through the document's object face. */
std::string focusedIdOf(MMGPlayer *player)
{
    SVGDocument *document = static_cast<SVGDocument *>(SVGNode::addRef(MMG_getDocument(player)));
    SVGElement *focused = document ? document->getCurrentFocusedObject() : nullptr;
    const char *id = focused ? focused->getId() : nullptr;
    std::string answer = id ? id : "";
    SVGNode::deleteRef(focused);
    SVGNode::deleteRef(document);
    return answer;
}

/* The device pixel at the centre of the element's box on the screen;
 * false when there is no such element or it has no box. */
bool screenCentreOf(MMGPlayer *player, const std::string &id, int *x, int *y)
{
    SVGDocument *document = static_cast<SVGDocument *>(SVGNode::addRef(MMG_getDocument(player)));
    SVGElement *element = document ? document->getElementById(id.c_str()) : nullptr;
    SVGRect *box = element ? element->getScreenBBox() : nullptr;
    bool found = box != nullptr;
    if (box) {
        *x = (int)(((int64_t)box->x + box->width / 2) >> 16);
        *y = (int)(((int64_t)box->y + box->height / 2) >> 16);
    }
    delete box;
    SVGNode::deleteRef(element);
    SVGNode::deleteRef(document);
    return found;
}

/* The clock the player reads while a document plays. */
struct PlayClock {
    uint32_t now = 0;
    static uint32_t read(void *data) { return static_cast<PlayClock *>(data)->now; }
};

/* Plays the document from 0 to timeMs in frames, as a host's ticks do,
 * delivering the clicks on the way: each at its own time, before the
 * frame that reaches past it. */
int play(MMGPlayer *player, PlayClock *clock, const RenderInput &input, std::string *error)
{
    std::vector<SvgClick> clicks = input.clicks;
    std::stable_sort(clicks.begin(), clicks.end(), [](const SvgClick &a, const SvgClick &b) { return a.time < b.time; });
    const uint32_t step = input.frameMs ? input.frameMs : 1;
    const uint32_t end = input.timeMs;
    size_t next = 0;
    int state = 0;
    for (uint32_t t = 0;; t = end - t > step ? t + step : end) {
        while (next < clicks.size() && clicks[next].time <= t) {
            const SvgClick &c = clicks[next++];
            clock->now = c.time;
            int status = MMG_timeUpdate(player, &state, 0);
            if (status != 0)
                return status;
            int x = c.x, y = c.y;
            if (!c.id.empty() && !screenCentreOf(player, c.id, &x, &y)) {
                *error = "no element with the id \"" + c.id + "\" to click";
                return 2;
            }
            MMG_mouseEvent(player, MMG_CLICK, x, y);
        }
        clock->now = t;
        int status = MMG_timeUpdate(player, &state, 0);
        if (status != 0)
            return status;
        if (t == end)
            break;
    }
    /* A tick closer than the player's minimum interval to the one before
     * waits: land on the time itself. */
    MMG_seekTime(player, (int32_t)(end > 0x7FFFFFFF ? 0x7FFFFFFF : end));
    return 0;
}

} // namespace

int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error, RenderInput *input)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        *error = "out of memory";
        return 1;
    }
    image.fill(0);
    TIRN::Graphics2D::MMPixmap pixmap = {};
    pixmap.width = (uint16_t)width;
    pixmap.height = (uint16_t)height;
    pixmap.bytesPerLine = (uint32_t)image.bytesPerLine();
    pixmap.pixels = image.bits();
    pixmap.hasAlpha = 1;
    pixmap.fillColour = 0;
    TIRN::Graphics2D::MMContext2D *context = MMG_createGC();
    if (!context) {
        *error = "out of memory";
        return 1;
    }
    /* SVG puts pixel edges at whole user units; the rasteriser puts pixel
     * centres there. This is the context's own placement, under any view
     * the document allows. */
    context->style.viewportMatrix.translate(-0x8000, -0x8000);

    MMGPlayer *player = MMG_createPlayer(context, &pixmap);
    if (!player) {
        MMG_destroyGC(context);
        *error = "out of memory";
        return 1;
    }
    /* The user's language, for systemLanguage. */
    static const char *const languages[] = {"en", nullptr};
    const MMGPreferences preferences = {languages, 1, 1, 0, 0, 1, 1, 1};
    MMG_setPreferences(player, &preferences);
    PlayClock clock;
    if (input && input->timed) {
        MMGCallbacks callbacks = {};
        callbacks.timeSource = &PlayClock::read;
        MMG_registerCallbacks(player, &callbacks, &clock);
    }
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, bytes, length, 1, &info);
    if (status != 0 || !MMG_getDocument(player)) {
        *error = "status " + std::to_string(status) + "\n" + info.message;
        MMG_destroyPlayer(player);
        MMG_destroyGC(context);
        return status ? status : 2;
    }
    int walk = 0;
    if (input && input->timed) {
        walk = play(player, &clock, *input, error);
        if (walk != 0 && !error->empty()) {
            MMG_destroyPlayer(player);
            MMG_destroyGC(context);
            return walk;
        }
    }
    if (walk == 0)
        walk = MMG_redraw(player, nullptr);
    if (walk == 0 && input && (input->focusMoves > 0 || input->click)) {
        for (int i = 0; i < input->focusMoves; ++i)
            MMG_focus(player, 0);
        if (input->click)
            input->clickTaken = MMG_mouseEvent(player, MMG_CLICK, input->clickX, input->clickY) != 0;
        walk = MMG_redraw(player, nullptr);
        input->focusedId = focusedIdOf(player);
    }
    MMG_destroyPlayer(player);
    MMG_destroyGC(context);
    if (walk != 0) {
        *error = "the render walk failed (status " + std::to_string(walk) + ")";
        return walk;
    }
    *out = image;
    return 0;
}

namespace {

bool readFile(const char *path, std::vector<uint8_t> *bytes, std::string *error)
{
    FILE *file = fopen(path, "rb");
    if (!file) {
        *error = std::string("cannot read ") + path;
        return false;
    }
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
    bool failed = ferror(file);
    fclose(file);
    if (failed) {
        *error = std::string("cannot read ") + path;
        return false;
    }
    return true;
}

RenderInput timedInput(uint32_t timeMs, uint32_t frameMs, const std::vector<SvgClick> &clicks)
{
    RenderInput input;
    input.timed = true;
    input.timeMs = timeMs;
    input.frameMs = frameMs;
    input.clicks = clicks;
    return input;
}

} // namespace

int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error,
                  RenderInput *input)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, &bytes, error))
        return 2;
    return renderSvg(path, bytes.data(), bytes.size(), width, height, out, error, input);
}

int renderSvgAt(const char *url, const uint8_t *bytes, size_t length, int width, int height, uint32_t timeMs,
                uint32_t frameMs, const std::vector<SvgClick> &clicks, QImage *out, std::string *error)
{
    RenderInput input = timedInput(timeMs, frameMs, clicks);
    return renderSvg(url, bytes, length, width, height, out, error, &input);
}

int renderSvgFileAt(const char *path, int width, int height, uint32_t timeMs, uint32_t frameMs,
                    const std::vector<SvgClick> &clicks, QImage *out, std::string *error)
{
    RenderInput input = timedInput(timeMs, frameMs, clicks);
    return renderSvgFile(path, width, height, out, error, &input);
}
