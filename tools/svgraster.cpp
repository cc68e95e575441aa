#include "svgraster.h"

#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"

#include <stdio.h>
#include <vector>

int renderSvg(const char *url, const uint8_t *bytes, size_t length, int width, int height, QImage *out,
              std::string *error)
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

int renderSvgFile(const char *path, int width, int height, QImage *out, std::string *error)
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
    return renderSvg(path, bytes.data(), bytes.size(), width, height, out, error);
}
