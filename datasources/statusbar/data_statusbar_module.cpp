// The "statusbar" data source as its own module library, libdata_statusbar.so.
// The source's code comes from the program that loads the module.
#include "datasources/statusbar/statusbardatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(StatusBarDataSourceModule)
