#pragma once
// The root interfaces of the module object model shared with data-source modules.
//
// A module library exports the C function ucm_instantiate, which answers a new
// module object (ZLibraryInterface). The host asks it for interfaces by
// identifier (core/zuuid.h). Modules are built against this header, so the
// order of the virtual operations below is part of the protocol: do not reorder,
// insert or remove any. Neither interface has a virtual destructor.
#include "core/zuuid.h"

// Answers of queryInterface.
enum ZQueryResult : int {
    ZQueryOk = 0,          // supported; the out pointer holds the object with one reference added
    ZQueryNoInterface = 2, // not supported; the out pointer is left alone
};

class ZUnknownInterface
{
public:
    virtual int queryInterface(const ZUuid &id, ZUnknownInterface **out) = 0;
    // Adds one reference; answers the count before the increment.
    virtual int addRef() = 0;
    // Drops one reference; answers the count after it. At 0 the object deletes itself.
    virtual int release() = 0;

protected:
    ZUnknownInterface() = default;
    ZUnknownInterface(const ZUnknownInterface &) = default;
    ZUnknownInterface &operator=(const ZUnknownInterface &) = default;
    // Objects are destroyed through release(), never deleted through this interface.
    ~ZUnknownInterface() = default;
};

class ZLibraryInterface : public ZUnknownInterface
{
public:
    virtual int init() = 0;
    virtual int cleanup() = 0;
    virtual bool canUnload() const = 0;

protected:
    ~ZLibraryInterface() = default;
};

// The entry point that every data-source module exports, unmangled.
extern "C" {
typedef ZLibraryInterface *(*UcmInstantiateFunction)();
}
#define ZLIBRARY_ENTRY_NAME "ucm_instantiate"
