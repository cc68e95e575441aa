#include "ui/core/globalcontext.h"

#include "phonestate.h"

GlobalContext *GlobalContext::mContext = nullptr;

GlobalContext *GlobalContext::getContext()
{
    if (!mContext)
        mContext = new GlobalContext;
    return mContext;
}

QByteArray GlobalContext::languageCode()
{
    if (mLanguageCode.isEmpty())
        mLanguageCode = PhoneState::instance()->value(QStringLiteral("phone.language")).toUtf8();
    return mLanguageCode;
}

void GlobalContext::updateLanguage(const char *)
{
    mLanguageCode.clear();
}
