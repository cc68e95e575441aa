/* Script objects over native objects that may die before them.
 *
 * A script can keep an event, timer or global object past its native object:
 * in a variable after the dispatch that made it, or on a shared node where it
 * outlives its document. Each such object joins the list of whatever ends its
 * native object (the dispatch, the document's script engine); when the list
 * is released every member's pointer becomes null, and its reads and methods
 * then raise 15 instead of reaching freed memory. A member collected first
 * leaves the list by itself. */
#ifndef SVG_UDOM_NATIVEWRAPPERS_H
#define SVG_UDOM_NATIVEWRAPPERS_H

#include "svg/udom/bindingobject.h"

namespace UDom {

class NativeWrapperList;

class NativeWrapper : public BindingObject {
public:
    ~NativeWrapper() override;

    /* Joins list (null: none); a member of another list leaves it first. */
    void join(NativeWrapperList *list);

protected:
    /* The native object is gone: forget every pointer to it. */
    virtual void nativeDied() = 0;

private:
    friend class NativeWrapperList;
    NativeWrapperList *mList = nullptr;
    NativeWrapper *mPrevious = nullptr;
    NativeWrapper *mNext = nullptr;
};

class NativeWrapperList {
public:
    NativeWrapperList() = default;
    ~NativeWrapperList() { release(); }
    NativeWrapperList(const NativeWrapperList &) = delete;
    NativeWrapperList &operator=(const NativeWrapperList &) = delete;

    /* Every member's native pointer becomes null and the list is empty. */
    void release();
    bool empty() const { return mFirst == nullptr; }

private:
    friend class NativeWrapper;
    void add(NativeWrapper *wrapper);
    void remove(NativeWrapper *wrapper);

    NativeWrapper *mFirst = nullptr;
};

} // namespace UDom

#endif
