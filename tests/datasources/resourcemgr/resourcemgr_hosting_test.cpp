// What "resourcemgr" asks of the SVG hosting (a skin switch, then a cache clear,
// through the hooks the hosting installs) and the images it hands out.
#include "datasources/resourcemgr/resourcemanagerrootnode.h"

#include "core/hostinghooks.h"

#include "player_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QStringList>

namespace {

QStringList gHostingCalls;

// Records the hosting calls in place of the hosting, and puts its hooks back after.
class ResourceManagerHosting : public playertest::PlayerTest
{
protected:
    void SetUp() override
    {
        playertest::PlayerTest::SetUp();
        mSaved = HostingHooks::get();
        HostingHooks::get().updateSkin = [](const char *name) {
            gHostingCalls << QStringLiteral("updateSkin ") + QString::fromLatin1(name);
        };
        HostingHooks::get().clearResourceCache = [] { gHostingCalls << QStringLiteral("clearCache"); };
        gHostingCalls.clear();
    }
    void TearDown() override
    {
        HostingHooks::get() = mSaved;
        gHostingCalls.clear();
        playertest::PlayerTest::TearDown();
    }

private:
    HostingHooks mSaved;
};

TEST_F(ResourceManagerHosting, TheHostingFollowsTheSkinFromTheStartAndOnEveryChange)
{
    // config.ini asks for "blue", which is installed.
    variant holder(static_cast<Node *>(new ResourceManagerRootNode));
    auto *root = static_cast<ResourceManagerRootNode *>(holder.nodeValue());
    EXPECT_EQ(gHostingCalls, (QStringList{"updateSkin blue", "clearCache"}));

    gHostingCalls.clear();
    EXPECT_FALSE(root->setSkin(QStringLiteral("absent")));
    EXPECT_TRUE(gHostingCalls.isEmpty());

    EXPECT_TRUE(root->setSkin(QStringLiteral("default")));
    EXPECT_EQ(gHostingCalls, (QStringList{"updateSkin default", "clearCache"}));
}

TEST_F(ResourceManagerHosting, WithoutTheHostingNothingIsCalled)
{
    HostingHooks::get() = HostingHooks();
    variant holder(static_cast<Node *>(new ResourceManagerRootNode));
    EXPECT_TRUE(static_cast<ResourceManagerRootNode *>(holder.nodeValue())->setSkin(QStringLiteral("default")));
    EXPECT_TRUE(gHostingCalls.isEmpty());
}

TEST_F(ResourceManagerHosting, GetImageHandsOutANewPixmapOrTheInteger0)
{
    variant holder(static_cast<Node *>(new ResourceManagerRootNode));
    Node *root = holder.nodeValue();
    EXPECT_EQ(root->getSupportedTypes(QStringLiteral("getImage")), unsigned(VARIANT_TYPE_METHOD));

    variant red(QStringLiteral("test/red"));
    const variant answer = root->callNative(QStringLiteral("getImage"), 1, &red);
    ASSERT_EQ(answer.type(), VARIANT_TYPE_RAW);
    auto *pixmap = static_cast<QPixmap *>(answer.rawBytes());
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->size(), QSize(16, 16));
    EXPECT_EQ(pixmap->toImage().pixel(3, 3), qRgb(255, 0, 0));
    // Each request is a pixmap of its own, which the caller deletes.
    const variant again = root->callNative(QStringLiteral("getImage"), 1, &red);
    EXPECT_NE(again.rawBytes(), answer.rawBytes());
    delete pixmap;
    delete static_cast<QPixmap *>(again.rawBytes());

    variant unknown[] = {variant(QStringLiteral("test/notacolour")), variant(QStringLiteral("phone")),
                         variant(QStringLiteral("")), variant(3)};
    for (variant &name : unknown) {
        SCOPED_TRACE(qPrintable(name.toString()));
        EXPECT_EQ(root->callNative(QStringLiteral("getImage"), 1, &name), variant(0));
    }
    EXPECT_EQ(root->callNative(QStringLiteral("getImage"), 0, nullptr), variant(0));
}

} // namespace
