#include "datasources/uisounds/uisoundsdatasource.h"

#include "datasources/uisounds/uisoundsrootnode.h"

UISoundsDataSource::UISoundsDataSource() = default;

Node *UISoundsDataSource::makeRoot()
{
    return new UISoundsRootNode;
}
