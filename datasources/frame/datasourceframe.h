#pragma once
// The frame shared by every system data source ("statusbar", "resourcemgr",
// "uiproxy", "uisounds", "i18n", "settings", "mainmenu"): the source class over
// DataSource, its module class over ZLibraryInterface and the one root node the
// source keeps.
//
//   class UISoundsDataSource : public FramedDataSource<UISoundsDataSource, RootPath::EmptyOnly>
//   {
//   public:
//       static Node *makeRoot() { return new UISoundsRootNode; }
//   };
//   using UISoundsDataSourceModule = DataSourceModule<UISoundsDataSource>;
//
// A source answers queryInterface for IID_DataSource and IID_ZUnknownInterface
// (itself, one reference added, 0) and clears the out pointer for anything else
// (2). Its root is made by the source's static makeRoot() on the first
// getRootNode that passes the path rule and is kept, with one reference, until
// the source goes; a makeRoot() that answers null (a source that publishes
// nothing yet) leaves the root null and is asked again next time.
//
// A module answers IID_ZUnknownInterface and IID_ZLibraryInterface with itself
// and IID_DataSource with a new source handed out with a count of 1; anything
// else is 2 with the out pointer left alone. It starts with the one reference
// its creator holds. Its only field is the count: the module loader frees a
// module object's storage without running its destructor.
#include "core/datasource.h"
#include "core/node.h"
#include "core/variant.h"
#include "core/zinterface.h"

#include <QString>

// What getRootNode makes of its path.
enum class RootPath {
    Ignored,   // every path gives the root
    EmptyOnly, // a non-empty path gives VARIANT_NULL and creates nothing
};

// The identifiers a data source answers; clears *out first.
inline int queryDataSourceInterface(DataSource *source, const ZUuid &id, ZUnknownInterface **out)
{
    if (!out)
        return ZQueryNoInterface;
    *out = nullptr;
    if (id != IID_DataSource && id != IID_ZUnknownInterface)
        return ZQueryNoInterface;
    source->addRef();
    *out = source;
    return ZQueryOk;
}

template <class Source, RootPath kPath>
class FramedDataSource : public DataSource
{
public:
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        return queryDataSourceInterface(this, id, out);
    }

    variant getRootNode(const QString &path) override
    {
        if (kPath == RootPath::EmptyOnly && !path.isEmpty())
            return VARIANT_NULL;
        if (!mRoot.nodeValue()) {
            if (Node *root = Source::makeRoot())
                mRoot = variant(root);
        }
        return mRoot;
    }

    // Whether the root has been made.
    bool hasRoot() const { return mRoot.nodeValue() != nullptr; }

protected:
    // The variant holds the source's one reference on the root; destroying the
    // source releases it.
    variant mRoot;
};

template <class Source>
class DataSourceModule final : public ZLibraryInterface
{
public:
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        if (!out)
            return ZQueryNoInterface;
        if (id == IID_ZUnknownInterface || id == IID_ZLibraryInterface) {
            *out = this;
            addRef();
            return ZQueryOk;
        }
        if (id == IID_DataSource) {
            DataSource *source = new Source;
            *out = source;
            source->addRef();
            return ZQueryOk;
        }
        return ZQueryNoInterface;
    }
    int addRef() override { return mRefCount++; }
    int release() override
    {
        if (--mRefCount > 0)
            return mRefCount;
        delete this;
        return 0;
    }
    int init() override { return true; }
    int cleanup() override { return true; }
    bool canUnload() const override { return true; }

    int refCount() const { return mRefCount; }

private:
    // No virtual destructor in the interface: only release() deletes, as this type.
    int mRefCount = 1;
};

// The exported entry of a data source's own module library "libdata_<name>.so".
#define VESK_DATA_SOURCE_MODULE_ENTRY(ModuleClass)                                                 \
    extern "C" __attribute__((visibility("default"))) ZLibraryInterface *ucm_instantiate()       \
    {                                                                                              \
        return new ModuleClass;                                                                    \
    }
