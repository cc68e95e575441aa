// A data-source module for the tests, built as the real shared libraries
// "libdata_test*.so" and loaded by name through the dynamic loader.
//
// One source, several builds; each build breaks the protocol in one way:
//   (none)                 libdata_test.so: a well-behaved module
//   TEST_MODULE_NO_ENTRY   exports no ucm_instantiate
//   TEST_MODULE_NULL_ENTRY its entry answers null
//   TEST_MODULE_NO_LIBRARY its module object does not answer ZLibraryInterface
//   TEST_MODULE_NO_SOURCE  its module object does not answer DataSource
//   TEST_MODULE_REENTRANT  its init() looks up its own name and "test"
//
// The module is linked against nothing of ours: DataSource and variant come
// from the program that loads it, as they do for every data-source module.
// What the module saw is published through data_test_counters().
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "core/zinterface.h"
#include "tests/core/testmodule/data_test_counters.h"

#include <QString>

namespace {

DataTestCounters gCounters = {};

class TestDataSource : public DataSource
{
public:
    explicit TestDataSource(int initsOfModule)
        : mInitsOfModule(initsOfModule)
    {
        ++gCounters.sourcesMade;
    }
    ~TestDataSource() override { ++gCounters.sourcesDeleted; }

    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return DataSource::queryInterface(id, out);
    }

    // "inits": how often the module object that made this source was
    // initialised before it made it; "name": the name the registry gave it.
    variant getRootNode(const QString &name) override
    {
        if (name == QLatin1String("inits"))
            return variant(mInitsOfModule);
        if (name == QLatin1String("name"))
            return variant(getName());
        return VARIANT_NULL;
    }

private:
    int mInitsOfModule;
};

// Plain data only: the host frees the storage of a module object without
// running any of its operations. The references that queries add are never
// released, so the count never reaches 0 and the object never deletes itself.
class TestModule : public ZLibraryInterface
{
public:
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        if (id == IID_ZUnknownInterface) {
            addRef();
            *out = this;
            return ZQueryOk;
        }
#ifndef TEST_MODULE_NO_LIBRARY
        if (id == IID_ZLibraryInterface) {
            ++gCounters.libraryQueries;
            addRef();
            *out = this;
            return ZQueryOk;
        }
#endif
#ifndef TEST_MODULE_NO_SOURCE
        if (id == IID_DataSource) {
            auto *source = new TestDataSource(mInits);
            source->addRef();
            *out = source;
            return ZQueryOk;
        }
#endif
        return ZQueryNoInterface;
    }
    int addRef() override { return mRefs++; }
    int release() override { return --mRefs; }
    int init() override
    {
        ++gCounters.inits;
#ifdef TEST_MODULE_REENTRANT
        if (DataSourceManager::getDataSource(QStringLiteral("test_reentrant")))
            ++gCounters.selfLookups;
        if (DataSourceManager::getDataSource(QStringLiteral("test")))
            ++gCounters.otherLookups;
#endif
        return ++mInits;
    }
    int cleanup() override { return 0; }
    bool canUnload() const override { return false; }

private:
    int mRefs = 1;
    int mInits = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) const DataTestCounters *data_test_counters()
{
    return &gCounters;
}

#ifndef TEST_MODULE_NO_ENTRY
extern "C" __attribute__((visibility("default"))) ZLibraryInterface *ucm_instantiate()
{
    ++gCounters.instantiated;
#ifdef TEST_MODULE_NULL_ENTRY
    return nullptr;
#else
    return new TestModule;
#endif
}
#endif
