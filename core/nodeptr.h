#pragma once
// NodePtr: one counted reference on a script-visible node (core/node.h), held for
// as long as the handle lives. Taking a node takes a reference (ref), so a node
// made with new and handed straight to a NodePtr lives exactly as long as its
// holders; copies take a reference of their own, moves hand theirs over, and the
// handle's end or reset gives it back (deref), which deletes the node at 0.
//
// GUI thread only, like the counts it holds.
#include "core/node.h"

#include <cstddef>
#include <utility>

template <class T>
class NodePtr
{
public:
    NodePtr() noexcept = default;
    NodePtr(std::nullptr_t) noexcept {}
    explicit NodePtr(T *node) : mNode(node) { take(); }
    NodePtr(const NodePtr &other) : mNode(other.mNode) { take(); }
    NodePtr(NodePtr &&other) noexcept : mNode(other.mNode) { other.mNode = nullptr; }
    NodePtr &operator=(NodePtr other) noexcept
    {
        std::swap(mNode, other.mNode);
        return *this;
    }
    ~NodePtr() { drop(); }

    // Gives the reference held back and holds node's (a reference of its own).
    void reset(T *node = nullptr) { *this = NodePtr(node); }

    T *get() const noexcept { return mNode; }
    T *operator->() const noexcept { return mNode; }
    T &operator*() const noexcept { return *mNode; }
    explicit operator bool() const noexcept { return mNode != nullptr; }

private:
    void take()
    {
        if (mNode)
            mNode->ref();
    }
    void drop()
    {
        if (mNode)
            mNode->deref();
    }

    T *mNode = nullptr;
};
