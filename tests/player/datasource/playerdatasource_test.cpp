// The data source "player": its roots before and after a view exists, what scripts
// reach through it, the program's own module entry, and the preloading around it.
#include "player_test_support.h"

#include "capture.h"

#include "player/datasource/playerdatasource.h"
#include "player/datasource/preload.h"

#include "core/datasourcemanager.h"
#include "core/memnode.h"
#include "core/zinterface.h"

#include <dlfcn.h>

using namespace playertest;

namespace {

class PlayerDataSourceTest : public PlayerTest
{
protected:
    static DataSource *source() { return DataSourceManager::getDataSource("player"); }
    static variant root(const QString &name) { return source()->getRootNode(name); }
};

QString nameOf(const variant &value)
{
    return value.nodeValue() ? value.nodeValue()->getName() : QStringLiteral("<null>");
}

} // namespace

TEST_F(PlayerDataSourceTest, IsRegisteredAsPlayer)
{
    ASSERT_NE(source(), nullptr);
    EXPECT_NE(dynamic_cast<PlayerSource *>(source()), nullptr);
    EXPECT_EQ(source()->getName(), "player");
    EXPECT_TRUE(DataSourceManager::registeredNames().contains("resourcemgr"));
}

TEST_F(PlayerDataSourceTest, AnswersOnlyItsOwnInterfaces)
{
    DataSource *player = source();
    const int before = player->getRefCount();
    ZUnknownInterface *out = reinterpret_cast<ZUnknownInterface *>(this);
    const ZUuid unknown = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(player->queryInterface(unknown, &out), ZQueryNoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(player->queryInterface(IID_ZLibraryInterface, &out), ZQueryNoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(player->getRefCount(), before);
    for (const ZUuid &id : {IID_DataSource, IID_ZUnknownInterface}) {
        EXPECT_EQ(player->queryInterface(id, &out), ZQueryOk);
        EXPECT_EQ(out, static_cast<ZUnknownInterface *>(player));
        EXPECT_EQ(player->getRefCount(), before + 1);
        player->release();
    }
}

TEST_F(PlayerDataSourceTest, RootsBeforeTheFirstView)
{
    EXPECT_EQ(root("").nodeValue(), mPlayer);
    EXPECT_EQ(root("view"), VARIANT_NULL);
    EXPECT_EQ(root("vc"), VARIANT_NULL);
    EXPECT_EQ(root("doc"), VARIANT_NULL);
    EXPECT_EQ(nameOf(root("fc")), "fc");
    EXPECT_EQ(root("fc").nodeValue(), mPlayer->getFlowContext());
    EXPECT_EQ(nameOf(root("defaultEvents")), "root");
    EXPECT_EQ(nameOf(root("systemEvents")), "systemEvents");
    for (const char *other : {"View", "tags", "player", "flow", "document"})
        EXPECT_EQ(root(other), VARIANT_NULL) << other;
}

TEST_F(PlayerDataSourceTest, RootsOnceAViewIsCurrent)
{
    CurrentView current(false);
    const variant viewNode = current.view()->getNodeV();
    EXPECT_EQ(root("view"), viewNode);
    EXPECT_EQ(root("vc").nodeValue(), current.context());
    EXPECT_EQ(root("doc"), viewNode);
    // A view context without "tags" gives what the context answers for it.
    current.context()->setNativeProperty("tags", VARIANT_NULL);
    EXPECT_EQ(root("doc"), VARIANT_NULL);
}

TEST_F(PlayerDataSourceTest, RootsWithoutAFlowContext)
{
    const variant flow = mPlayer->getFlowContext();
    PlayerTestPeer::setFlowContext(mPlayer, VARIANT_NULL);
    EXPECT_EQ(root("fc"), VARIANT_NULL);
    PlayerTestPeer::setFlowContext(mPlayer, flow);
}

TEST_F(PlayerDataSourceTest, ScriptsFindTheRootsByTheirGlobalNames)
{
    CurrentView current(false);
    current.context()->setNativeProperty("answer", variant(42));
    mPlayer->getFlowContext()->setNativeProperty("flowAnswer", variant(7));
    EXPECT_EQ(eval("view.answer"), variant(42));
    EXPECT_EQ(eval("flow.flowAnswer"), variant(7));
    eval("defaultEvents.greeting = 'hello'; systemEvents.other = 'sys';");
    EXPECT_EQ(eval("defaultEvents.greeting").text(), "hello");
    EXPECT_EQ(eval("systemEvents.other").text(), "sys");
    mPlayer->getFlowContext()->setNativeProperty("flowAnswer", VARIANT_NULL);
}

TEST_F(PlayerDataSourceTest, TheProgramExportsItsModuleEntry)
{
    void *entry = dlsym(RTLD_DEFAULT, "ucm_instantiate");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, reinterpret_cast<void *>(&ucm_instantiate));
}

TEST_F(PlayerDataSourceTest, TheModuleHandsOutSourcesOfTheOnePlayer)
{
    DataSource *resources = DataSourceManager::getDataSource("resourcemgr");
    ZLibraryInterface *module = ucm_instantiate();
    ASSERT_NE(module, nullptr);

    ZUnknownInterface *self = nullptr;
    EXPECT_EQ(module->queryInterface(IID_ZLibraryInterface, &self), ZQueryOk);
    EXPECT_EQ(self, module);
    EXPECT_EQ(module->queryInterface(IID_ZUnknownInterface, &self), ZQueryOk);
    EXPECT_EQ(self, module);
    EXPECT_EQ(static_cast<PlayerSourceModule *>(module)->refCount(), 2);
    EXPECT_EQ(module->init(), 1);
    EXPECT_EQ(module->cleanup(), 1);
    EXPECT_TRUE(module->canUnload());

    ZUnknownInterface *untouched = reinterpret_cast<ZUnknownInterface *>(module);
    const ZUuid unknown = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(module->queryInterface(unknown, &untouched), ZQueryNoInterface);
    EXPECT_EQ(untouched, reinterpret_cast<ZUnknownInterface *>(module));
    EXPECT_EQ(module->queryInterface(IID_DataSource, nullptr), ZQueryNoInterface);

    ZUnknownInterface *first = nullptr;
    ZUnknownInterface *second = nullptr;
    EXPECT_EQ(module->queryInterface(IID_DataSource, &first), ZQueryOk);
    EXPECT_EQ(module->queryInterface(IID_DataSource, &second), ZQueryOk);
    auto *firstSource = static_cast<DataSource *>(first);
    auto *secondSource = static_cast<DataSource *>(second);
    EXPECT_NE(firstSource, secondSource);
    EXPECT_EQ(firstSource->getRefCount(), 1);
    EXPECT_EQ(secondSource->getRefCount(), 1);
    EXPECT_EQ(firstSource->getRootNode("").nodeValue(), mPlayer);
    EXPECT_EQ(secondSource->getRootNode("").nodeValue(), mPlayer);
    // The early sources were asked for again and the registered one was kept: the
    // player's skin listener still follows it.
    EXPECT_EQ(DataSourceManager::getDataSource("resourcemgr"), resources);

    // A source that is not registered leaves no trace when released; nor does the
    // module object.
    firstSource->release();
    secondSource->release();
    EXPECT_EQ(module->release(), 1);
    EXPECT_EQ(module->release(), 0);
    EXPECT_EQ(Player::instance(), mPlayer);
}

TEST_F(PlayerDataSourceTest, ConfiguredSourcesArePreloadedByName)
{
    // config.ini: preload = "resourcemgr ; ;nosuchsource;"
    QByteArray text;
    {
        vesktest::CaptureFd out(1);
        dynamicallyPreloadDataModels();
        text = out.text();
    }
    EXPECT_TRUE(text.contains("Failed to preload the \"\" datamodel")) << text.constData();
    EXPECT_TRUE(text.contains("Failed to preload the \"nosuchsource\" datamodel")) << text.constData();
    EXPECT_FALSE(text.contains("\"resourcemgr\" datamodel")) << text.constData();
    EXPECT_EQ(text.count("Failed to preload"), 2);
}
