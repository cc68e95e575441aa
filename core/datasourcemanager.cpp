#include "core/datasourcemanager.h"

#include "core/aplogprintf.h"
#include "core/datasource.h"
#include "core/zinterface.h"
#include "core/zlibrary.h"

#include <QMap>
#include <QSet>

#include <memory>
#include <mutex>

namespace {

using Registry = QMap<QString, DataSourceLibrary *>;

// How much of an untrusted name a log line repeats.
constexpr int kLoggedNameLength = 80;

Registry &registry()
{
    static Registry map;
    return map;
}

// A standard mutex: the thread checker (scripts/tsan) sees its every hand-over.
std::recursive_mutex &registryMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// Names whose module is being loaded: a module that looks its own name up
// while it loads gets null instead of loading itself again, endlessly.
QSet<QString> &namesLoading()
{
    static QSet<QString> names;
    return names;
}

// Counts entries removed from the registry, so that clean() can tell whether a
// release unregistered its source without touching a source that may be gone.
quint64 gRemovals = 0;

bool isNameCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
           || u == '.' || u == '-';
}

// Enters the entry under the name and answers the entry it replaced, if any,
// which the caller then drops.
DataSourceLibrary *swapEntry(const QString &name, DataSourceLibrary *entry)
{
    Registry &map = registry();
    DataSourceLibrary *old = map.value(name, nullptr);
    map.insert(name, entry);
    return old;
}

// An entry that another registration replaced: its source loses the registry's
// reference, and its module object goes with the entry.
void dropReplacedEntry(DataSourceLibrary *old)
{
    if (!old)
        return;
    ++gRemovals;
    old->mDataSource->release();
    delete old;
}

DataSourceLibrary *loadModule(const QString &name)
{
    auto library = std::make_unique<ZLibrary>(DataSourceManager::moduleFileName(name));
    if (!library->load())
        return nullptr;

    ZLibraryInterface *module = library->moduleObject();
    ZUnknownInterface *answer = nullptr;
    module->queryInterface(IID_ZLibraryInterface, &answer);
    if (answer)
        static_cast<ZLibraryInterface *>(answer)->init();

    answer = nullptr;
    module->queryInterface(IID_DataSource, &answer);
    if (!answer) {
        VLOG(4, "DataSourceManager: %s offers no data source\n", library->fileName().constData());
        return nullptr;
    }
    // The reference that the query added is the registry's.
    auto *source = static_cast<DataSource *>(answer);
    source->setName(name);
    auto *entry = new DataSourceLibrary(library.release(), source);
    dropReplacedEntry(swapEntry(name, entry));
    return entry;
}

} // namespace

DataSourceLibrary::DataSourceLibrary(ZLibrary *library, DataSource *source)
    : mLibrary(library)
    , mDataSource(source)
{
}

DataSourceLibrary::~DataSourceLibrary()
{
    delete mLibrary;
}

bool DataSourceManager::isLoadableName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (!isNameCharacter(c))
            return false;
    }
    return true;
}

QByteArray DataSourceManager::moduleFileName(const QString &name)
{
    return QByteArrayLiteral("libdata_") + name.toLatin1() + QByteArrayLiteral(".so");
}

DataSource *DataSourceManager::getDataSource(const QString &name)
{
    DataSourceLibrary *entry = getDataSourceLibrary(name);
    return entry ? entry->mDataSource : nullptr;
}

DataSourceLibrary *DataSourceManager::getDataSourceLibrary(const QString &name)
{
    if (name.isNull())
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    if (DataSourceLibrary *entry = registry().value(name, nullptr))
        return entry;

    if (!isLoadableName(name)) {
        VLOG(kAplogTraceLevel, "DataSourceManager: no data source \"%s\": not a module name, nothing loaded\n",
             qPrintable(name.left(kLoggedNameLength)));
        return nullptr;
    }
    if (namesLoading().contains(name)) {
        VLOG(4, "DataSourceManager: data source %s looked up while its module loads\n",
             qPrintable(name));
        return nullptr;
    }
    namesLoading().insert(name);
    DataSourceLibrary *entry = loadModule(name);
    namesLoading().remove(name);
    return entry;
}

void DataSourceManager::setDataSource(const QString &name, DataSource *source)
{
    if (!source || name.isNull()) {
        VLOG(4, "DataSourceManager: refusing to register %s\n",
             source ? "a data source without a name" : "a null data source");
        return;
    }
    source->addRef();
    source->setName(name);
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    dropReplacedEntry(swapEntry(name, new DataSourceLibrary(nullptr, source)));
}

void DataSourceManager::releasing(DataSource *source)
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    Registry &map = registry();
    // Normally one entry, under the source's name; a source registered under
    // several names leaves none of them dangling.
    for (auto it = map.begin(); it != map.end();) {
        if (it.value()->mDataSource == source) {
            delete it.value();
            it = map.erase(it);
            ++gRemovals;
        } else {
            ++it;
        }
    }
}

void DataSourceManager::clean()
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    Registry &map = registry();
    while (!map.isEmpty()) {
        const auto first = map.begin();
        const QString name = first.key();
        DataSourceLibrary *entry = first.value();
        DataSource *source = entry->mDataSource;

        // Release until the source unregisters itself; a source that stops
        // counting down (or went below zero elsewhere) is dropped from the
        // registry without touching it again.
        const quint64 removalsBefore = gRemovals;
        int count = source->release();
        while (gRemovals == removalsBefore && count > 0) {
            const int next = source->release();
            if (next >= count)
                break;
            count = next;
        }
        if (gRemovals == removalsBefore) {
            VLOG(4, "DataSourceManager: data source %s did not unregister at release\n",
                 qPrintable(name));
            map.remove(name);
            delete entry;
        }
    }
}

QStringList DataSourceManager::registeredNames()
{
    std::lock_guard<std::recursive_mutex> lock(registryMutex());
    return registry().keys();
}
