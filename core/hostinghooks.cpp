#include "core/hostinghooks.h"

HostingHooks &HostingHooks::get()
{
    static HostingHooks hooks;
    return hooks;
}

void HostingHooks::callUpdateSkin(const char *skinName)
{
    if (void (*update)(const char *) = get().updateSkin)
        update(skinName);
}

void HostingHooks::callClearResourceCache()
{
    if (void (*clear)() = get().clearResourceCache)
        clear();
}
