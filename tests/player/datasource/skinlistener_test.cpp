// The player's skin listener: the skin at start, one posted skin change per change
// of the resource root's current skin, and resource roots that lack what it reads.
#include "player_test_support.h"

#include "capture.h"

#include "player/datasource/skinchangelistenernode.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "core/observable.h"
#include "core/veskuri.h"
#include "datasources/resourcemgr/resourcemanagerrootnode.h"

#include <functional>
#include <thread>

using namespace playertest;

namespace {

class SkinListenerTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        mSkinBefore = VeskUri::mCurrentSkinName;
        mStyleBefore = VeskUri::mAuthorityStylePath;
    }
    void TearDown() override
    {
        drainEvents();
        VeskUri::mCurrentSkinName = mSkinBefore;
        VeskUri::mAuthorityStylePath = mStyleBefore;
        PlayerTest::TearDown();
    }

    static ResourceManagerRootNode *resourceRoot()
    {
        DataSource *source = DataSourceManager::getDataSource("resourcemgr");
        return dynamic_cast<ResourceManagerRootNode *>(source->getRootNode("").nodeValue());
    }

    QString mSkinBefore;
    QString mStyleBefore;
};

// A resource root that is observable and holds whatever a test gives it.
class ObservableRoot : public MemNode, public Observable
{
public:
    ObservableRoot() : MemNode(QStringLiteral("resMgr")) {}
};

// A "resourcemgr" source with a root of the test's choice.
class StandInResourceSource : public DataSource
{
public:
    explicit StandInResourceSource(Node *root) : mRoot(root) {}
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return DataSource::queryInterface(id, out);
    }
    variant getRootNode(const QString &name) override
    {
        return name.isEmpty() ? mRoot : VARIANT_NULL;
    }

private:
    variant mRoot;
};

// Registers a stand-in "resourcemgr" (or none) for the life of the object and puts
// the real one back afterwards.
class ResourceSourceSwap
{
public:
    // A null root registers no source at all.
    explicit ResourceSourceSwap(Node *root)
        : mOriginal(DataSourceManager::getDataSource("resourcemgr"))
    {
        mOriginal->addRef();
        auto *standIn = new StandInResourceSource(root);
        DataSourceManager::setDataSource("resourcemgr", standIn);
        if (!root)
            standIn->release(); // its only reference: it unregisters itself
    }
    ~ResourceSourceSwap()
    {
        DataSourceManager::setDataSource("resourcemgr", mOriginal);
        mOriginal->release();
    }

private:
    DataSource *mOriginal;
};

} // namespace

TEST_F(SkinListenerTest, AtStartTheConfiguredSkinAndTheSkinsFolderAreCurrent)
{
    // config.ini asks for "blue"; the player's listener read it when it was built.
    EXPECT_EQ(VeskUri::mCurrentSkinName, "blue");
    EXPECT_EQ(VeskUri::mAuthorityStylePath, ResourceManagerRootNode::skinsFolder());
    ASSERT_NE(resourceRoot(), nullptr);
    EXPECT_EQ(resourceRoot()->propertyListenerCount("currentSkin"), 1);
}

TEST_F(SkinListenerTest, EachSkinChangePostsExactlyOneEvent)
{
    EventCounter counter(zPlayer);
    ASSERT_TRUE(resourceRoot()->setSkin("green"));
    drainEvents();
    EXPECT_EQ(counter.count(SkinChangeEventType), 1);
    EXPECT_EQ(VeskUri::mCurrentSkinName, "green");

    // Through the script method too.
    eval("resourcemgr.setSkin('default')");
    drainEvents();
    EXPECT_EQ(counter.count(SkinChangeEventType), 2);
    EXPECT_EQ(VeskUri::mCurrentSkinName, "default");

    // A skin that is not installed changes nothing and posts nothing.
    EXPECT_FALSE(resourceRoot()->setSkin("purple"));
    drainEvents();
    EXPECT_EQ(counter.count(SkinChangeEventType), 2);
    EXPECT_EQ(VeskUri::mCurrentSkinName, "default");

    resourceRoot()->setSkin("blue");
}

TEST_F(SkinListenerTest, AChangeAnnouncedInAnotherThreadLandsInTheGuiThread)
{
    EventCounter counter(zPlayer);
    ResourceManagerRootNode *root = resourceRoot();
    std::thread announcer([root] { root->setSkin("green"); });
    announcer.join();
    EXPECT_EQ(VeskUri::mCurrentSkinName, "blue");
    EXPECT_TRUE(vesktest::waitFor([] { return VeskUri::mCurrentSkinName == "green"; }));
    EXPECT_EQ(counter.count(SkinChangeEventType), 1);
    root->setSkin("blue");
}

TEST_F(SkinListenerTest, AResourceRootWithoutSkinsKeepsWhatIsConfigured)
{
    // Roots that lack what the listener reads: no source at all, a plain node
    // without "skins" and "currentSkin", nodes of the wrong kind, an empty skins
    // path with no current skin.
    auto emptyPath = [] {
        auto *root = new ObservableRoot;
        variant skins(new MemNode("skins"));
        skins.nodeValue()->setNativeProperty("path", variant(QStringLiteral("")));
        root->setNativeProperty("skins", skins);
        root->setNativeProperty("currentSkin", VARIANT_NULL);
        return static_cast<Node *>(root);
    };
    auto wrongKinds = [] {
        auto *root = new ObservableRoot;
        root->setNativeProperty("skins", variant(QStringLiteral("not a node")));
        root->setNativeProperty("currentSkin", variant(3));
        return static_cast<Node *>(root);
    };
    auto unnamedSkin = [] {
        auto *root = new ObservableRoot;
        root->setNativeProperty("currentSkin", variant(new MemNode("nameless")));
        return static_cast<Node *>(root);
    };
    const std::function<Node *()> roots[] = {
        [] { return static_cast<Node *>(nullptr); },
        [] { return static_cast<Node *>(new MemNode("plain")); },
        emptyPath,
        wrongKinds,
        unnamedSkin,
    };
    EventCounter counter(zPlayer);
    int index = 0;
    for (const auto &makeRoot : roots) {
        VeskUri::mCurrentSkinName = QStringLiteral("kept");
        VeskUri::mAuthorityStylePath = QStringLiteral("/kept/style");
        Node *root = makeRoot();
        {
            ResourceSourceSwap swap(root);
            variant listener(new SkinChangeListenerNode);
            EXPECT_EQ(VeskUri::mCurrentSkinName, "kept") << index;
            EXPECT_EQ(VeskUri::mAuthorityStylePath, "/kept/style") << index;
            // A notification without a current skin posts nothing.
            if (auto *observable = dynamic_cast<Observable *>(root))
                observable->callPropertyListeners("currentSkin");
            static_cast<SkinChangeListenerNode *>(listener.nodeValue())->detach();
        }
        drainEvents();
        EXPECT_EQ(counter.count(SkinChangeEventType), 0) << index;
        ++index;
    }
}

TEST_F(SkinListenerTest, DetachingUntiesTheListenerFromTheRoot)
{
    ResourceManagerRootNode *root = resourceRoot();
    const int rootRefs = root->getRefCount();
    variant listener(new SkinChangeListenerNode);
    auto *node = static_cast<SkinChangeListenerNode *>(listener.nodeValue());
    EXPECT_EQ(root->propertyListenerCount("currentSkin"), 2);
    EXPECT_EQ(root->getRefCount(), rootRefs + 1);
    EXPECT_EQ(node->getRefCount(), 2);
    node->detach();
    EXPECT_EQ(root->propertyListenerCount("currentSkin"), 1);
    EXPECT_EQ(root->getRefCount(), rootRefs);
    EXPECT_EQ(node->getRefCount(), 1);
    EXPECT_EQ(node->resourceRoot(), nullptr);
}
