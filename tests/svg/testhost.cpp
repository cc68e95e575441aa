#include "testhost.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <string.h>

namespace vesktest {

using TIRN::Graphics2D::MMPixmap;

TestHost::TestHost(const std::string &root) : mRoot(root)
{
    player = MMG_createPlayer(nullptr);
    MMGCallbacks callbacks;
    memset(&callbacks, 0, sizeof callbacks);
    callbacks.requestResource = onRequest;
    callbacks.decodeImage = onDecode;
    callbacks.timeSource = onTime;
    MMG_registerCallbacks(player, &callbacks, this);
}

TestHost::~TestHost()
{
    MMG_destroyPlayer(player);
}

int TestHost::load(const std::string &text, const char *url)
{
    return MMG_createDocument(player, url, (const uint8_t *)text.data(), text.size(), 1, nullptr);
}

void TestHost::onRequest(void *self, const char *url, int, TIRN::MMS::Document *document)
{
    static_cast<TestHost *>(self)->requests.push_back({url, document});
}

void TestHost::onDecode(void *self, char *key, char *mediaType, uint8_t *bytes, uint32_t length)
{
    // The key, the media type and the bytes are the host's now.
    Decode decode{key, mediaType ? mediaType : "", std::vector<uint8_t>(bytes, bytes + length)};
    static_cast<TestHost *>(self)->decodes.push_back(decode);
    TIRN::Graphics2D::mmFree(key);
    TIRN::Graphics2D::mmFree(mediaType);
    TIRN::Graphics2D::mmFree(bytes);
}

uint32_t TestHost::onTime(void *self)
{
    return static_cast<TestHost *>(self)->now;
}

bool TestHost::read(const std::string &url, std::string *bytes) const
{
    auto known = files.find(url);
    if (known != files.end()) {
        *bytes = known->second;
        return true;
    }
    std::string path;
    if (url.compare(0, 7, "file://") == 0) {
        path = url.substr(7);
    } else if (url.compare(0, 7, "http://") == 0) {
        size_t slash = url.find('/', 7);
        path = slash == std::string::npos ? std::string() : url.substr(slash);
    }
    if (path.empty() || mRoot.empty() || path.find("..") != std::string::npos)
        return false;
    QFile file(QString::fromStdString(mRoot + path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    bytes->assign(data.constData(), (size_t)data.size());
    return true;
}

int TestHost::answerRequests(int rounds)
{
    int answered = 0;
    for (int round = 0; round < rounds && mAnswered < requests.size(); ++round) {
        size_t end = requests.size();
        for (; mAnswered < end; ++mAnswered) {
            const std::string url = requests[mAnswered].url;
            std::string bytes;
            if (!read(url, &bytes)) {
                unanswered.push_back(url);
                continue;
            }
            MMG_externalRequestCompleted(player, url.c_str(), nullptr, (const uint8_t *)bytes.data(),
                                         (uint32_t)bytes.size());
            ++answered;
        }
    }
    return answered;
}

int TestHost::deliverImages()
{
    int delivered = 0;
    for (; mDelivered < decodes.size(); ++mDelivered) {
        const Decode &d = decodes[mDelivered];
        MMPixmap *pixmap = decode(d.mediaType, d.bytes);
        if (!pixmap)
            continue;
        freePixmap(MMG_imageDecodingCompleted(player, d.key.c_str(), pixmap, 0));
        ++delivered;
    }
    return delivered;
}

namespace {

// The decoder's format for a media type; the text itself is never handed
// on. Unknown types let the reader look at the bytes.
const char *formatOf(const std::string &mediaType)
{
    static const struct {
        const char *type;
        const char *format;
    } known[] = {{"image/png", "PNG"}, {"image/jpeg", "JPEG"}, {"image/jpg", "JPEG"}, {"image/gif", "GIF"}, {"image/bmp", "BMP"}};
    for (const auto &k : known) {
        if (mediaType == k.type)
            return k.format;
    }
    return nullptr;
}

} // namespace

MMPixmap *TestHost::decode(const std::string &mediaType, const std::vector<uint8_t> &bytes)
{
    QByteArray data = QByteArray::fromRawData((const char *)bytes.data(), (int)bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const char *format = formatOf(mediaType);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    reader.setAutoDetectImageFormat(format == nullptr);
    // The header's size decides before any pixel is allocated; bytes that
    // do not say their size are refused.
    QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxImageSide || size.height() > MaxImageSide)
        return nullptr;
    QImage image = reader.read();
    if (image.isNull() || image.width() > MaxImageSide || image.height() > MaxImageSide)
        return nullptr;
    image = image.convertToFormat(QImage::Format_ARGB32);
    MMPixmap *pixmap = (MMPixmap *)TIRN::Graphics2D::mmAlloc(sizeof(MMPixmap));
    size_t rowBytes = (size_t)image.width() * 4;
    void *pixels = TIRN::Graphics2D::mmAlloc(rowBytes * (size_t)image.height());
    if (!pixmap || !pixels) {
        TIRN::Graphics2D::mmFree(pixmap);
        TIRN::Graphics2D::mmFree(pixels);
        return nullptr;
    }
    memset(pixmap, 0, sizeof *pixmap);
    pixmap->width = (uint16_t)image.width();
    pixmap->height = (uint16_t)image.height();
    pixmap->bytesPerLine = (uint32_t)rowBytes;
    pixmap->pixels = pixels;
    pixmap->hasAlpha = image.hasAlphaChannel() ? 1 : 0;
    for (int y = 0; y < image.height(); ++y)
        memcpy((uint8_t *)pixels + rowBytes * (size_t)y, image.constScanLine(y), rowBytes);
    return pixmap;
}

void TestHost::freePixmap(MMPixmap *pixmap)
{
    if (!pixmap)
        return;
    TIRN::Graphics2D::mmFree(pixmap->pixels);
    TIRN::Graphics2D::mmFree(pixmap->palette);
    TIRN::Graphics2D::mmFree(pixmap);
}

} // namespace vesktest
