#include "datasources/mainmenu/registryfactory.h"

#include "amappregistry.h"

AM_AppRegistry *RegistryFactory::gRegistry = nullptr;

AM_AppRegistry *RegistryFactory::getRegistry()
{
    if (!gRegistry) {
        gRegistry = new AM_AppRegistry(nullptr, nullptr);
        gRegistry->init();
    }
    return gRegistry;
}
