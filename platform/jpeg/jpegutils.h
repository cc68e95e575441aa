#pragma once
// JPEG thumbnails, as the resource loader uses them for large pictures shown small:
// JPEGUtils reads a file's header for its size, epeg_load_thumbnail_mem decodes the
// file scaled to a wanted size. Both run over Qt's JPEG reader (QImageReader), which
// reads the size from the header alone and scales while it decodes, so a large file
// shown small is never decoded whole.
//
//   JPEGUtils header(path);                     // header.width() == 640, height() == 480
//   int w = 100, h = 100, depth = 0;
//   unsigned char *pixels = nullptr;
//   if (epeg_load_thumbnail_mem(path, &w, &h, &depth, &pixels) == 0) {
//       QImage image(pixels, w, h, w * 4, QImage::Format_RGB32, std::free, pixels);
//       ...
//   }
//
// Safe in any thread (each call has its own reader); the resource loader calls them
// from its thread.
#include <QByteArray>
#include <QSize>

class JPEGUtils
{
public:
    // Reads the header of the file at `path` (a local file name, UTF-8).
    explicit JPEGUtils(const char *path);
    // Reads the header at the start of a file's bytes.
    explicit JPEGUtils(const QByteArray &bytes);

    // Whether the file is a JPEG whose header gave a size.
    bool isValid() const { return !mSize.isEmpty(); }
    // The picture's size; 0 when the file is not a readable JPEG.
    int width() const { return mSize.width(); }
    int height() const { return mSize.height(); }

private:
    QSize mSize{0, 0};
};

// Decodes the JPEG at `path` scaled to *width x *height (both in: the wanted size,
// at least 1). On success answers 0, sets *width and *height to the decoded size,
// *depth to 32 and *data to width x height pixels of 4 bytes (QImage::Format_RGB32,
// rows of width x 4 bytes), allocated with malloc: the caller frees it with free.
// Answers -1, and leaves the outputs as they were, for a file that is not a readable
// JPEG or a wanted size that is not positive.
int epeg_load_thumbnail_mem(const char *path, int *width, int *height, int *depth, unsigned char **data);

// As epeg_load_thumbnail_mem, for a file's bytes already read.
int epeg_load_thumbnail_bytes(const QByteArray &bytes, int *width, int *height, int *depth, unsigned char **data);
