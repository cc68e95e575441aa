#include "jpegutils.h"

#include "outsidefile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <cstring>

namespace {

bool isJpegReader(QImageReader &reader)
{
    const QByteArray format = reader.format();
    return format == "jpeg" || format == "jpg";
}

// The file at path (outsidefile.h), or nothing.
QByteArray fileBytes(const char *path)
{
    QByteArray bytes;
    if (path)
        outsideFileRead(QFile::decodeName(path), &bytes);
    return bytes;
}

} // namespace

JPEGUtils::JPEGUtils(const char *path)
    : JPEGUtils(fileBytes(path))
{
}

JPEGUtils::JPEGUtils(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QImageReader reader(&buffer);
    if (isJpegReader(reader) && !reader.size().isEmpty())
        mSize = reader.size();
}

int epeg_load_thumbnail_mem(const char *path, int *width, int *height, int *depth, unsigned char **data)
{
    if (!path || !width || !height || !depth || !data || *width <= 0 || *height <= 0)
        return -1;
    return epeg_load_thumbnail_bytes(fileBytes(path), width, height, depth, data);
}

int epeg_load_thumbnail_bytes(const QByteArray &bytes, int *width, int *height, int *depth, unsigned char **data)
{
    if (!width || !height || !depth || !data || *width <= 0 || *height <= 0)
        return -1;
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    QImageReader reader(&buffer);
    if (!isJpegReader(reader))
        return -1;
    reader.setScaledSize(QSize(*width, *height));
    const QImage decoded = reader.read();
    if (decoded.isNull())
        return -1;
    const QImage image = decoded.convertToFormat(QImage::Format_RGB32);
    const size_t rowBytes = size_t(image.width()) * 4;
    unsigned char *pixels = static_cast<unsigned char *>(std::malloc(rowBytes * size_t(image.height())));
    if (!pixels)
        return -1;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels + rowBytes * size_t(y), image.constScanLine(y), rowBytes);
    *width = image.width();
    *height = image.height();
    *depth = 32;
    *data = pixels;
    return 0;
}
