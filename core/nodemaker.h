#pragma once
// Rebuilds nodes from their class ids, for nodes that arrive in messages.
//
// A maker is a plain function that answers a variant holding a new node with
// one reference. "core.MemNode" (HASHNODE) is registered before the first use;
// other makers may be registered at any time, from any thread.
#include "core/variant.h"

#include <QString>

class NodeMaker
{
public:
    typedef variant (*Maker)();

    // Stores the maker under the class id; a second registration replaces the first.
    static void registerMaker(const char *classId, Maker maker);

    // The registered maker's answer; the integer 0 for a null, empty or unknown
    // class id. Test for a node before using the answer as one.
    static variant createNode(const QString &classId);

private:
    NodeMaker();
    static NodeMaker &getNodeMaker();
};
