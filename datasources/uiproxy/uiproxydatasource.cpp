#include "datasources/uiproxy/uiproxydatasource.h"

#include "datasources/uiproxy/uirootnode.h"

#include "core/aplogprintf.h"

UIProxyDataSource::UIProxyDataSource() = default;

UIProxyDataSource::~UIProxyDataSource() = default;

variant UIProxyDataSource::getRootNode(const QString &path)
{
    VLOG(7, "getRootNode is called with path %s\n", qPrintable(path));
    if (!path.isEmpty()) {
        VLOG(4, "Path not empty : %s\n", qPrintable(path));
        return VARIANT_NULL;
    }
    if (!hasRoot())
        VLOG(7, "creating a new UIRootNode");
    return FramedDataSource::getRootNode(path);
}

Node *UIProxyDataSource::makeRoot()
{
    return new UIRootNode;
}
