#include "svgraster.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <stdio.h>

#include <algorithm>
#include <vector>

namespace {

TIRN::XML::XMLElement *elementById(TIRN::MMS::Document *document, const std::string &id)
{
    const TIRN::XML::XMLIdmapEntry *entry = document->idMap.getObject(id.c_str());
    return entry && entry->kind == TIRN::XML::XMLIdmapEntry::ELEMENT ? static_cast<TIRN::XML::XMLElement *>(entry->object)
                                                                    : nullptr;
}

void click(TIRN::XML::XMLElement *element, uint32_t time)
{
    TIRN::MMS::Event event;
    event.clear();
    event.code = TIRN::MMS::Event::CLICK;
    event.time = time;
    TIRN::MMS::Element::dispatchEvent(element, &event, true);
}

/* Runs the clock to timeMs in frames, delivering the clicks on the way. */
int playTo(TIRN::MMS::Document *document, uint32_t timeMs, uint32_t frameMs, const std::vector<SvgClick> &clicks,
           std::string *error)
{
    std::vector<std::pair<uint32_t, TIRN::XML::XMLElement *>> pending;
    for (const SvgClick &c : clicks) {
        TIRN::XML::XMLElement *element = elementById(document, c.id);
        if (!element) {
            *error = "no element with the id \"" + c.id + "\" to click";
            return 2;
        }
        pending.push_back({c.time, element});
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    size_t next = 0;
    uint32_t step = frameMs ? frameMs : 1;
    for (uint32_t t = 0;; t = timeMs - t > step ? t + step : timeMs) {
        /* A click comes between frames: at its own time, before the frame
         * that reaches past it. */
        while (next < pending.size() && pending[next].first <= t) {
            document->sampleAnimations(pending[next].first, 0);
            click(pending[next].second, pending[next].first);
            ++next;
        }
        document->sampleAnimations(t, 0);
        if (t == timeMs)
            break;
    }
    return 0;
}

int render(const char *url, const uint8_t *bytes, size_t length, int width, int height, bool animate, uint32_t timeMs,
           uint32_t frameMs, const std::vector<SvgClick> &clicks, QImage *out, std::string *error)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        *error = "out of memory";
        return 1;
    }
    image.fill(0);
    TIRN::Graphics2D::MMContext2D context;
    context.target.width = (uint16_t)width;
    context.target.height = (uint16_t)height;
    context.target.bytesPerLine = (uint32_t)image.bytesPerLine();
    context.target.pixels = image.bits();
    context.target.hasAlpha = 1;
    context.target.fillColour = 0;
    context.style.deviceClip = {0, 0, (int16_t)width, (int16_t)height};
    /* SVG puts pixel edges at whole user units; the rasteriser puts pixel
     * centres there. */
    context.style.viewportMatrix.translate(-0x8000, -0x8000);

    MMGPlayer *player = MMG_createPlayer(&context);
    if (!player) {
        *error = "out of memory";
        return 1;
    }
    /* The user's language, for systemLanguage. */
    static const char *const languages[] = {"en", nullptr};
    player->languages = languages;
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, bytes, length, 1, &info);
    if (status != 0 || !player->document) {
        *error = "status " + std::to_string(status) + "\n" + info.message;
        MMG_destroyPlayer(player);
        return status ? status : 2;
    }
    if (animate) {
        int played = playTo(player->document, timeMs, frameMs, clicks, error);
        if (played != 0) {
            MMG_destroyPlayer(player);
            return played;
        }
    }
    TIRN::MMS::Renderer renderer;
    bool drawn = false;
    int walk = renderer.initialize(player->document, &context);
    if (walk == 0)
        walk = renderer.redraw(true, &drawn);
    renderer.deinitialize();
    MMG_destroyPlayer(player);
    if (walk != 0) {
        *error = "the render walk failed (status " + std::to_string(walk) + ")";
        return walk;
    }
    *out = image;
    return 0;
}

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

} // namespace

int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error)
{
    return render(url, bytes, length, width, height, false, 0, 0, {}, out, error);
}

int renderSvgAt(const char *url, const uint8_t *bytes, size_t length, int width, int height, uint32_t timeMs,
                uint32_t frameMs, const std::vector<SvgClick> &clicks, QImage *out, std::string *error)
{
    return render(url, bytes, length, width, height, true, timeMs, frameMs, clicks, out, error);
}

int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, &bytes, error))
        return 2;
    return renderSvg(path, bytes.data(), bytes.size(), width, height, out, error);
}

int renderSvgFileAt(const char *path, int width, int height, uint32_t timeMs, uint32_t frameMs,
                    const std::vector<SvgClick> &clicks, QImage *out, std::string *error)
{
    std::vector<uint8_t> bytes;
    if (!readFile(path, &bytes, error))
        return 2;
    return renderSvgAt(path, bytes.data(), bytes.size(), width, height, timeMs, frameMs, clicks, out, error);
}
