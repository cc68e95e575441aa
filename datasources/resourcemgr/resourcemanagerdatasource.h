#pragma once
// The data source "resourcemgr": skins (and later theme, wallpaper and images) for
// scripts and the SVG hosting. Its one root node, reached with the empty path, is
// made on first use and kept until the source goes.
#include "core/datasource.h"

class ResourceManagerRootNode;

class ResourceManagerDataSource : public DataSource
{
public:
    ResourceManagerDataSource();
    ~ResourceManagerDataSource() override;

    int queryInterface(const ZUuid &id, ZUnknownInterface **out) override;
    // "": the root node (made on the first call); any other path: VARIANT_NULL.
    variant getRootNode(const QString &name) override;

private:
    ResourceManagerRootNode *mRootNode = nullptr; // one reference held
};
