// The "uisounds" data source as its own module library, libdata_uisounds.so.
// The source's code comes from the program that loads the module.
#include "datasources/uisounds/uisoundsdatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(UISoundsDataSourceModule)
