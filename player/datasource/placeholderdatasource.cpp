#include "player/datasource/placeholderdatasource.h"

#include "core/aplogprintf.h"

int PlaceholderDataSource::queryInterface(const ZUuid &id, ZUnknownInterface **out)
{
    return DataSource::queryInterface(id, out);
}

variant PlaceholderDataSource::getRootNode(const QString &name)
{
    if (!mReported) {
        mReported = true;
        VLOG(5, "Data source \"%s\" publishes nothing yet; \"%s\" reads as null\n",
             qPrintable(getName()), qPrintable(name));
    }
    return VARIANT_NULL;
}
