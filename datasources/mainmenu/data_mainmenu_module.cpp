// The "mainmenu" data source as its own module library, libdata_mainmenu.so.
// The source's code comes from the program that loads the module.
#include "datasources/mainmenu/mainmenudatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(MainMenuDataSourceModule)
