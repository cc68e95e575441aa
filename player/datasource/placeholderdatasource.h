#pragma once
// A data source that is registered under its name but has nothing to publish yet:
// every root it is asked for is null. The base of the data sources that the player
// registers at start-up before they publish anything ("statusbar", "uisounds",
// "i18n", "settings"): a script that reads one of them finds null instead of a failed
// module lookup.
//
// The first request for a root logs (level 5) that the source publishes nothing yet.
#include "core/datasource.h"

class PlaceholderDataSource : public DataSource
{
public:
    PlaceholderDataSource() = default;

    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override;
    // VARIANT_NULL for every path.
    variant getRootNode(const QString &name) override;

private:
    bool mReported = false;
};
