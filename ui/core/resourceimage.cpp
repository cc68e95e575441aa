// Loading images: files decoded on the loader thread (a large JPEG wanted much
// smaller directly at a size fitting the wanted box), the platform's named icons made in the GUI
// thread, and the conversion of a decoded QImage into the engine's MMPixmap.
#include "ui/core/resourcemanager.h"

#include "ui/core/globalcontext.h"
#include "ui/core/resolvedpath.h"
#include "ui/core/resourceentry.h"

#include "core/aplogprintf.h"
#include "graphics2d/context/mmcontext.h"
#include "jpegutils.h"

#include <QCoreApplication>
#include "platform/files/outsidefile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QThread>

#include <cstdlib>
#include <cstring>

using TIRN::Graphics2D::MMPixmap;

namespace {

const char kNamedImagePrefix[] = "/velm/";

bool fitsCap(const QSize &size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= ResourceManager::kMaxImageSide &&
           size.height() <= ResourceManager::kMaxImageSide;
}

// The formats an MMPixmap holds: 8-bit with a colour table, or 32-bit 0xAARRGGBB.
// An 8-bit picture without a table (grey levels) and 32-bit pictures of another
// byte order become 32-bit, so that no pixel is read in a layout it is not in.
QImage inPixmapLayout(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return image.convertToFormat(QImage::Format_Indexed8);
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

// The engine's record of a decoded picture: the record and, in one block, the pixels
// (rounded up to whole words) followed by the colour table when there is one. Null
// for an empty picture or when memory runs out.
MMPixmap *toPixmap(const QImage &decoded)
{
    const QImage image = inPixmapLayout(decoded);
    if (image.isNull() || !fitsCap(image.size()))
        return nullptr;
    const size_t pixelBytes = (size_t(image.sizeInBytes()) + 3) & ~size_t(3);
    const QVector<QRgb> table = image.colorTable();
    const size_t tableBytes = image.format() == QImage::Format_Indexed8 ? size_t(table.size()) * 4 : 0;
    auto *pixmap = static_cast<MMPixmap *>(std::calloc(1, sizeof(MMPixmap)));
    // The engine indexes a colour table with any byte: it always has 256 entries.
    void *pixels = std::calloc(1, pixelBytes + (tableBytes ? 256 * 4 : 0));
    if (!pixmap || !pixels) {
        std::free(pixmap);
        std::free(pixels);
        return nullptr;
    }
    std::memcpy(pixels, image.constBits(), size_t(image.sizeInBytes()));
    pixmap->width = uint16_t(image.width());
    pixmap->height = uint16_t(image.height());
    pixmap->bytesPerLine = uint32_t(image.sizeInBytes() / image.height());
    pixmap->fillColour = 0xFFFFFFFF;
    pixmap->pixels = pixels;
    if (tableBytes) {
        pixmap->palette = reinterpret_cast<uint32_t *>(static_cast<unsigned char *>(pixels) + pixelBytes);
        std::memcpy(pixmap->palette, table.constData(), tableBytes);
    }
    pixmap->hasAlpha = image.hasAlphaChannel() ? 1 : 0;
    return pixmap;
}

// The largest size within the wanted box that keeps the picture's proportions
// (each side at least one pixel).
QSize fittedSize(const QSize &picture, qint32 wantedWidth, qint32 wantedHeight)
{
    const qint64 byWidth = qint64(wantedWidth) * picture.height();
    const qint64 byHeight = qint64(wantedHeight) * picture.width();
    if (byWidth <= byHeight)
        return QSize(wantedWidth, int(qMax<qint64>(1, (byWidth + picture.width() / 2) / picture.width())));
    return QSize(int(qMax<qint64>(1, (byHeight + picture.height() / 2) / picture.height())), wantedHeight);
}

// A large JPEG wanted at less than a third of its area is decoded small: at the
// largest size that fits the wanted box with the picture's own proportions, so that
// the picture keeps its shape (the image's preserveAspectRatio then places it in
// the box as it would the full picture). An empty size when it is decoded whole.
QSize thumbnailSize(const QByteArray &bytes, qint32 wantedWidth, qint32 wantedHeight)
{
    if (wantedWidth <= 0 || wantedHeight <= 0)
        return QSize();
    const JPEGUtils header(bytes);
    if (!header.isValid() || wantedWidth > header.width() || wantedHeight > header.height())
        return QSize();
    if (qint64(header.width()) * header.height() <= 3 * qint64(wantedWidth) * wantedHeight)
        return QSize();
    return fittedSize(QSize(header.width(), header.height()), wantedWidth, wantedHeight);
}

QImage decodeThumbnail(const QByteArray &bytes, const QSize &size)
{
    int width = size.width();
    int height = size.height();
    int depth = 0;
    unsigned char *data = nullptr;
    if (epeg_load_thumbnail_bytes(bytes, &width, &height, &depth, &data) != 0)
        return QImage();
    return QImage(data, width, height, width * 4, QImage::Format_RGB32, std::free, data);
}

// Decodes the file at `path` (read as outsidefile.h says), small when that is a JPEG
// thumbnail (thumbnailSize). A picture whose decoded size would have a side above the
// cap, or whose size its header does not tell, is refused before it is decoded.
QImage decodeFile(const char *path, qint32 wantedWidth, qint32 wantedHeight)
{
    QByteArray bytes;
    if (!outsideFileRead(QFile::decodeName(path), &bytes))
        return QImage();
    const QSize small = thumbnailSize(bytes, wantedWidth, wantedHeight);
    if (small.isValid()) {
        if (!fitsCap(small)) {
            VLOG(3, "image %s refused: wanted at %dx%d\n", path, wantedWidth, wantedHeight);
            return QImage();
        }
        const QImage thumbnail = decodeThumbnail(bytes, small);
        if (!thumbnail.isNull())
            return thumbnail;
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!fitsCap(size)) {
        VLOG(3, "image %s refused: size %dx%d\n", path, size.width(), size.height());
        return QImage();
    }
    return reader.read();
}
} // namespace

bool ResourceManager::isNamedImage(const ResourceRequest &request)
{
    return request.mType == ResourceImage && request.mUrl.startsWith(kNamedImagePrefix);
}

void ResourceManager::answerImage(ResourceRequest *request, const char *key, MMPixmap *pixmap)
{
    addCacheEntry(new ImageResource(key, pixmap));
    // A widget that withdrew while the picture was decoded is gone: its use ends here.
    if (withdrawn(request)) {
        deleteResource(pixmap);
        return;
    }
    request->complete(pixmap, 0, ResourceType(0));
}

void ResourceManager::getPixmap(ResourceRequest *request)
{
    if (loadPixmap(request))
        removeRequest(request);
}

bool ResourceManager::loadPixmap(ResourceRequest *request)
{
    if (isNamedImage(*request)) {
        // The named icons are QPixmaps, which only the GUI thread may touch.
        QCoreApplication *application = QCoreApplication::instance();
        if (application && QThread::currentThread() == application->thread()) {
            answerNamedImage(request);
            return true;
        }
        postNamedImage(request);
        return false;
    }
    const ResolvedPath path(request->mUrl.constData());
    if (!path.found())
        return true;
    const auto *image = dynamic_cast<const ImageRequest *>(request);
    const QImage decoded = decodeFile(path.path(), image ? image->mWantedWidth : 0, image ? image->mWantedHeight : 0);
    if (MMPixmap *pixmap = toPixmap(decoded))
        answerImage(request, cacheKey(*request, path.path()).constData(), pixmap);
    return true;
}

void ResourceManager::postNamedImage(ResourceRequest *request)
{
    quint64 serial = 0;
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        serial = ++mPostedSerial;
        mPosted.append(qMakePair(serial, request));
        // Handed over: the request is the GUI thread's now, and a withdrawal may
        // delete it from the posted list at once, so the loader no longer names it
        // as its own (a withdrawal would otherwise read it after deleting it).
        if (mInFlight == request)
            mInFlight = nullptr;
        mRequestCounter.notify_all();
    }
    // The manager is looked up when the call runs: it may be gone by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [serial] {
            if (mpInstance)
                mpInstance->serveNamedImage(serial);
        },
        Qt::QueuedConnection);
}

void ResourceManager::serveNamedImage(quint64 serial)
{
    ResourceRequest *request = nullptr;
    {
        std::lock_guard<std::mutex> lock(mRequestMutex);
        for (int i = 0; i < mPosted.size(); ++i) {
            if (mPosted.at(i).first == serial) {
                request = mPosted.takeAt(i).second;
                break;
            }
        }
    }
    // Withdrawn meanwhile (removeRequestsFor deleted it).
    if (!request)
        return;
    answerNamedImage(request);
    delete request;
}

void ResourceManager::answerNamedImage(ResourceRequest *request)
{
    QPixmap *(*getResourceImage)(const char *) = GlobalContext::getContext()->mGetResourceImage;
    QPixmap *named = getResourceImage ? getResourceImage(request->mUrl.constData() + sizeof kNamedImagePrefix - 1)
                                      : nullptr;
    if (named) {
        const QImage image = named->isNull() ? QImage() : named->toImage();
        delete named;
        if (MMPixmap *pixmap = toPixmap(image))
            answerImage(request, request->mUrl.constData(), pixmap);
    }
}
