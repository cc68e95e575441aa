// The resource manager's cache: the costs of its entries, lookups by key, the
// budget that evicts entries nobody uses, releases, and clearing while in use.
#include "ui/core/resourceentry.h"
#include "ui/core/resourcemanager.h"
#include "player/document/parseddocuments.h"

#include "graphics2d/context/mmcontext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <cstring>

using TIRN::Graphics2D::MMPixmap;

namespace {

// A pixmap as the loader makes one: the record and its pixels each one malloc block.
MMPixmap *newPixmap(int width, int height, bool withPalette = false)
{
    auto *pixmap = static_cast<MMPixmap *>(std::calloc(1, sizeof(MMPixmap)));
    pixmap->width = uint16_t(width);
    pixmap->height = uint16_t(height);
    const size_t pixelBytes = size_t(width) * height * (withPalette ? 1 : 4);
    const size_t paletteBytes = withPalette ? 256 * 4 : 0;
    pixmap->pixels = std::calloc(1, pixelBytes + paletteBytes + 4);
    pixmap->bytesPerLine = uint32_t(width * (withPalette ? 1 : 4));
    if (withPalette)
        pixmap->palette = reinterpret_cast<uint32_t *>(static_cast<char *>(pixmap->pixels) + pixelBytes);
    return pixmap;
}

// An entry of a chosen cost that tells when it is deleted.
class CountedEntry : public ResourceEntry
{
public:
    CountedEntry(const char *url, qint64 cost, bool *deleted)
        : ResourceEntry(url, ResourceImage, this), mCost(cost), mDeleted(deleted)
    {
    }
    ~CountedEntry() override
    {
        if (mDeleted)
            *mDeleted = true;
    }
    qint64 getCost() const override { return mCost; }

private:
    qint64 mCost;
    bool *mDeleted;
};

class ResourceCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mManager = ResourceManager::getResourceManager();
        mManager->clearCache();
    }
    void TearDown() override { mManager->clearCache(); }

    ResourceEntry *find(const char *key) { return mManager->getCacheEntry(key, quint32(std::strlen(key))); }

    ResourceManager *mManager = nullptr;
};

TEST(ResourceEntries, CostAndNameFollowTheKind)
{
    ImageResource direct("skins/blue/images/a.png", newPixmap(10, 20));
    ImageResource indexed("b.png", newPixmap(10, 20, true));
    ImageResource empty("c.png", nullptr);
    DocumentResource document("view/x.svg", &direct);
    CSSResource sheet("skins/blue/colors.css", strdup("a { }"));
    ResourceEntry plain("plain", ResourceImage, &direct);
    EXPECT_EQ(direct.getCost(), 800);
    EXPECT_EQ(indexed.getCost(), 200);
    EXPECT_EQ(empty.getCost(), 0);
    EXPECT_EQ(document.getCost(), 10240);
    EXPECT_EQ(sheet.getCost(), 10240);
    EXPECT_EQ(plain.getCost(), 1);
    EXPECT_STREQ(direct.mName, "a.png");
    EXPECT_STREQ(indexed.mName, "b.png");
    EXPECT_STREQ(sheet.mName, "skins/blue/colors.css");
    EXPECT_EQ(direct.mLength, 23u);
    EXPECT_EQ(direct.mUseCount, 1u);
    EXPECT_EQ(sheet.mType, ResourceStyleSheet);
}

TEST_F(ResourceCache, EntriesAreFoundByTheirWholeKey)
{
    auto *entry = new ImageResource("skins/blue/a.png", newPixmap(2, 2));
    mManager->addCacheEntry(entry);
    EXPECT_EQ(find("skins/blue/a.png"), entry);
    EXPECT_EQ(mManager->getCacheEntry("skins/blue/a.png.bak", 16), entry) << "only the given length counts";
    EXPECT_EQ(find("skins/blue/a.pn"), nullptr);
    EXPECT_EQ(find("skins/blue/a.png2"), nullptr);
    EXPECT_EQ(find("a.png"), nullptr);
    EXPECT_EQ(mManager->getCacheEntry(nullptr, 3), nullptr);
    EXPECT_EQ(mManager->totalCost(), 16);
    EXPECT_EQ(mManager->usedCost(), 16);
    mManager->deleteResource(entry->mData);
}

TEST_F(ResourceCache, ReleasesCountDownToZeroAndNoFurther)
{
    auto *entry = new CountedEntry("a", 500, nullptr);
    mManager->addCacheEntry(entry);
    ++entry->mUseCount; // a second user, as a cache hit makes one
    mManager->deleteResource(entry->mData);
    EXPECT_EQ(entry->mUseCount, 1u);
    EXPECT_EQ(mManager->usedCost(), 500);
    mManager->deleteResource(entry->mData);
    mManager->deleteResource(entry->mData);
    EXPECT_EQ(entry->mUseCount, 0u);
    EXPECT_EQ(mManager->usedCost(), 0);
    EXPECT_EQ(mManager->totalCost(), 500);
    EXPECT_EQ(find("a"), entry) << "an entry nobody uses stays cached";
    mManager->deleteResource(nullptr);
    mManager->deleteResource(&entry); // no entry holds it
}

TEST_F(ResourceCache, AnAdditionPastTheBudgetEvictsOnlyWhatNobodyUses)
{
    bool unusedGone = false, usedGone = false;
    auto *unused = new CountedEntry("unused", 100000, &unusedGone);
    auto *used = new CountedEntry("used", 50000, &usedGone);
    mManager->addCacheEntry(unused);
    mManager->addCacheEntry(used);
    mManager->deleteResource(unused->mData);
    mManager->addCacheEntry(new CountedEntry("fits", 50000, nullptr));
    EXPECT_FALSE(unusedGone) << "200000 is within the budget";

    auto *big = new CountedEntry("big", 300000, nullptr);
    mManager->addCacheEntry(big);
    EXPECT_TRUE(unusedGone);
    EXPECT_FALSE(usedGone);
    EXPECT_EQ(find("unused"), nullptr);
    EXPECT_EQ(find("big"), big) << "an entry alone above the budget is still cached";
    EXPECT_EQ(mManager->totalCost(), 50000 + 50000 + 300000);
    EXPECT_EQ(mManager->mCache.indexOf(big), 0) << "the evicted entry's slot is reused";
    for (const char *key : {"used", "fits", "big"})
        mManager->deleteResource(find(key)->mData);
}

TEST_F(ResourceCache, ClearingKeepsEntriesInUseUntilTheirLastRelease)
{
    bool usedGone = false, unusedGone = false;
    auto *used = new CountedEntry("used", 400, &usedGone);
    auto *unused = new CountedEntry("unused", 400, &unusedGone);
    mManager->addCacheEntry(used);
    mManager->addCacheEntry(unused);
    ++used->mUseCount;
    mManager->deleteResource(unused->mData);

    const int waiting = mManager->releaseListCount();
    mManager->clearCache();
    EXPECT_TRUE(unusedGone);
    EXPECT_FALSE(usedGone);
    EXPECT_EQ(mManager->cacheEntryCount(), 0);
    EXPECT_EQ(mManager->releaseListCount(), waiting + 1);
    EXPECT_EQ(mManager->totalCost(), 0);
    EXPECT_EQ(mManager->usedCost(), 0);
    EXPECT_EQ(find("used"), nullptr);

    mManager->deleteResource(used->mData);
    EXPECT_FALSE(usedGone);
    mManager->deleteResource(used->mData);
    EXPECT_TRUE(usedGone);
    EXPECT_EQ(mManager->releaseListCount(), waiting);
}

// A new skin: every VESK document is parsed afresh too.
TEST_F(ResourceCache, ClearingForgetsTheKeptDocumentParses)
{
    auto record = std::make_shared<SaxRecord>(ParsedDocuments::kMaxEntryBytes, 0);
    record->seal();
    ParsedDocuments::keep(QStringLiteral("doc.xml"), "<view/>", record);
    ASSERT_EQ(ParsedDocuments::count(), 1);
    mManager->clearCache();
    EXPECT_EQ(ParsedDocuments::count(), 0);
    EXPECT_EQ(ParsedDocuments::find(QStringLiteral("doc.xml"), "<view/>"), nullptr);
}

} // namespace
