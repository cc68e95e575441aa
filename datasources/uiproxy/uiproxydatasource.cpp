#include "datasources/uiproxy/uiproxydatasource.h"

#include "datasources/uiproxy/uiproxynode.h"

UIProxyDataSource::UIProxyDataSource() = default;

UIProxyDataSource::~UIProxyDataSource() = default;

Node *UIProxyDataSource::makeRoot()
{
    return new UIProxyNode;
}

QStringList UIProxyDataSource::recordedCalls()
{
    return UIProxyNode::calls();
}

void UIProxyDataSource::clearRecordedCalls()
{
    UIProxyNode::calls().clear();
}
