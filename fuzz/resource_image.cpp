// Random bytes as a picture file through the resource manager's image loading, with
// and without a wanted size. The input is: one byte choosing the file's extension
// (".png", ".jpg", ".gif", ".bmp"), one byte choosing whether a wanted size is given,
// the wanted width and height (16-bit big-endian each), then the file. Checks,
// besides "no memory error, no leak": an answer is a cached picture within the side
// cap with one user; a refused picture leaves no cache entry; once released and
// cleared, the cache is empty and no use is left over.
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"

#include "graphics2d/context/mmcontext.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using TIRN::Graphics2D::MMPixmap;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

class Answer : public ImageRequest
{
public:
    Answer(const char *url, qint32 width, qint32 height, MMPixmap **pixmap)
        : ImageRequest(url, false, width, height), mPixmap(pixmap)
    {
    }
    void complete(void *data, unsigned long size, ResourceType type) override
    {
        check(size == 0 && type == 0 && data && !*mPixmap);
        *mPixmap = static_cast<MMPixmap *>(data);
    }

private:
    MMPixmap **mPixmap;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    if (size < 6 || size > 256 * 1024)
        return 0;
    static const char *const extensions[] = {".png", ".jpg", ".gif", ".bmp"};
    const QByteArray path = QFile::encodeName(dir.path()) + "/picture" + extensions[data[0] % 4];
    const bool sized = data[1] & 1;
    const qint32 width = sized ? (data[2] << 8 | data[3]) : 0;
    const qint32 height = sized ? (data[4] << 8 | data[5]) : 0;
    QFile file(QFile::decodeName(path));
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(reinterpret_cast<const char *>(data + 6), qint64(size - 6));
    file.close();

    ResourceManager *manager = ResourceManager::getResourceManager();
    MMPixmap *pixmap = nullptr;
    manager->getPixmap(new Answer(path.constData(), width, height, &pixmap));
    // An image wanted at a size is cached under its path and that size.
    const Answer probe(path.constData(), width, height, nullptr);
    const QByteArray key = ResourceManager::cacheKey(probe, path.constData());
    ResourceEntry *entry = manager->getCacheEntry(key.constData(), quint32(key.size()));
    if (pixmap) {
        check(entry && entry->mData == pixmap && entry->mUseCount == 1);
        check(pixmap->width > 0 && pixmap->height > 0);
        check(pixmap->width <= ResourceManager::kMaxImageSide && pixmap->height <= ResourceManager::kMaxImageSide);
        manager->deleteResource(pixmap);
    } else {
        check(!entry);
    }
    check(manager->usedCost() == 0);
    manager->clearCache();
    check(manager->cacheEntryCount() == 0 && manager->releaseListCount() == 0);
    return 0;
}
