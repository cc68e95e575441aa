// The "resourcemgr" data source as its own module library, libdata_resourcemgr.so.
// The source's code comes from the program that loads the module.
#include "datasources/resourcemgr/resourcemanagerdatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(ResourceManagerDataSourceModule)
