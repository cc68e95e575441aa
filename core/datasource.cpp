#include "core/datasource.h"

#include "core/datasourcemanager.h"

int DataSource::queryInterface(const ZUuid &id, ZUnknownInterface **out)
{
    if (!out || (id != IID_DataSource && id != IID_ZUnknownInterface))
        return ZQueryNoInterface;
    addRef();
    *out = this;
    return ZQueryOk;
}

int DataSource::addRef()
{
    return mRefCount++;
}

int DataSource::release()
{
    const int count = --mRefCount;
    if (count == 0) {
        DataSourceManager::releasing(this);
        delete this;
    }
    return count;
}

DataSource::~DataSource() = default;

variant DataSource::searchV(const QString &, const QString &, const QString &, int)
{
    return VARIANT_NULL;
}
