#pragma once
// The data source "uiproxy": launching applications and the browser, and the root
// node of any other data source by name (uirootnode.h). The player preloads it.
//
// The player's native URIs go through it: "native://group/method" becomes the script
// call uiproxy.group.method(...) (Player::processNativeURI), that is the method of
// the root of the data source named "group".
//
// Its one root, reached with the empty path, is made on first use and kept until the
// source goes; any other path answers VARIANT_NULL ("Path not empty : %s\n").
#include "datasources/frame/datasourceframe.h"

class UIProxyDataSource : public FramedDataSource<UIProxyDataSource, RootPath::EmptyOnly>
{
public:
    UIProxyDataSource();
    ~UIProxyDataSource() override;

    variant getRootNode(const QString &path) override;

    static Node *makeRoot();
};

using UIProxyDataSourceModule = DataSourceModule<UIProxyDataSource>;
