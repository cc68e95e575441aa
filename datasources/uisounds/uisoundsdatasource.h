#pragma once
// The data source "uisounds": the user interface's sounds and spoken text for
// scripts and the SVG hosting. Its one root node, reached with the empty path, is
// made on first use and kept until the source goes; any other path is null.
#include "datasources/frame/datasourceframe.h"

class UISoundsDataSource : public FramedDataSource<UISoundsDataSource, RootPath::EmptyOnly>
{
public:
    UISoundsDataSource();

    static Node *makeRoot();
};

using UISoundsDataSourceModule = DataSourceModule<UISoundsDataSource>;
