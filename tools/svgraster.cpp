#include "svgraster.h"

#include "hostfiles.h"
#include "toolhost.h"

#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"
#include "svg/udom/svgtypes.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPainter>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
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

/* Plays the document from 0 to timeMs in frames, as a host's ticks do,
 * delivering the clicks on the way: each at its own time, before the
 * frame that reaches past it. */
int play(MMGPlayer *player, ToolHost *clock, const RenderInput &input, std::string *error)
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

/* Draws the whole document once to warm up, then runs times, timing each
 * draw in microseconds. Answers the walk's status. */
int timeRedraws(MMGPlayer *player, int runs, std::vector<double> *micros)
{
    int walk = MMG_redraw(player, nullptr);
    for (int i = 0; i < runs && walk == 0; ++i) {
        const auto start = std::chrono::steady_clock::now();
        walk = MMG_redraw(player, nullptr);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        micros->push_back(took.count());
    }
    return walk;
}

/* The pictures go back before the player (and its document) goes, the
 * referenced documents after it: the player gives its uses of them back. */
void release(ToolHost *host, MMGPlayer *player, TIRN::Graphics2D::MMContext2D *context)
{
    host->takePicturesBack();
    MMG_destroyPlayer(player);
    delete host;
    MMG_destroyGC(context);
}

/* An opaque target read as the screen shows it. The rasteriser's blend
 * treats the alpha byte as one more channel, and its rounding can leave a
 * blended pixel of an opaque target at 254: the screen has no alpha, so
 * the colour channels are what shows. */
void makeOpaque(QImage *image)
{
    for (int y = 0; y < image->height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image->scanLine(y));
        for (int x = 0; x < image->width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

/* The format the bytes' signature names, of those the phone reads: "png",
 * "jpeg", or "" for any other. */
const char *pictureFormat(const uint8_t *bytes, size_t length)
{
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (length >= sizeof png && memcmp(bytes, png, sizeof png) == 0)
        return "png";
    if (length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return "jpeg";
    return "";
}

} // namespace

TIRN::Graphics2D::MMPixmap *decodePicture(const uint8_t *bytes, size_t length)
{
    const char *format = pictureFormat(bytes, length);
    if (!*format || length > (size_t)INT32_MAX)
        return nullptr;
    QByteArray data = QByteArray::fromRawData((const char *)bytes, (int)length);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    /* Read as the format the signature names: no other reader is asked. */
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return nullptr;
    QImage image = reader.read();
    if (image.isNull() || image.width() > MaxPictureSide || image.height() > MaxPictureSide)
        return nullptr;
    /* Whether the picture has alpha is its own, not the converted copy's
     * (every ARGB32 image has an alpha channel). */
    const bool alpha = image.hasAlphaChannel();
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto *picture = (TIRN::Graphics2D::MMPixmap *)TIRN::Graphics2D::mmAlloc(sizeof(TIRN::Graphics2D::MMPixmap));
    if (!picture)
        return nullptr;
    memset(picture, 0, sizeof *picture);
    picture->width = (uint16_t)image.width();
    picture->height = (uint16_t)image.height();
    picture->bytesPerLine = (uint32_t)image.width() * 4;
    picture->hasAlpha = alpha;
    picture->pixels = TIRN::Graphics2D::mmAlloc((size_t)picture->bytesPerLine * picture->height);
    if (!picture->pixels) {
        TIRN::Graphics2D::mmFree(picture);
        return nullptr;
    }
    for (int y = 0; y < image.height(); ++y)
        memcpy((uint8_t *)picture->pixels + (size_t)y * picture->bytesPerLine, image.constScanLine(y),
               picture->bytesPerLine);
    return picture;
}

QImage overBackground(const QImage &picture, uint32_t background)
{
    QImage result(picture.size(), QImage::Format_ARGB32);
    result.fill(background | 0xFF000000u);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, picture);
    painter.end();
    return result;
}

void freePicture(TIRN::Graphics2D::MMPixmap *picture)
{
    if (!picture)
        return;
    TIRN::Graphics2D::mmFree(picture->pixels);
    TIRN::Graphics2D::mmFree(picture);
}

int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error, RenderInput *input)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        *error = "out of memory";
        return 1;
    }
    const uint32_t background = input ? input->background : DefaultBackground;
    image.fill(qPremultiply(background));
    TIRN::Graphics2D::MMPixmap pixmap = {};
    pixmap.width = (uint16_t)width;
    pixmap.height = (uint16_t)height;
    pixmap.bytesPerLine = (uint32_t)image.bytesPerLine();
    pixmap.pixels = image.bits();
    pixmap.hasAlpha = (background >> 24) != 0xFF;
    pixmap.fillColour = qPremultiply(background);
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
    ToolHost *host = new ToolHost(player, input && input->timed,
                          ReadRoots(url, input ? input->readRoots : std::vector<std::string>()));
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, bytes, length, 1, &info);
    if (status != 0 || !MMG_getDocument(player)) {
        *error = "status " + std::to_string(status) + "\n" + info.message;
        release(host, player, context);
        return status ? status : 2;
    }
    host->deliver();
    if (input)
        input->refused = host->refused;
    int walk = 0;
    if (input && input->timed) {
        walk = play(player, host, *input, error);
        if (walk != 0 && !error->empty()) {
            release(host, player, context);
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
    if (walk == 0 && input && input->renderRuns > 0)
        walk = timeRedraws(player, input->renderRuns, &input->renderMicros);
    release(host, player, context);
    if (walk != 0) {
        *error = "the render walk failed (status " + std::to_string(walk) + ")";
        return walk;
    }
    if ((background >> 24) == 0xFF)
        makeOpaque(&image);
    *out = image;
    return 0;
}

namespace {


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
    const std::string why = readOutsideFile(path, &bytes);
    if (!why.empty()) {
        *error = std::string("cannot read ") + path + ": " + why;
        return 2;
    }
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
