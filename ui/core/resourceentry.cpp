#include "ui/core/resourceentry.h"

#include "graphics2d/context/mmcontext.h"

#include <cstdlib>
#include <cstring>

using TIRN::Graphics2D::MMPixmap;

ResourceEntry::ResourceEntry(const char *url, ResourceType type, void *data)
    : mUrl(url ? url : ""), mLength(quint32(mUrl.size())), mType(type), mData(data)
{
    mName = mUrl.constData();
}

ResourceEntry::~ResourceEntry() = default;

qint64 ResourceEntry::getCost() const
{
    return 1;
}

ImageResource::ImageResource(const char *url, MMPixmap *pixmap) : ResourceEntry(url, ResourceImage, pixmap)
{
    const int slash = mUrl.lastIndexOf('/');
    mName = mUrl.constData() + slash + 1;
}

ImageResource::~ImageResource()
{
    auto *pixmap = static_cast<MMPixmap *>(mData);
    if (!pixmap || mOwnsData)
        return;
    std::free(pixmap->pixels);
    std::free(pixmap);
}

qint64 ImageResource::getCost() const
{
    const auto *pixmap = static_cast<const MMPixmap *>(mData);
    if (!pixmap)
        return 0;
    const qint64 pixels = qint64(pixmap->width) * pixmap->height;
    return pixmap->palette ? pixels : pixels * 4;
}

CSSResource::CSSResource(const char *url, char *text) : ResourceEntry(url, ResourceStyleSheet, text)
{
    mOwnsData = true;
}

CSSResource::~CSSResource()
{
    if (mOwnsData)
        std::free(mData);
}
