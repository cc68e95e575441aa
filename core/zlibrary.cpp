#include "core/zlibrary.h"

#include "core/aplogprintf.h"
#include "core/zinterface.h"

#include <dlfcn.h>
#include <new>

ZLibrary::ZLibrary(const QByteArray &fileName)
    : mFileName(fileName)
{
}

ZLibrary::~ZLibrary()
{
    if (mModule) {
        // The storage starts at the most derived object, which need not be
        // where the interface pointer points.
        ::operator delete(dynamic_cast<void *>(mModule));
        mModule = nullptr;
    }
}

bool ZLibrary::load()
{
    mHandle = ::dlopen(mFileName.constData(), RTLD_LAZY);
    if (!mHandle) {
        // Scripts look every undefined global name up as a module, so a module
        // that is not there is the common case and stays quiet.
        const char *why = ::dlerror();
        VLOG(kAplogTraceLevel, "DataSourceManager: cannot load %s: %s\n", mFileName.constData(),
             why ? why : "");
        return false;
    }
    ::dlerror();
    void *symbol = ::dlsym(mHandle, ZLIBRARY_ENTRY_NAME);
    if (!symbol) {
        VLOG(4, "DataSourceManager: %s has no entry " ZLIBRARY_ENTRY_NAME "\n", mFileName.constData());
        return false;
    }
    const auto entry = reinterpret_cast<UcmInstantiateFunction>(symbol);
    mModule = entry();
    if (!mModule) {
        VLOG(4, "DataSourceManager: the entry of %s answered no module object\n", mFileName.constData());
        return false;
    }
    return true;
}
