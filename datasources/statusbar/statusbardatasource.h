#pragma once
// The data source "statusbar": the phone's status bar and system information
// (battery, charger, network, messages and the rest) for scripts.
//
// Every StatusBarDataSource hands out the same root, one StatusBarRootNode for
// the whole process, made on the first getRootNode of any of them (the path is
// not looked at) under a lock so that two threads asking at once make one. When
// any of them is destroyed the shared root goes with it, and a later request
// makes a fresh one.
#include "datasources/frame/datasourceframe.h"

class StatusBarRootNode;

class StatusBarDataSource : public FramedDataSource<StatusBarDataSource, RootPath::Ignored>
{
public:
    StatusBarDataSource();
    ~StatusBarDataSource() override;

    // The shared root, made on first use.
    variant getRootNode(const QString &path) override;
    // Finds nothing: 0.
    int search(const QString &a, const QString &b, const QString &c, int d);

    // The shared root; null before the first getRootNode and after a source went.
    static StatusBarRootNode *sharedRoot();
    // Unused: the root is shared, not kept per source.
    static Node *makeRoot() { return nullptr; }
};

using StatusBarDataSourceModule = DataSourceModule<StatusBarDataSource>;
