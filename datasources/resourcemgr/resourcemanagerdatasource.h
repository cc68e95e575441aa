#pragma once
// The data source "resourcemgr": skins (and later theme, wallpaper and images) for
// scripts and the SVG hosting. Its one root node, reached with the empty path, is
// made on first use and kept until the source goes; any other path is null.
#include "datasources/frame/datasourceframe.h"

class ResourceManagerDataSource
    : public FramedDataSource<ResourceManagerDataSource, RootPath::EmptyOnly>
{
public:
    ResourceManagerDataSource();
    ~ResourceManagerDataSource() override;

    static Node *makeRoot();
};

using ResourceManagerDataSourceModule = DataSourceModule<ResourceManagerDataSource>;
