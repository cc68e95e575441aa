#pragma once
// The data source "settings": the phone's settings, over its configuration files and
// the device-management tree, for scripts (settingsnode.h). Its root, the node
// "Settings" reached with the empty path, is made on first use and kept until the
// source goes; any other path is null.
#include "datasources/frame/datasourceframe.h"

class SettingsDataSource : public FramedDataSource<SettingsDataSource, RootPath::EmptyOnly>
{
public:
    SettingsDataSource();

    variant getRootNode(const QString &path) override;

    // Finds nothing: 0.
    int search(const QString &a, const QString &b, const QString &c, int d);

    static Node *makeRoot();
};

using SettingsDataSourceModule = DataSourceModule<SettingsDataSource>;
