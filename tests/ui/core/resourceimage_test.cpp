// Images through the loader thread: decoded and cached, answered at once when
// cached, large JPEGs wanted small decoded small, pictures above the side cap
// refused, the platform's named icons made in the GUI thread, and withdrawn
// requests released rather than answered.
#include "ui/core/globalcontext.h"
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"

#include "capture.h"
#include "graphics2d/context/mmcontext.h"

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using TIRN::Graphics2D::MMPixmap;

namespace {

struct Answer
{
    std::atomic<bool> answered{false};
    std::atomic<bool> deleted{false};
    MMPixmap *pixmap = nullptr;
    int type = -1;
    bool inGuiThread = false;
};

class PictureRequest : public ImageRequest
{
public:
    PictureRequest(const QByteArray &url, std::shared_ptr<Answer> answer, qint32 width = 0, qint32 height = 0,
                   SVGWidget *owner = nullptr)
        : ImageRequest(url.constData(), true, width, height), mAnswer(std::move(answer))
    {
        mOwner = owner;
    }
    ~PictureRequest() override { mAnswer->deleted = true; }
    void complete(void *data, unsigned long, ResourceType type) override
    {
        mAnswer->pixmap = static_cast<MMPixmap *>(data);
        mAnswer->type = type;
        mAnswer->inGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        mAnswer->answered = true;
    }

private:
    std::shared_ptr<Answer> mAnswer;
};

class ResourceImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = ResourceManager::getResourceManager();
        ResourceManager::startLoader();
    }
    void TearDown() override
    {
        GlobalContext::getContext()->mGetResourceImage = nullptr;
        mManager->clearCache();
        EXPECT_EQ(mManager->releaseListCount(), 0) << "every answered image was released";
    }
    QByteArray picture(const QString &name, const QImage &image)
    {
        const QString path = mDir.path() + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path)) << qPrintable(path);
        return path.toLocal8Bit();
    }
    QByteArray halves(const QString &name, int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x)
                image.setPixel(x, y, qRgb(0, 0, 255));
        return picture(name, image);
    }
    // Asks for an image and waits until the request is gone.
    std::shared_ptr<Answer> load(const QByteArray &url, qint32 width = 0, qint32 height = 0)
    {
        auto answer = std::make_shared<Answer>();
        mManager->getResource(new PictureRequest(url, answer, width, height));
        EXPECT_TRUE(vesktest::waitFor([&] { return answer->deleted.load(); }, 10000));
        return answer;
    }

    vesktest::ScratchDir mDir;
    ResourceManager *mManager = nullptr;
};

TEST_F(ResourceImages, AnImageIsDecodedCachedAndThenAnsweredAtOnce)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 255));
    image.setPixel(2, 1, qRgba(255, 0, 0, 128));
    const QByteArray path = picture(QStringLiteral("dot.png"), image);

    const auto first = load(path);
    ASSERT_TRUE(first->answered);
    EXPECT_FALSE(first->inGuiThread) << "decoded on the loader thread";
    EXPECT_EQ(first->type, 0);
    MMPixmap *pixmap = first->pixmap;
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->width, 3);
    EXPECT_EQ(pixmap->height, 2);
    EXPECT_EQ(pixmap->bytesPerLine, 12u);
    EXPECT_EQ(pixmap->fillColour, 0xFFFFFFFFu);
    EXPECT_EQ(pixmap->palette, nullptr);
    EXPECT_TRUE(pixmap->hasAlpha);
    EXPECT_EQ(static_cast<const uint32_t *>(pixmap->pixels)[0], 0xFF0A141Eu);
    EXPECT_EQ(static_cast<const uint32_t *>(pixmap->pixels)[5], 0x80FF0000u);

    ResourceEntry *entry = mManager->getCacheEntry(path.constData(), quint32(path.size()));
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->mName, "dot.png");
    EXPECT_EQ(entry->getCost(), 24);

    auto second = std::make_shared<Answer>();
    EXPECT_EQ(mManager->getResource(new PictureRequest(path, second)), 1);
    EXPECT_TRUE(second->answered) << "a cache hit is answered in the requesting thread";
    EXPECT_EQ(second->pixmap, pixmap);
    EXPECT_EQ(entry->mUseCount, 2u);
    mManager->deleteResource(pixmap);
    mManager->deleteResource(pixmap);
    EXPECT_EQ(mManager->usedCost(), 0);
}

// A large JPEG wanted small is decoded at the largest size that fits the wanted box
// with the picture's own proportions (never stretched to the box), and is cached for
// that box alone: a later request at another size, or at full size, gets its own.
TEST_F(ResourceImages, ALargeJpegWantedSmallIsDecodedToFitTheWantedBoxInItsShape)
{
    const QByteArray path = halves(QStringLiteral("halves.jpg"), 640, 480);
    const struct {
        qint32 wantedWidth, wantedHeight;
        int width, height;
    } cases[] = {{100, 100, 100, 75}, {60, 200, 60, 45}, {200, 60, 80, 60}, {400, 300, 640, 480},
                 {100, 0, 640, 480},  {0, 0, 640, 480},   {800, 100, 640, 480}};
    for (const auto &c : cases) {
        const auto answer = load(path, c.wantedWidth, c.wantedHeight);
        ASSERT_TRUE(answer->answered) << c.wantedWidth << "x" << c.wantedHeight;
        EXPECT_EQ(answer->pixmap->width, c.width) << c.wantedWidth << "x" << c.wantedHeight;
        EXPECT_EQ(answer->pixmap->height, c.height) << c.wantedWidth << "x" << c.wantedHeight;
        // Left red, right blue, whatever the size.
        const auto *row = static_cast<const uint32_t *>(answer->pixmap->pixels);
        EXPECT_GT(qRed(row[1]), 200);
        EXPECT_GT(qBlue(row[answer->pixmap->width - 2]), 200);
        mManager->deleteResource(answer->pixmap);
    }
    mManager->clearCache();
    // The thumbnail held, a full-size request decodes the whole picture, and the
    // thumbnail's box is answered from the cache.
    const auto thumbnail = load(path, 100, 100);
    const auto full = load(path);
    const auto again = load(path, 100, 100);
    ASSERT_TRUE(thumbnail->answered && full->answered && again->answered);
    EXPECT_EQ(full->pixmap->width, 640);
    EXPECT_EQ(full->pixmap->height, 480);
    EXPECT_EQ(again->pixmap, thumbnail->pixmap);
    for (MMPixmap *pixmap : {thumbnail->pixmap, full->pixmap, again->pixmap})
        mManager->deleteResource(pixmap);
}

TEST_F(ResourceImages, APictureWiderThanTheCapIsRefusedUnlessDecodedSmaller)
{
    const QByteArray wide = halves(QStringLiteral("wide.png"), ResourceManager::kMaxImageSide + 1, 2);
    const QByteArray tall = halves(QStringLiteral("tall.jpg"), 16, 8200);
    for (const QByteArray &url : {wide, tall}) {
        const auto refused = load(url);
        EXPECT_FALSE(refused->answered) << url.constData();
        EXPECT_EQ(mManager->getCacheEntry(url.constData(), quint32(url.size())), nullptr);
    }
    // Wanted at a tenth of its height, the JPEG is decoded at that size and loads.
    const auto reduced = load(tall, 8, 820);
    ASSERT_TRUE(reduced->answered);
    EXPECT_EQ(reduced->pixmap->height, 820);
    mManager->deleteResource(reduced->pixmap);
    // Not pictures at all: no answer, nothing cached.
    const QByteArray garbage = mDir.write(QStringLiteral("garbage.gif"), "GIF89a\x01").toLocal8Bit();
    EXPECT_FALSE(load(garbage)->answered);
    EXPECT_EQ(mManager->cacheEntryCount(), 1);
}

TEST_F(ResourceImages, EightBitPicturesKeepATableAndGreyOnesBecomeDirectColour)
{
    QImage indexed(4, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 50)});
    indexed.fill(1);
    QImage grey(4, 3, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    const QByteArray indexedPath = picture(QStringLiteral("indexed.bmp"), indexed);
    const QByteArray greyPath = picture(QStringLiteral("grey.png"), grey);

    const auto table = load(indexedPath);
    ASSERT_TRUE(table->answered);
    ASSERT_NE(table->pixmap->palette, nullptr);
    const quint8 index = static_cast<const quint8 *>(table->pixmap->pixels)[0];
    EXPECT_EQ(table->pixmap->palette[index] & 0xFFFFFF, 0xC86432u);
    EXPECT_EQ(mManager->getCacheEntry(indexedPath.constData(), quint32(indexedPath.size()))->getCost(), 12);
    mManager->deleteResource(table->pixmap);

    const auto direct = load(greyPath);
    ASSERT_TRUE(direct->answered);
    EXPECT_EQ(direct->pixmap->palette, nullptr);
    EXPECT_EQ(direct->pixmap->bytesPerLine, 16u);
    EXPECT_EQ(static_cast<const uint32_t *>(direct->pixmap->pixels)[11] & 0xFFFFFF, 0x5A5A5Au);
    mManager->deleteResource(direct->pixmap);
}

QPixmap *namedIcon(const char *name)
{
    if (qstrcmp(name, "icons/ok") != 0)
        return nullptr;
    auto *pixmap = new QPixmap(5, 4);
    pixmap->fill(QColor(0, 128, 255));
    return pixmap;
}

TEST_F(ResourceImages, NamedIconsAreMadeInTheGuiThread)
{
    GlobalContext::getContext()->mGetResourceImage = namedIcon;
    auto ok = std::make_shared<Answer>();
    auto missing = std::make_shared<Answer>();
    mManager->addRequest(new PictureRequest("/velm/icons/ok", ok));
    mManager->addRequest(new PictureRequest("/velm/icons/none", missing));
    ASSERT_TRUE(vesktest::waitFor([&] { return ok->deleted && missing->deleted; }, 10000));
    ASSERT_TRUE(ok->answered);
    EXPECT_TRUE(ok->inGuiThread);
    EXPECT_EQ(ok->pixmap->width, 5);
    EXPECT_EQ(static_cast<const uint32_t *>(ok->pixmap->pixels)[19] & 0xFFFFFF, 0x0080FFu);
    EXPECT_NE(mManager->getCacheEntry("/velm/icons/ok", 14), nullptr) << "cached under the name as given";
    EXPECT_FALSE(missing->answered);
    mManager->deleteResource(ok->pixmap);

    // Withdrawn after the loader handed it over, before the GUI thread served it.
    SVGWidget *owner = reinterpret_cast<SVGWidget *>(quintptr(0x4000));
    auto withdrawn = std::make_shared<Answer>();
    mManager->addRequest(new PictureRequest("/velm/icons/ok", withdrawn, 0, 0, owner));
    // Waited for without running the event loop, which would serve it.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        std::lock_guard<std::mutex> lock(ResourceManager::mRequestMutex);
        if (!mManager->mPosted.isEmpty())
            break;
    }
    ASSERT_FALSE(deadline.hasExpired());
    mManager->removeRequestsFor(owner, nullptr);
    EXPECT_TRUE(withdrawn->deleted);
    QCoreApplication::processEvents();
    EXPECT_FALSE(withdrawn->answered);
}

} // namespace
