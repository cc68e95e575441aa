#include "svgraster.h"

#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include "graphics2d/context/mmcontext.h"

#include <stdio.h>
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
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, bytes, length, 1, &info);
    if (status != 0 || !MMG_getDocument(player)) {
        *error = "status " + std::to_string(status) + "\n" + info.message;
        MMG_destroyPlayer(player);
        MMG_destroyGC(context);
        return status ? status : 2;
    }
    int walk = MMG_redraw(player, nullptr);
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

int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error,
                  RenderInput *input)
{
    FILE *file = fopen(path, "rb");
    if (!file) {
        *error = std::string("cannot read ") + path;
        return 2;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = ferror(file);
    fclose(file);
    if (failed) {
        *error = std::string("cannot read ") + path;
        return 2;
    }
    return renderSvg(path, bytes.data(), bytes.size(), width, height, out, error, input);
}
