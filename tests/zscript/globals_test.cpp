// How scripts reach native roots: global names, the object "dm" and data
// sources loaded from their modules on first use.
#include "core/datasourcemanager.h"
#include "core/memnode.h"

#include "capture.h"
#include "script_fixture.h"

#include <dlfcn.h>

namespace scripttest {
namespace {

using GlobalsTest = ScriptTest;

// How often the module "libdata_scriptroot.so" was instantiated; 0 when it is
// not loaded.
int scriptRootInstantiations()
{
    void *handle = ::dlopen("libdata_scriptroot.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return 0;
    auto count = reinterpret_cast<int (*)()>(::dlsym(handle, "scriptroot_instantiations"));
    ::dlclose(handle); // drops only the reference that this lookup took
    return count ? count() : 0;
}

TEST_F(GlobalsTest, PlayerNamesReachThePlayersRoots)
{
    struct Row
    {
        const char *script;
        const char *root;
    };
    const Row rows[] = {
        {"view", "vc"},
        {"flow", "fc"},
        {"defaultEvents", "defaultEvents"},
        {"systemEvents", "systemEvents"},
        {"doc", "doc"},
        {"docTitle", "doc"},
        {"documentation", "doc"},
        {"dm.vc", "vc"},
        {"dm.fc", "fc"},
        {"dm.view", "view"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.script);
        const variant value = eval(QLatin1String(row.script));
        EXPECT_EQ(value.nodeValue(), mPlayer->root(QLatin1String(row.root)));
    }
    // The same wrapper each time, so what scripts store on it stays.
    EXPECT_EQ(eval(QStringLiteral("view.scriptSide = true; docA === docB && view.scriptSide")),
              VARIANT_TRUE);
}

TEST_F(GlobalsTest, OtherNamesAreDataSourcesLoadedFromTheirModules)
{
    const int before = scriptRootInstantiations();
    EXPECT_EQ(eval(QStringLiteral("scriptroot.greeting")), variant(QStringLiteral("hello")));
    EXPECT_EQ(scriptRootInstantiations(), before + 1);
    // Registered now: no second load.
    EXPECT_EQ(eval(QStringLiteral("dm.scriptroot === scriptroot")), VARIANT_TRUE);
    EXPECT_EQ(scriptRootInstantiations(), before + 1);

    // "abook" of "dm" is the data source "AddressBook".
    variant book(new MemNode(QStringLiteral("book")));
    class OneRoot : public DataSource
    {
    public:
        explicit OneRoot(const variant &root) : mRoot(root) {}
        int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
        {
            return DataSource::queryInterface(id, out);
        }
        variant getRootNode(const QString &name) override
        {
            return name.isEmpty() ? mRoot : VARIANT_NULL;
        }
        variant mRoot;
    };
    DataSourceManager::setDataSource(QStringLiteral("AddressBook"), new OneRoot(book));
    EXPECT_EQ(eval(QStringLiteral("dm.abook")).nodeValue(), book.nodeValue());
    EXPECT_EQ(eval(QStringLiteral("AddressBook")).nodeValue(), book.nodeValue());
}

TEST_F(GlobalsTest, NamesWithoutARootAreUndefinedReferences)
{
    vesktest::CaptureFd out(1);
    // No module, a data source whose root is no node, a name that is no module name.
    for (const char *name : {"noSuchSource", "player", "with_$dollar"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(eval(QLatin1String(name)), VARIANT_INVALID);
        EXPECT_EQ(eval(QStringLiteral("typeof ") + QLatin1String(name)),
                  variant(QStringLiteral("undefined")));
        EXPECT_EQ(eval(QStringLiteral("try { ") + QLatin1String(name)
                       + QStringLiteral("; 'found' } catch (e) { e.name }")),
                  variant(QStringLiteral("ReferenceError")));
        EXPECT_EQ(eval(QStringLiteral("typeof dm.") + QLatin1String(name)),
                  variant(QStringLiteral("undefined")));
    }
    // Quiet, though every lookup tries the module again.
    EXPECT_EQ(out.text(), QByteArray());
}

TEST_F(GlobalsTest, UndefinedNamesPrintNothingHoweverOftenTheyAreRead)
{
    vesktest::CaptureFd out(1);
    EXPECT_EQ(eval(QStringLiteral("var kinds = ''; for (var i = 0; i < 1000; ++i) kinds = typeof nosuchname;"
                                  "var nosuchglobal; kinds")),
              variant(QStringLiteral("undefined")));
    EXPECT_EQ(out.text(), QByteArray());
}

TEST_F(GlobalsTest, ScriptGlobalsComeFirstUnlessUndefined)
{
    EXPECT_EQ(eval(QStringLiteral("var flow = 5; flow")), variant(5));
    EXPECT_EQ(eval(QStringLiteral("flow = undefined; flow")).nodeValue(),
              mPlayer->root(QStringLiteral("fc")));
    // Built-ins and the prototype's members are the engine's.
    EXPECT_EQ(eval(QStringLiteral("typeof Math.max")), variant(QStringLiteral("function")));
    EXPECT_EQ(eval(QStringLiteral("typeof toString")), variant(QStringLiteral("function")));
    // A declared variable without a value and without a data source is still a variable.
    EXPECT_EQ(eval(QStringLiteral("var declaredOnly; typeof declaredOnly")),
              variant(QStringLiteral("undefined")));
    EXPECT_EQ(eval(QStringLiteral("declaredOnly === undefined")), VARIANT_TRUE);
    // The engine's own "undefined" never becomes a data-source lookup.
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(eval(QStringLiteral("typeof undefined")), variant(QStringLiteral("undefined")));
        EXPECT_FALSE(out.text().contains("libdata_undefined"));
    }
    // Properties stored on "dm" are never read back.
    EXPECT_EQ(eval(QStringLiteral("dm.stored = 1; typeof dm.stored")),
              variant(QStringLiteral("undefined")));
}

} // namespace
} // namespace scripttest
