/* NodeRef: one counted reference on an element's or document's wrapper
 * (udom/svgnode.h), held for as long as the handle lives. Copies take a
 * reference of their own, moves hand the one they hold over, and the
 * handle's end or reset drops it, so that a holder cannot forget to give a
 * reference back or give it back twice. */
#ifndef SVG_UDOM_NODEREF_H
#define SVG_UDOM_NODEREF_H

#include "svg/udom/svgnode.h"

#include <cstddef>
#include <utility>

template <class T = SVGNode>
class NodeRef {
public:
    NodeRef() noexcept = default;
    NodeRef(std::nullptr_t) noexcept {}
    /* The handle takes over a reference the caller holds (a wrapper an
     * engine call answered with one reference for the caller). */
    static NodeRef adopt(T *node) noexcept
    {
        NodeRef ref;
        ref.mNode = node;
        return ref;
    }
    /* The element's wrapper, with a reference of its own; empty for a null
     * element. */
    static NodeRef of(TIRN::XML::XMLElement *element)
    {
        return adopt(static_cast<T *>(SVGNode::addRef(element)));
    }
    /* Another reference on a wrapper the caller goes on holding. */
    static NodeRef share(T *node)
    {
        SVGNode::share(node);
        return adopt(node);
    }

    NodeRef(const NodeRef &other) : mNode(other.mNode) { SVGNode::share(mNode); }
    NodeRef(NodeRef &&other) noexcept : mNode(other.mNode) { other.mNode = nullptr; }
    NodeRef &operator=(NodeRef other) noexcept
    {
        std::swap(mNode, other.mNode);
        return *this;
    }
    ~NodeRef() { SVGNode::deleteRef(mNode); }

    /* Drops the reference held, if any, and holds node's (taken over). */
    void reset(T *node = nullptr) noexcept { *this = adopt(node); }
    /* Hands the reference held to the caller, who gives it back with
     * SVGNode::deleteRef; the handle is left empty. */
    T *release() noexcept
    {
        T *node = mNode;
        mNode = nullptr;
        return node;
    }

    T *get() const noexcept { return mNode; }
    T *operator->() const noexcept { return mNode; }
    T &operator*() const noexcept { return *mNode; }
    explicit operator bool() const noexcept { return mNode != nullptr; }
    friend bool operator==(const NodeRef &a, const NodeRef &b) noexcept { return a.mNode == b.mNode; }
    friend bool operator!=(const NodeRef &a, const NodeRef &b) noexcept { return a.mNode != b.mNode; }

private:
    T *mNode = nullptr;
};

/* NodeRef<T>::adopt with T taken from the pointer. */
template <class T>
NodeRef<T> adoptNode(T *node) noexcept
{
    return NodeRef<T>::adopt(node);
}

#endif
