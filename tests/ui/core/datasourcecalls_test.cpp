// The hosting's calls into the data sources (UI sounds, named images, the current
// skin) and the data sources' calls back into the hosting.
#include "ui/core/datasourcecalls.h"
#include "ui/core/globalcontext.h"
#include "ui/core/resourcemanager.h"

#include "capture.h"
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/hostinghooks.h"
#include "core/memnode.h"
#include "graphics2d/context/mmcontext.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// A stand-in root of "resourcemgr" or "uisounds": "getSkin" answers what the test
// sets, "getImage" a new 4 x 4 pixmap for "ok" and the integer 0 otherwise, "play"
// records the sound.
class FakeRoot : public MemNode
{
public:
    FakeRoot() : MemNode(QStringLiteral("fake")) {}
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        mCalls << name + QLatin1Char(' ') + (argc ? argv[0].toString() : QString());
        if (name == QLatin1String("getSkin"))
            return mSkin;
        if (name == QLatin1String("getImage") && argc == 1 && argv[0].toString() == QLatin1String("ok")) {
            auto *pixmap = new QPixmap(4, 4);
            pixmap->fill(QColor(0, 128, 255));
            return variant::fromRawBytes(pixmap);
        }
        if (name == QLatin1String("getImage"))
            return variant(0);
        return VARIANT_NULL;
    }
    variant mSkin;
    QStringList mCalls;
};

class FakeSource : public DataSource
{
public:
    FakeSource() : mRoot(new FakeRoot) { mRootHolder = variant(static_cast<Node *>(mRoot)); }
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override { return DataSource::queryInterface(id, out); }
    variant getRootNode(const QString &) override { return mRootHolder; }
    FakeRoot *mRoot;
    variant mRootHolder;
};

// Registers a fake source under a name for the test's length.
class Registered
{
public:
    explicit Registered(const char *name) : mSource(new FakeSource)
    {
        DataSourceManager::setDataSource(QString::fromLatin1(name), mSource);
    }
    ~Registered() { mSource->release(); }
    FakeRoot *root() const { return mSource->mRoot; }

private:
    FakeSource *mSource;
};

TEST(DataSourceCalls, TheCurrentSkinIsAStringAsItIsOrASkinNodesName)
{
    EXPECT_TRUE(currentSkinName().isEmpty()) << "no resourcemgr";
    Registered resources("resourcemgr");
    resources.root()->mSkin = variant(QStringLiteral("blue"));
    EXPECT_EQ(currentSkinName(), QStringLiteral("blue"));

    auto *skin = new MemNode(QStringLiteral("green"));
    resources.root()->mSkin = variant(static_cast<Node *>(skin));
    skin->setNativeProperty(QStringLiteral("name"), variant(QStringLiteral("green")));
    EXPECT_EQ(currentSkinName(), QStringLiteral("green"));

    resources.root()->mSkin = VARIANT_NULL;
    EXPECT_TRUE(currentSkinName().isEmpty());
    EXPECT_EQ(resources.root()->mCalls.first(), QStringLiteral("getSkin "));
}

TEST(DataSourceCalls, SoundsArePlayedByName)
{
    playUISound("select"); // no uisounds: nothing
    Registered sounds("uisounds");
    playUISound("endlist");
    playUISound(nullptr);
    EXPECT_EQ(sounds.root()->mCalls, (QStringList{"play endlist", "play "}));
}

struct Answer
{
    std::atomic<bool> deleted{false};
    std::atomic<bool> answered{false};
    int width = 0;
};

class NamedRequest : public ImageRequest
{
public:
    NamedRequest(const char *url, std::shared_ptr<Answer> answer) : ImageRequest(url, true), mAnswer(answer) {}
    ~NamedRequest() override { mAnswer->deleted = true; }
    void complete(void *data, unsigned long, ResourceType) override
    {
        mAnswer->width = static_cast<TIRN::Graphics2D::MMPixmap *>(data)->width;
        mAnswer->answered = true;
        ResourceManager::getResourceManager()->deleteResource(data);
    }
    std::shared_ptr<Answer> mAnswer;
};

// The loader's "/velm/" images come from "resourcemgr" through the callback; the
// pixmap handed over is the callback's to delete (LeakSanitizer checks).
TEST(DataSourceCalls, NamedImagesComeFromResourcemgrAndAreFreed)
{
    Registered resources("resourcemgr");
    EXPECT_EQ(getResourceImage("none"), nullptr);
    QPixmap *direct = getResourceImage("ok");
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->width(), 4);
    delete direct;

    ResourceManager *manager = ResourceManager::getResourceManager();
    ResourceManager::startLoader();
    GlobalContext::getContext()->mGetResourceImage = &getResourceImage;
    auto ok = std::make_shared<Answer>();
    auto none = std::make_shared<Answer>();
    manager->getResource(new NamedRequest("/velm/ok", ok));
    manager->getResource(new NamedRequest("/velm/none", none));
    EXPECT_TRUE(vesktest::waitFor([&] { return ok->deleted && none->deleted; }, 10000));
    GlobalContext::getContext()->mGetResourceImage = nullptr;
    EXPECT_TRUE(ok->answered);
    EXPECT_EQ(ok->width, 4);
    EXPECT_FALSE(none->answered);
    manager->clearCache();
}

TEST(DataSourceCalls, TheDataSourcesSwitchTheHostingsSkinThroughTheHooks)
{
    GlobalContext *context = GlobalContext::getContext();
    ASSERT_NE(HostingHooks::get().updateSkin, nullptr) << "installed with the context";
    ASSERT_NE(HostingHooks::get().clearResourceCache, nullptr);
    HostingHooks::callUpdateSkin("hooked");
    EXPECT_EQ(context->skinName(), QByteArray("hooked"));
    EXPECT_TRUE(context->skinPath().endsWith("/hooked"));
    HostingHooks::callClearResourceCache();
    EXPECT_EQ(ResourceManager::getResourceManager()->cacheEntryCount(), 0);
    // The directories as the environment gives them again.
    context->initSkinPath();
    EXPECT_FALSE(context->skinPath().endsWith("/hooked"));
}

} // namespace
