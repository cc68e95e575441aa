// Data sources: the registry by name, built-in registration, loading from
// modules, release and shutdown, and the interface identifiers.
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/zlibrary.h"
#include "core/zuuid.h"

#include "capture.h"
#include "testmodule/data_test_counters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>

namespace {

// A built-in source that notes its destruction: its name and the names still
// registered at that moment.
class BuiltInSource : public DataSource
{
public:
    explicit BuiltInSource(QStringList *log = nullptr)
        : mLog(log)
    {
    }
    ~BuiltInSource() override
    {
        if (mLog)
            mLog->append(getName() + QLatin1Char('|') + DataSourceManager::registeredNames().join(QLatin1Char(',')));
    }
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return DataSource::queryInterface(id, out);
    }
    variant getRootNode(const QString &name) override { return variant(QStringLiteral("root ") + name); }

private:
    QStringList *mLog;
};

// The counters of a test module that is loaded, or null when it is not.
const DataTestCounters *countersOf(const char *name)
{
    const QByteArray file = QByteArrayLiteral("libdata_") + name + QByteArrayLiteral(".so");
    void *handle = ::dlopen(file.constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    auto counters = reinterpret_cast<DataTestCountersFunction>(::dlsym(handle, "data_test_counters"));
    ::dlclose(handle); // drops only the reference that this lookup took
    return counters ? counters() : nullptr;
}

// Where the loader found a module that is loaded; empty when it is not.
QString loadedModulePath(const char *file)
{
    void *handle = ::dlopen(file, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return QString();
    link_map *map = nullptr;
    const QString path = ::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 ? QString::fromLocal8Bit(map->l_name) : QString();
    ::dlclose(handle); // drops only the reference that this lookup took
    return path;
}

// Every test leaves the registry empty.
class DataSourceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DataSourceManager::clean();
        EXPECT_TRUE(DataSourceManager::registeredNames().isEmpty());
    }
};

TEST(ZUuidTest, IdentifiersHaveTheirBytes)
{
    struct Row
    {
        const ZUuid *id;
        unsigned char bytes[16];
    };
    const Row rows[] = {
        {&IID_ZUnknownInterface, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},
        {&IID_ZLibraryInterface, {0x2a, 0x3e, 0x81, 0xb8, 0xdd, 0xd6, 0xd9, 0x11, 0x8e, 0x2d, 0x00, 0x0d, 0x6a, 0x02, 0x36, 0x90}},
        {&IID_DataSource, {0x1f, 0xeb, 0xdf, 0xcd, 0xb4, 0x40, 0xaa, 0x98, 0x20, 0x31, 0xf6, 0xee, 0x3a, 0x61, 0x63, 0xb3}},
    };
    for (const Row &row : rows) {
        unsigned char memory[16];
        std::memcpy(memory, row.id, sizeof memory);
        EXPECT_EQ(std::memcmp(memory, row.bytes, sizeof memory), 0);
    }
}

TEST(ZUuidTest, EveryByteTakesPartInEquality)
{
    EXPECT_NE(IID_ZUnknownInterface, IID_ZLibraryInterface);
    EXPECT_NE(IID_ZLibraryInterface, IID_DataSource);
    for (size_t i = 0; i < sizeof(ZUuid); ++i) {
        ZUuid changed = IID_DataSource;
        reinterpret_cast<unsigned char *>(&changed)[i] ^= 0x01;
        EXPECT_FALSE(changed == IID_DataSource) << "byte " << i;
        EXPECT_TRUE(changed != IID_DataSource) << "byte " << i;
    }
    const ZUuid copy = IID_DataSource;
    EXPECT_EQ(copy, IID_DataSource);
}

TEST(DataSourceBase, AnswersItsOwnInterfacesOnly)
{
    auto *source = new BuiltInSource;
    EXPECT_EQ(source->getRefCount(), 0);
    EXPECT_TRUE(source->getName().isNull());

    ZUnknownInterface *answer = nullptr;
    EXPECT_EQ(source->queryInterface(IID_DataSource, &answer), ZQueryOk);
    EXPECT_EQ(answer, source);
    answer = nullptr;
    EXPECT_EQ(source->queryInterface(IID_ZUnknownInterface, &answer), ZQueryOk);
    EXPECT_EQ(answer, source);
    EXPECT_EQ(source->getRefCount(), 2);
    answer = nullptr;
    EXPECT_EQ(source->queryInterface(IID_ZLibraryInterface, &answer), ZQueryNoInterface);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(source->searchV(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 1), VARIANT_NULL);

    // addRef answers the count before, release the count after.
    EXPECT_EQ(source->addRef(), 2);
    EXPECT_EQ(source->release(), 2);
    EXPECT_EQ(source->release(), 1);
    EXPECT_EQ(source->release(), 0); // deleted; an unregistered source touches no entry
}

TEST_F(DataSourceTest, ABuiltInSourceIsFoundByItsName)
{
    auto *source = new BuiltInSource;
    DataSourceManager::setDataSource(QStringLiteral("alpha"), source);
    EXPECT_EQ(source->getRefCount(), 1);
    EXPECT_EQ(source->getName(), QLatin1String("alpha"));

    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("alpha")), source);
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("alpha")), source);
    EXPECT_EQ(source->getRefCount(), 1);
    DataSourceLibrary *entry = DataSourceManager::getDataSourceLibrary(QStringLiteral("alpha"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->mDataSource, source);
    EXPECT_EQ(entry->mLibrary, nullptr);
    EXPECT_EQ(DataSourceManager::registeredNames(), QStringList{QStringLiteral("alpha")});
    EXPECT_EQ(DataSourceManager::getDataSource(QString()), nullptr);
}

TEST_F(DataSourceTest, NamesAreCaseSensitive)
{
    auto *lower = new BuiltInSource;
    auto *upper = new BuiltInSource;
    DataSourceManager::setDataSource(QStringLiteral("settings"), lower);
    // A different entry, and a different module file, which does not exist.
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("Settings")), nullptr);
    DataSourceManager::setDataSource(QStringLiteral("Settings"), upper);
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("settings")), lower);
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("Settings")), upper);
}

TEST_F(DataSourceTest, TheLastReleaseUnregistersTheSource)
{
    QStringList destroyed;
    auto *source = new BuiltInSource(&destroyed);
    DataSourceManager::setDataSource(QStringLiteral("alpha"), source);
    EXPECT_EQ(source->release(), 0);
    // The entry was gone before the source was destroyed.
    EXPECT_EQ(destroyed, QStringList{QStringLiteral("alpha|")});

    // The next lookup looks for a module, which does not exist.
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("alpha")), nullptr);
}

TEST_F(DataSourceTest, ASecondRegistrationReleasesTheFirstSource)
{
    QStringList destroyed;
    auto *first = new BuiltInSource(&destroyed);
    auto *second = new BuiltInSource(&destroyed);
    DataSourceManager::setDataSource(QStringLiteral("alpha"), first);
    DataSourceManager::setDataSource(QStringLiteral("alpha"), second);
    EXPECT_EQ(destroyed, QStringList{QStringLiteral("alpha|alpha")});
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("alpha")), second);
    EXPECT_EQ(second->getRefCount(), 1);

    // The same source registered again keeps one registry reference.
    DataSourceManager::setDataSource(QStringLiteral("alpha"), second);
    EXPECT_EQ(second->getRefCount(), 1);
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("alpha")), second);

    // A replaced source still held elsewhere lives on; when it goes, the new
    // entry under its old name stays.
    DataSourceManager::setDataSource(QStringLiteral("alpha"), new BuiltInSource(&destroyed));
    EXPECT_EQ(destroyed, (QStringList{QStringLiteral("alpha|alpha"), QStringLiteral("alpha|alpha")}));
    destroyed.clear();

    auto *held = new BuiltInSource(&destroyed);
    held->addRef();
    DataSourceManager::setDataSource(QStringLiteral("beta"), held);
    DataSourceManager::setDataSource(QStringLiteral("beta"), new BuiltInSource(&destroyed));
    EXPECT_TRUE(destroyed.isEmpty());
    EXPECT_EQ(held->getRefCount(), 1);
    EXPECT_EQ(held->release(), 0);
    EXPECT_EQ(destroyed, QStringList{QStringLiteral("beta|alpha,beta")});
    EXPECT_NE(DataSourceManager::getDataSource(QStringLiteral("beta")), nullptr);
    DataSourceManager::clean(); // while the log of destructions still exists
}

TEST_F(DataSourceTest, CleanDestroysEverySourceInNameOrder)
{
    QStringList destroyed;
    for (const char *name : {"gamma", "alpha", "beta"}) {
        auto *source = new BuiltInSource(&destroyed);
        DataSourceManager::setDataSource(QLatin1String(name), source);
        source->addRef(); // still referenced elsewhere
        source->addRef();
    }
    // One source under two names: destroyed once, no entry left behind.
    auto *twice = new BuiltInSource(&destroyed);
    DataSourceManager::setDataSource(QStringLiteral("delta"), twice);
    DataSourceManager::setDataSource(QStringLiteral("epsilon"), twice);
    EXPECT_EQ(twice->getRefCount(), 2);

    DataSourceManager::clean();
    EXPECT_EQ(destroyed, (QStringList{QStringLiteral("alpha|beta,delta,epsilon,gamma"),
                                      QStringLiteral("beta|delta,epsilon,gamma"), QStringLiteral("epsilon|gamma"),
                                      QStringLiteral("gamma|")}));
    EXPECT_TRUE(DataSourceManager::registeredNames().isEmpty());
}

TEST_F(DataSourceTest, AModuleLoadsOnFirstUse)
{
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("test"));
    ASSERT_NE(source, nullptr);
    const DataTestCounters *counters = countersOf("test");
    ASSERT_NE(counters, nullptr);
    const DataTestCounters before = *counters;

    EXPECT_EQ(source->getName(), QLatin1String("test"));
    EXPECT_EQ(source->getRefCount(), 1);
    // The module object was asked for its library interface and initialised
    // once before it made the source.
    EXPECT_EQ(source->getRootNode(QStringLiteral("inits")), variant(1));
    EXPECT_EQ(source->getRootNode(QStringLiteral("name")), variant(QStringLiteral("test")));
    DataSourceLibrary *entry = DataSourceManager::getDataSourceLibrary(QStringLiteral("test"));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->mLibrary, nullptr);
    EXPECT_EQ(entry->mLibrary->fileName(), QByteArray("libdata_test.so"));

    // Found again without loading again.
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("test")), source);
    EXPECT_EQ(counters->instantiated, before.instantiated);
    EXPECT_EQ(counters->inits, before.inits);
    EXPECT_EQ(source->getRefCount(), 1);

    // Released, the source is destroyed and unregistered; the library stays
    // mapped, and the next lookup loads a new module object.
    EXPECT_EQ(source->release(), 0);
    EXPECT_EQ(counters->sourcesDeleted, before.sourcesDeleted + 1);
    EXPECT_TRUE(DataSourceManager::registeredNames().isEmpty());
    EXPECT_EQ(countersOf("test"), counters);
    DataSource *again = DataSourceManager::getDataSource(QStringLiteral("test"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(counters->instantiated, before.instantiated + 1);
    EXPECT_EQ(counters->libraryQueries, before.libraryQueries + 1);
    EXPECT_EQ(counters->inits, before.inits + 1);
    EXPECT_EQ(again->getRootNode(QStringLiteral("inits")), variant(1));
}

TEST_F(DataSourceTest, CleanReleasesModuleSources)
{
    ASSERT_NE(DataSourceManager::getDataSource(QStringLiteral("test")), nullptr);
    DataSourceManager::setDataSource(QStringLiteral("alpha"), new BuiltInSource);
    const DataTestCounters *counters = countersOf("test");
    ASSERT_NE(counters, nullptr);
    const int deletedBefore = counters->sourcesDeleted;
    DataSourceManager::clean();
    EXPECT_EQ(counters->sourcesDeleted, deletedBefore + 1);
    EXPECT_EQ(countersOf("test"), counters);
}

TEST_F(DataSourceTest, AModuleWithoutALibraryInterfaceStillGivesItsSource)
{
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("test_nolibrary"));
    ASSERT_NE(source, nullptr);
    const DataTestCounters *counters = countersOf("test_nolibrary");
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->libraryQueries, 0);
    EXPECT_EQ(counters->inits, 0);
    EXPECT_EQ(source->getRootNode(QStringLiteral("inits")), variant(0));
}

TEST_F(DataSourceTest, FailedLoadsAnswerNullAndAreTriedAgain)
{
    DataSourceManager::setDataSource(QStringLiteral("alpha"), new BuiltInSource);
    struct Row
    {
        const char *name;
        const char *logged; // null: nothing at all is printed
        bool instantiates;  // its entry runs on every attempt
    };
    const Row rows[] = {
        // A module that is not there is the everyday case of a script's
        // undefined name: quiet. One that is there but broken is a fault.
        {"does_not_exist", nullptr, false},
        {"test_noentry", "libdata_test_noentry.so has no entry ucm_instantiate", false},
        {"test_null", "the entry of libdata_test_null.so answered no module object", true},
        {"test_nosource", "libdata_test_nosource.so offers no data source", true},
    };
    auto instantiated = [](const char *name) {
        const DataTestCounters *counters = countersOf(name);
        return counters ? counters->instantiated : 0;
    };
    auto inits = [](const char *name) {
        const DataTestCounters *counters = countersOf(name);
        return counters ? counters->inits : 0;
    };
    const int nosourceInitsBefore = inits("test_nosource");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int instantiatedBefore = instantiated(row.name);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            vesktest::CaptureFd out(1);
            EXPECT_EQ(DataSourceManager::getDataSource(QLatin1String(row.name)), nullptr);
            EXPECT_EQ(DataSourceManager::getDataSourceLibrary(QLatin1String(row.name)), nullptr);
            if (row.logged) {
                EXPECT_EQ(out.text().count(row.logged), 2) << out.text().constData();
            } else {
                EXPECT_EQ(out.text(), QByteArray());
            }
            EXPECT_EQ(DataSourceManager::registeredNames(), QStringList{QStringLiteral("alpha")});
            if (row.instantiates) {
                EXPECT_EQ(instantiated(row.name), instantiatedBefore + 2 * attempt);
            }
        }
    }
    // The module without a source was initialised at each attempt.
    EXPECT_EQ(inits("test_nosource"), nosourceInitsBefore + 4);
}

TEST_F(DataSourceTest, NamesThatAreNoModuleNamesAreRefusedWithoutLoading)
{
    // A name that, taken into the file name, reaches the test module from the
    // working directory: "libdata_/../libdata_test.so".
    ASSERT_NE(DataSourceManager::getDataSource(QStringLiteral("test")), nullptr);
    const QString modulePath = loadedModulePath("libdata_test.so");
    ASSERT_FALSE(modulePath.isEmpty());
    vesktest::ScratchDir scratch;
    ASSERT_TRUE(QDir(scratch.path()).mkdir(QStringLiteral("libdata_")));
    // A link, so that the loader would take it for the module already loaded
    // and call that module's entry again.
    ASSERT_TRUE(QFile::link(modulePath, scratch.path() + QStringLiteral("/libdata_test.so")));
    const DataTestCounters *counters = countersOf("test");
    const int instantiatedBefore = counters->instantiated;

    const QString refused[] = {
        QStringLiteral("/../libdata_test"),
        QStringLiteral("../x"),
        QStringLiteral("/tmp/x"),
        QStringLiteral("a/b"),
        QStringLiteral(".hidden"),
        QStringLiteral(".."),
        QStringLiteral(""),
        QStringLiteral("with space"),
        QStringLiteral("semi;colon"),
        QString::fromUtf8("na\xc3\xafve"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("x"),
    };
    for (const QString &name : refused) {
        SCOPED_TRACE(qPrintable(name));
        vesktest::CaptureFd out(1);
        EXPECT_EQ(DataSourceManager::getDataSource(name), nullptr);
        EXPECT_EQ(out.text(), QByteArray());
    }
    EXPECT_EQ(counters->instantiated, instantiatedBefore);
    EXPECT_EQ(DataSourceManager::registeredNames(), QStringList{QStringLiteral("test")});

    // Names made of the allowed characters are module names.
    for (const char *name : {"statusbar", "ui-proxy", "i18n", "a.b", "A_Z-0.9", "x."}) {
        EXPECT_TRUE(DataSourceManager::isLoadableName(QLatin1String(name))) << name;
    }
    EXPECT_EQ(DataSourceManager::moduleFileName(QStringLiteral("i18n")), QByteArray("libdata_i18n.so"));

    // A built-in source may carry any name: registered names are found first.
    auto *source = new BuiltInSource;
    DataSourceManager::setDataSource(QStringLiteral("my source"), source);
    EXPECT_EQ(DataSourceManager::getDataSource(QStringLiteral("my source")), source);
}

TEST_F(DataSourceTest, AModuleInstalledAfterAFailedLookupIsFound)
{
    // The path of a real module, copied under a new name into the folder that
    // the loader searches once the first lookup of that name has failed.
    ASSERT_NE(DataSourceManager::getDataSource(QStringLiteral("test")), nullptr);
    const QString modulePath = loadedModulePath("libdata_test.so");
    ASSERT_FALSE(modulePath.isEmpty());
    // A name never used before: the tests of this program may run side by side, and
    // this one again in the same process (a loaded module is never unloaded).
    static int runs = 0;
    const QString name = QStringLiteral("late_%1_%2").arg(QCoreApplication::applicationPid()).arg(++runs);
    const QString installed = QFileInfo(modulePath).absolutePath() + QStringLiteral("/libdata_") + name
                              + QStringLiteral(".so");
    QFile::remove(installed);

    vesktest::CaptureFd out(1);
    EXPECT_EQ(DataSourceManager::getDataSource(name), nullptr);
    ASSERT_TRUE(QFile::copy(modulePath, installed));
    DataSource *source = DataSourceManager::getDataSource(name);
    QFile::remove(installed);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->getRootNode(QStringLiteral("name")), variant(name));
    EXPECT_EQ(out.text(), QByteArray());
}

TEST_F(DataSourceTest, AModuleMayLookSourcesUpWhileItLoads)
{
    // Its init() looks up its own name (null: it is still loading) and the
    // module "test" (loaded there and then, under the same lock).
    const DataTestCounters *loadedBefore = countersOf("test_reentrant");
    const int otherLookupsBefore = loadedBefore ? loadedBefore->otherLookups : 0;
    DataSource *source = DataSourceManager::getDataSource(QStringLiteral("test_reentrant"));
    ASSERT_NE(source, nullptr);
    const DataTestCounters *counters = countersOf("test_reentrant");
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->selfLookups, 0);
    EXPECT_EQ(counters->otherLookups, otherLookupsBefore + 1);
    EXPECT_EQ(DataSourceManager::registeredNames(),
              (QStringList{QStringLiteral("test"), QStringLiteral("test_reentrant")}));
}

TEST_F(DataSourceTest, RegisteringNothingRegistersNothing)
{
    vesktest::CaptureFd out(1);
    DataSourceManager::setDataSource(QStringLiteral("alpha"), nullptr);
    auto *source = new BuiltInSource;
    DataSourceManager::setDataSource(QString(), source);
    EXPECT_TRUE(DataSourceManager::registeredNames().isEmpty());
    EXPECT_EQ(out.text().count("refusing to register"), 2);
    EXPECT_EQ(source->getRefCount(), 0);
    delete source;
}

} // namespace
