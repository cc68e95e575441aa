#pragma once
// The base of every data source: a reference-counted object, registered under
// a name with DataSourceManager, that hands out the root nodes through which
// scripts see a part of the phone.
//
// A source starts with the count 0 and a null name. The registry holds one
// reference; when release() brings the count to 0 the source unregisters
// itself and deletes itself. Data sources loaded from modules are made by the
// module's code, so the order of the virtual operations is part of the module
// protocol (see core/zinterface.h): do not reorder them.
//
//   class ClockDataSource : public DataSource {
//       int queryInterface(const ZUuid &id, ZUnknownInterface **out) override
//       { return DataSource::queryInterface(id, out); }
//       variant getRootNode(const QString &name) override { ... }
//   };
#include "core/variant.h"
#include "core/zinterface.h"

#include <QString>
#include <cstdint>

class DataSource : public ZUnknownInterface
{
public:
    DataSource() = default;
    DataSource(const DataSource &) = delete;
    DataSource &operator=(const DataSource &) = delete;

    // Pure, with a body that subclasses call: answers IID_DataSource and
    // IID_ZUnknownInterface with this source, adding one reference.
    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override = 0;
    int addRef() override;
    // At 0: unregisters (DataSourceManager::releasing), then deletes itself.
    int release() override;
    virtual ~DataSource();

    // The node variant of the named root ("" for the source's main root).
    virtual variant getRootNode(const QString &name) = 0;
    // A search over the source; no source of the system answers one.
    virtual variant searchV(const QString &a, const QString &b, const QString &c, int d);

    const QString &getName() const { return mName; }
    // Set by the registry to its key when the source is registered.
    void setName(const QString &name) { mName = name; }
    int getRefCount() const { return mRefCount; }

private:
    int32_t mRefCount = 0;
    QString mName;
};
