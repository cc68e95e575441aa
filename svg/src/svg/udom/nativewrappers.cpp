#include "svg/udom/nativewrappers.h"

namespace UDom {

NativeWrapper::~NativeWrapper()
{
    join(nullptr);
}

void NativeWrapper::join(NativeWrapperList *list)
{
    if (mList)
        mList->remove(this);
    if (list)
        list->add(this);
}

void NativeWrapperList::add(NativeWrapper *wrapper)
{
    wrapper->mList = this;
    wrapper->mPrevious = nullptr;
    wrapper->mNext = mFirst;
    if (mFirst)
        mFirst->mPrevious = wrapper;
    mFirst = wrapper;
}

void NativeWrapperList::remove(NativeWrapper *wrapper)
{
    if (wrapper->mPrevious)
        wrapper->mPrevious->mNext = wrapper->mNext;
    else
        mFirst = wrapper->mNext;
    if (wrapper->mNext)
        wrapper->mNext->mPrevious = wrapper->mPrevious;
    wrapper->mList = nullptr;
    wrapper->mPrevious = wrapper->mNext = nullptr;
}

void NativeWrapperList::release()
{
    while (NativeWrapper *wrapper = mFirst) {
        remove(wrapper);
        wrapper->nativeDied();
    }
}

} // namespace UDom
