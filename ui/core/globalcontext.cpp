#include "ui/core/globalcontext.h"

GlobalContext *GlobalContext::mContext = nullptr;

GlobalContext *GlobalContext::getContext()
{
    if (!mContext)
        mContext = new GlobalContext;
    return mContext;
}
