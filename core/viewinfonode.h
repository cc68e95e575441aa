#pragma once
// A memory node that tells its listeners of every property write.
//
// The player keeps one in every view context under "_info": scripts store view
// information in it and subscribe with its script methods "addListener" and
// "removeListener" (one node argument; see Observable). Every property write,
// even of an unchanged value, calls each listener's "handle" with three
// strings: "VIEW_INFO_UPDATED", the property's name and the written value's
// text (a null string, which scripts see as undefined, for a value that is not
// a string). Children ("append", "remove", "clear", indexed writes) notify no one.
#include "core/memnode.h"
#include "core/observable.h"

class ViewInfoNode : public MemNode, public Observable
{
public:
    // The first argument of every notification.
    static const QString &updatedEventName();

    ViewInfoNode();
    ~ViewInfoNode() override;

    // 512 for "addListener" and "removeListener"; the memory node's answer otherwise.
    unsigned int getSupportedTypes(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    // Stores the value as a memory node does, then notifies; always true.
    bool setNativeProperty(const QString &name, const variant &value) override;
};
