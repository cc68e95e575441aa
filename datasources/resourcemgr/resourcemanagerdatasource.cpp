#include "datasources/resourcemgr/resourcemanagerdatasource.h"

#include "datasources/resourcemgr/resourcemanagerrootnode.h"

ResourceManagerDataSource::ResourceManagerDataSource() = default;
ResourceManagerDataSource::~ResourceManagerDataSource() = default;

Node *ResourceManagerDataSource::makeRoot()
{
    return new ResourceManagerRootNode;
}
