#include "datasources/resourcemgr/resourcemanagerdatasource.h"

#include "datasources/resourcemgr/resourcemanagerrootnode.h"

ResourceManagerDataSource::ResourceManagerDataSource() = default;

ResourceManagerDataSource::~ResourceManagerDataSource()
{
    if (mRootNode)
        mRootNode->deref();
}

int ResourceManagerDataSource::queryInterface(const ZUuid &id, ZUnknownInterface **out)
{
    return DataSource::queryInterface(id, out);
}

variant ResourceManagerDataSource::getRootNode(const QString &name)
{
    if (!name.isEmpty())
        return VARIANT_NULL;
    if (!mRootNode) {
        mRootNode = new ResourceManagerRootNode;
        mRootNode->ref();
    }
    return variant(static_cast<Node *>(mRootNode));
}
