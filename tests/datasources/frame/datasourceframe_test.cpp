// The frame of the seven system data sources: queryInterface of sources and
// modules, the root rules, reference counting, and every module loaded by the real
// loader from its own library.
#include "datasources/i18n/i18ndatasource.h"
#include "datasources/mainmenu/mainmenudatasource.h"
#include "datasources/resourcemgr/resourcemanagerdatasource.h"
#include "datasources/settings/settingsdatasource.h"
#include "datasources/statusbar/statusbardatasource.h"
#include "datasources/uiproxy/uiproxydatasource.h"
#include "datasources/uisounds/uisoundsdatasource.h"

#include "core/datasourcemanager.h"
#include "core/zlibrary.h"

#include "player_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A junk value that no answer leaves by accident.
ZUnknownInterface *const kJunk = reinterpret_cast<ZUnknownInterface *>(quintptr(0x5a5a5a5a));
constexpr ZUuid kOtherInterface = {0x12345678, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};

struct SourceKind
{
    const char *name;
    std::function<DataSource *()> makeSource;
    std::function<ZLibraryInterface *()> makeModule;
    bool pathIgnored;   // every path gives the root
    bool publishesRoot; // a root node exists behind the frame
};

template <class Source>
SourceKind kind(const char *name, bool pathIgnored, bool publishesRoot)
{
    return {name, [] { return static_cast<DataSource *>(new Source); },
            [] { return static_cast<ZLibraryInterface *>(new DataSourceModule<Source>); }, pathIgnored,
            publishesRoot};
}

const std::vector<SourceKind> &sourceKinds()
{
    static const std::vector<SourceKind> kinds = {
        kind<StatusBarDataSource>("statusbar", true, true),
        kind<ResourceManagerDataSource>("resourcemgr", false, true),
        kind<UIProxyDataSource>("uiproxy", false, true),
        kind<UISoundsDataSource>("uisounds", false, true),
        kind<I18NDataSource>("i18n", true, true),
        kind<SettingsDataSource>("settings", false, true),
        kind<MainMenuDataSource>("mainmenu", true, true),
    };
    return kinds;
}

// Holds a source with one reference and gives it back at the end.
struct HeldSource
{
    explicit HeldSource(DataSource *s) : source(s) { source->addRef(); }
    ~HeldSource() { source->release(); }
    DataSource *source;
};

using DataSourceFrame = playertest::PlayerTest;

TEST_F(DataSourceFrame, SourcesAnswerTheirOwnInterfacesAndClearTheOutPointerOtherwise)
{
    for (const SourceKind &k : sourceKinds()) {
        SCOPED_TRACE(k.name);
        HeldSource held(k.makeSource());
        DataSource *source = held.source;

        ZUnknownInterface *out = kJunk;
        EXPECT_EQ(source->queryInterface(IID_ZLibraryInterface, &out), ZQueryNoInterface);
        EXPECT_EQ(out, nullptr);
        out = kJunk;
        EXPECT_EQ(source->queryInterface(kOtherInterface, &out), ZQueryNoInterface);
        EXPECT_EQ(out, nullptr);

        for (const ZUuid *id : {&IID_DataSource, &IID_ZUnknownInterface}) {
            out = kJunk;
            EXPECT_EQ(source->queryInterface(*id, &out), ZQueryOk);
            EXPECT_EQ(out, static_cast<ZUnknownInterface *>(source));
            EXPECT_EQ(source->getRefCount(), 2);
            source->release();
        }
        EXPECT_EQ(source->queryInterface(IID_DataSource, nullptr), ZQueryNoInterface);
    }
}

TEST_F(DataSourceFrame, ModulesAnswerThemselvesAndHandOutNewSourcesWithOneReference)
{
    for (const SourceKind &k : sourceKinds()) {
        SCOPED_TRACE(k.name);
        ZLibraryInterface *module = k.makeModule();
        for (const ZUuid *id : {&IID_ZUnknownInterface, &IID_ZLibraryInterface}) {
            ZUnknownInterface *out = kJunk;
            EXPECT_EQ(module->queryInterface(*id, &out), ZQueryOk);
            EXPECT_EQ(out, static_cast<ZUnknownInterface *>(module));
            EXPECT_EQ(module->release(), 1);
        }
        ZUnknownInterface *out = kJunk;
        EXPECT_EQ(module->queryInterface(kOtherInterface, &out), ZQueryNoInterface);
        EXPECT_EQ(out, kJunk);

        ZUnknownInterface *first = nullptr;
        ZUnknownInterface *second = nullptr;
        ASSERT_EQ(module->queryInterface(IID_DataSource, &first), ZQueryOk);
        ASSERT_EQ(module->queryInterface(IID_DataSource, &second), ZQueryOk);
        EXPECT_NE(first, second);
        auto *source = static_cast<DataSource *>(first);
        EXPECT_EQ(source->getRefCount(), 1);
        EXPECT_TRUE(source->getName().isNull());
        EXPECT_EQ(source->release(), 0);
        EXPECT_EQ(static_cast<DataSource *>(second)->release(), 0);

        EXPECT_TRUE(module->init());
        EXPECT_TRUE(module->cleanup());
        EXPECT_TRUE(module->canUnload());
        EXPECT_EQ(module->release(), 0); // the creator's reference: the module goes
    }
}

TEST_F(DataSourceFrame, RootsFollowThePathRuleAndAreMadeOnce)
{
    for (const SourceKind &k : sourceKinds()) {
        SCOPED_TRACE(k.name);
        HeldSource held(k.makeSource());
        const variant other = held.source->getRootNode(QStringLiteral("elsewhere"));
        const variant first = held.source->getRootNode(QString());
        const variant again = held.source->getRootNode(QString());
        if (!k.publishesRoot) {
            EXPECT_EQ(first.type(), VARIANT_TYPE_NULL);
            EXPECT_EQ(other.type(), VARIANT_TYPE_NULL);
            continue;
        }
        ASSERT_NE(first.nodeValue(), nullptr);
        EXPECT_EQ(again.nodeValue(), first.nodeValue());
        if (k.pathIgnored)
            EXPECT_EQ(other.nodeValue(), first.nodeValue());
        else
            EXPECT_EQ(other.type(), VARIANT_TYPE_NULL);
    }
}

TEST_F(DataSourceFrame, ANonEmptyPathCreatesNothingAndALaterEmptyPathStillCreatesTheRoot)
{
    UISoundsDataSource sounds;
    EXPECT_EQ(sounds.getRootNode(QStringLiteral("x")).type(), VARIANT_TYPE_NULL);
    EXPECT_FALSE(sounds.hasRoot());
    const variant root = sounds.getRootNode(QString());
    ASSERT_NE(root.nodeValue(), nullptr);
    EXPECT_EQ(root.nodeValue()->getName(), QStringLiteral("uisounds"));
    // The source's own reference and this variant's.
    EXPECT_EQ(root.nodeValue()->getRefCount(), 2);
}

TEST_F(DataSourceFrame, AddRefAnswersTheCountBeforeAndTheLastReleaseUnregisters)
{
    auto *source = new UISoundsDataSource;
    EXPECT_EQ(source->addRef(), 0);
    EXPECT_EQ(source->release(), 0); // destroyed; not registered, nothing to remove

    source = new UISoundsDataSource;
    DataSourceManager::setDataSource(QStringLiteral("frame-test-sounds"), source);
    ASSERT_TRUE(DataSourceManager::registeredNames().contains(QStringLiteral("frame-test-sounds")));
    EXPECT_EQ(source->release(), 0);
    EXPECT_FALSE(DataSourceManager::registeredNames().contains(QStringLiteral("frame-test-sounds")));
}

TEST_F(DataSourceFrame, SettingsAndStatusBarSearchFindNothing)
{
    SettingsDataSource settings;
    StatusBarDataSource statusBar;
    EXPECT_EQ(settings.search(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 1), 0);
    EXPECT_EQ(statusBar.search(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 1), 0);
    EXPECT_EQ(settings.searchV(QString(), QString(), QString(), 0).type(), VARIANT_TYPE_NULL);
}

// The real loader: each "libdata_<name>.so" opened along the loader's path, its
// module asked as the manager asks it, and the source it hands out answering.
TEST_F(DataSourceFrame, EveryModuleLoadsFromItsOwnLibrary)
{
    for (const SourceKind &k : sourceKinds()) {
        SCOPED_TRACE(k.name);
        ZLibrary library(DataSourceManager::moduleFileName(QString::fromLatin1(k.name)));
        ASSERT_TRUE(library.load());
        ZLibraryInterface *module = library.moduleObject();
        ZUnknownInterface *answer = nullptr;
        ASSERT_EQ(module->queryInterface(IID_ZLibraryInterface, &answer), ZQueryOk);
        EXPECT_TRUE(static_cast<ZLibraryInterface *>(answer)->init());
        ASSERT_EQ(module->queryInterface(IID_DataSource, &answer), ZQueryOk);
        auto *source = static_cast<DataSource *>(answer);
        EXPECT_EQ(source->getRefCount(), 1);
        const variant root = source->getRootNode(QString());
        EXPECT_EQ(root.nodeValue() != nullptr, k.publishesRoot);
        EXPECT_EQ(source->release(), 0);
    }
}

} // namespace
