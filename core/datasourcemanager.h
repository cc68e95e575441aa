#pragma once
// The process-wide registry of data sources by name, and the loading of a data
// source that is not registered from the module "libdata_" + name + ".so".
//
// A module is found along the dynamic loader's search path; its exported
// function ucm_instantiate answers a module object, which is asked for
// ZLibraryInterface (then init() is called once) and for DataSource. Failures
// answer null; nothing is remembered, so the next lookup of the same name tries
// again (a module installed later is found). A module that is not there, or a
// name that cannot be a module's, is the common case (scripts look every
// undefined global name up here) and is logged at the entry-trace level only,
// that is not at all; a module that is there but breaks the protocol is logged.
// Loaded libraries are never unloaded.
//
// The registry holds exactly one reference to each source; lookups add none,
// so callers use the pointer without releasing it, for as long as the source
// stays registered. One recursive mutex guards the registry and is held across
// module loading, so a module may look other sources up from its own code.
//
// Names are compared case-sensitively. A name that is not registered is only
// turned into a file name when it is made of [A-Za-z0-9_.-] and does not
// start with "." (names come from scripts).
#include <QString>
#include <QStringList>

class DataSource;
class ZLibrary;

// One registry entry: the module the source came from (null for a built-in
// source) and the source. Owns the ZLibrary.
struct DataSourceLibrary
{
    DataSourceLibrary(ZLibrary *library, DataSource *source);
    ~DataSourceLibrary();
    DataSourceLibrary(const DataSourceLibrary &) = delete;
    DataSourceLibrary &operator=(const DataSourceLibrary &) = delete;

    ZLibrary *mLibrary;
    DataSource *mDataSource;
};

class DataSourceManager
{
public:
    DataSourceManager() = delete;

    // The source registered under the name, loading its module first when none
    // is; null when there is none and none can be loaded. Adds no reference.
    static DataSource *getDataSource(const QString &name);
    // The registry entry of the name (loading as above), or null.
    static DataSourceLibrary *getDataSourceLibrary(const QString &name);

    // Registers a built-in source under a name, taking one reference and
    // setting the source's name. A source registered before under the same
    // name is released.
    static void setDataSource(const QString &name, DataSource *source);

    // Called by DataSource::release when the count reaches 0: removes the
    // source's entry.
    static void releasing(DataSource *source);

    // Releases every registered source, in ascending name order, until the
    // registry is empty; a source still referenced elsewhere is destroyed too.
    static void clean();

    // The registered names in registry order.
    static QStringList registeredNames();

    // Whether a name may become part of a module's file name.
    static bool isLoadableName(const QString &name);
    // "libdata_" + name + ".so".
    static QByteArray moduleFileName(const QString &name);
};
