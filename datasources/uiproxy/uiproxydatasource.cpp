#include "datasources/uiproxy/uiproxydatasource.h"

#include "datasources/uiproxy/uiproxynode.h"

UIProxyDataSource::UIProxyDataSource() = default;

UIProxyDataSource::~UIProxyDataSource()
{
    if (mRoot)
        mRoot->deref();
}

int UIProxyDataSource::queryInterface(const ZUuid &id, ZUnknownInterface **out)
{
    return DataSource::queryInterface(id, out);
}

variant UIProxyDataSource::getRootNode(const QString &name)
{
    if (!name.isEmpty())
        return VARIANT_NULL;
    if (!mRoot) {
        mRoot = new UIProxyNode;
        mRoot->ref();
    }
    return variant(static_cast<Node *>(mRoot));
}

QStringList UIProxyDataSource::recordedCalls()
{
    return UIProxyNode::calls();
}

void UIProxyDataSource::clearRecordedCalls()
{
    UIProxyNode::calls().clear();
}
