// The "uiproxy" data source as its own module library, libdata_uiproxy.so.
// The source's code comes from the program that loads the module.
#include "datasources/uiproxy/uiproxydatasource.h"

VESK_DATA_SOURCE_MODULE_ENTRY(UIProxyDataSourceModule)
