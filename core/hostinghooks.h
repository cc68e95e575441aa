#pragma once
// What the data sources ask of the SVG hosting. The hosting sits above the data
// sources and they never link it: it installs these entries when it is made (the
// resource manager and the global context install them), and until then, or in a
// program without the hosting, they stay null and the calls are skipped.
//
//   updateSkin          switch the hosting's skin directories to the named skin
//                       (a Latin-1 directory name) and drop the cached skin files
//   clearResourceCache  drop every cached skin file, so that each is read again
class HostingHooks
{
public:
    void (*updateSkin)(const char *skinName) = nullptr;
    void (*clearResourceCache)() = nullptr;

    // The one table of the process.
    static HostingHooks &get();

    // Runs the entry when it is installed.
    static void callUpdateSkin(const char *skinName);
    static void callClearResourceCache();
};
