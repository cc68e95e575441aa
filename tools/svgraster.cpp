#include "svgraster.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/render/renderer.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

/* The pictures of one rendering: the engine's image requests, inline and
 * external, decoded here (PNG and JPEG, what the phone's loader reads) and
 * handed to the document, which only borrows them. */
class PictureHost
{
public:
    explicit PictureHost(MMGPlayer *player)
    {
        player->requestResource = onRequest;
        player->imageDecode = onDecode;
        player->callbackUserData = this;
    }

    ~PictureHost()
    {
        for (const Given &given : mGiven) {
            if (mDocument)
                TIRN::MMS::imageDecodingCompleted(mDocument, given.url.c_str(), nullptr, 0);
            freePicture(given.picture);
        }
    }

    /* Decodes what the document asked for while it was read. */
    void deliver(TIRN::MMS::Document *document)
    {
        mDocument = document;
        for (Pending &pending : mPending) {
            std::vector<uint8_t> bytes;
            if (pending.bytes.empty() && !readWholeFile(pending.url.c_str(), &bytes))
                continue;
            const std::vector<uint8_t> &data = pending.bytes.empty() ? bytes : pending.bytes;
            TIRN::XML::XMLIdmapEntry *entry = document->idMap.getObject(pending.url.c_str());
            if (!entry || entry->kind != TIRN::XML::XMLIdmapEntry::IMAGE)
                continue;
            TIRN::Graphics2D::MMPixmap *picture = decodePicture(data.data(), data.size(), false);
            if (!picture)
                continue;
            mGiven.push_back({pending.url, picture});
            TIRN::MMS::imageDecodingCompleted(document, pending.url.c_str(), picture, 0);
        }
        mPending.clear();
    }

private:
    struct Pending {
        std::string url;
        std::vector<uint8_t> bytes; /* inline data; empty for a file */
    };
    struct Given {
        std::string url;
        TIRN::Graphics2D::MMPixmap *picture;
    };

    static void onRequest(void *self, const char *url, int, TIRN::MMS::Document *)
    {
        static_cast<PictureHost *>(self)->mPending.push_back({url, {}});
    }

    static void onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
    {
        static_cast<PictureHost *>(self)->mPending.push_back({key, std::vector<uint8_t>(bytes, bytes + length)});
        TIRN::Graphics2D::mmFree(key);
        TIRN::Graphics2D::mmFree(mediaType);
        TIRN::Graphics2D::mmFree(bytes);
    }

    std::vector<Pending> mPending;
    std::vector<Given> mGiven;
    TIRN::MMS::Document *mDocument = nullptr;
};

} // namespace

bool readWholeFile(const char *path, std::vector<uint8_t> *bytes)
{
    FILE *file = fopen(path, "rb");
    if (!file)
        return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
    bool failed = ferror(file);
    fclose(file);
    return !failed;
}

TIRN::Graphics2D::MMPixmap *decodePicture(const uint8_t *bytes, size_t length, bool anyFormat)
{
    if (length > (size_t)INT32_MAX)
        return nullptr;
    QByteArray data = QByteArray::fromRawData((const char *)bytes, (int)length);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize size = reader.size();
    if (!anyFormat && format != "png" && format != "jpeg")
        return nullptr;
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

void freePicture(TIRN::Graphics2D::MMPixmap *picture)
{
    if (!picture)
        return;
    TIRN::Graphics2D::mmFree(picture->pixels);
    TIRN::Graphics2D::mmFree(picture);
}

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
    PictureHost *pictures = new PictureHost(player);
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, bytes, length, 1, &info);
    if (status != 0 || !player->document) {
        *error = "status " + std::to_string(status) + "\n" + info.message;
        delete pictures;
        MMG_destroyPlayer(player);
        return status ? status : 2;
    }
    pictures->deliver(player->document);
    TIRN::MMS::Renderer renderer;
    bool drawn = false;
    int walk = renderer.initialize(player->document, &context);
    if (walk == 0)
        walk = renderer.redraw(true, &drawn);
    renderer.deinitialize();
    delete pictures;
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
    std::vector<uint8_t> bytes;
    if (!readWholeFile(path, &bytes)) {
        *error = std::string("cannot read ") + path;
        return 2;
    }
    return renderSvg(path, bytes.data(), bytes.size(), width, height, out, error);
}
