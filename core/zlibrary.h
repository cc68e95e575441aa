#pragma once
// One loaded data-source module: the shared library and the module object its
// entry point answered.
//
// The library is never unloaded: the data sources it made run its code for as
// long as they live, and modules are loaded at most once per successful name.
#include <QByteArray>

class ZLibraryInterface;

class ZLibrary
{
public:
    explicit ZLibrary(const QByteArray &fileName);
    // Frees the module object's storage without running any of its operations
    // (its interface has no destructor); the library stays mapped.
    virtual ~ZLibrary();
    ZLibrary(const ZLibrary &) = delete;
    ZLibrary &operator=(const ZLibrary &) = delete;

    // Opens the library along the loader's search path, finds its entry and
    // calls it. Logs the reason and answers false when any step fails.
    bool load();

    const QByteArray &fileName() const { return mFileName; }
    ZLibraryInterface *moduleObject() const { return mModule; }

private:
    QByteArray mFileName;
    void *mHandle = nullptr;
    ZLibraryInterface *mModule = nullptr;
};
