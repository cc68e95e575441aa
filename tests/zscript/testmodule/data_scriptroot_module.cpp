// A data-source module for the script tests, built as the real shared library
// "libdata_scriptroot.so" and loaded by name when a script first uses the
// global "scriptroot" or "dm.scriptroot".
//
// Its root "" is a memory node with the property "greeting" ("hello"); every
// other root answers null. The module links against nothing of ours: MemNode,
// DataSource and variant come from the program that loads it. How often it was
// instantiated is published through scriptroot_instantiations().
#include "core/datasource.h"
#include "core/memnode.h"
#include "core/zinterface.h"

#include <QString>

namespace {

int gInstantiations = 0;

class ScriptRootSource : public DataSource
{
public:
    ScriptRootSource() : mRoot(new MemNode(QStringLiteral("scriptroot")))
    {
        mRoot.nodeValue()->setNativeProperty(QStringLiteral("greeting"),
                                             variant(QStringLiteral("hello")));
    }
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

// Plain data only: the host frees the storage of a module object without
// running any of its operations.
class ScriptRootModule : public ZLibraryInterface
{
public:
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
    {
        if (id == IID_ZUnknownInterface || id == IID_ZLibraryInterface) {
            addRef();
            *out = this;
            return ZQueryOk;
        }
        if (id == IID_DataSource) {
            auto *source = new ScriptRootSource;
            source->addRef();
            *out = source;
            return ZQueryOk;
        }
        return ZQueryNoInterface;
    }
    int addRef() override { return mRefs++; }
    int release() override { return --mRefs; }
    int init() override { return 1; }
    int cleanup() override { return 0; }
    bool canUnload() const override { return false; }

private:
    int mRefs = 1;
};

} // namespace

extern "C" __attribute__((visibility("default"))) int scriptroot_instantiations()
{
    return gInstantiations;
}

extern "C" __attribute__((visibility("default"))) ZLibraryInterface *ucm_instantiate()
{
    ++gInstantiations;
    return new ScriptRootModule;
}
