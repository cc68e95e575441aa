#include "ui/core/globalcontext.h"

#include "ui/core/datasourcecalls.h"
#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/svgcanvas.h"

#include "phonestate.h"
#include "utillanguage.h"

GlobalContext *GlobalContext::mContext = nullptr;

GlobalContext *GlobalContext::getContext()
{
    if (!mContext)
        mContext = new GlobalContext;
    return mContext;
}

QByteArray GlobalContext::languageCode()
{
    if (mPhoneLanguage.isEmpty())
        mPhoneLanguage = PhoneState::instance()->value(QStringLiteral("phone.language")).toUtf8();
    return mPhoneLanguage;
}

GlobalContext::GlobalContext()
{
    mListenerFields[0] = &mCurrentTime;
    for (AttrListenersInfo &list : mListeners)
        list.initialize();
    initSkinPath();
    initExtResourcePath();
    // Every element and document the object DOM wraps gets the hosting's wrapper.
    SVGNode::mpfnCreateElement = &DOMElement::createElement;
    SVGNode::mpfnCreateDocument = &DOMDocument::createDocument;
    mCurrentTime = kClockNotStarted;
    // The data sources switch skins and clear the cache through the hosting.
    installHostingHooks();
}

const char *const *GlobalContext::getSystemLanguages()
{
    if (!mLanguages[0]) {
        const QString code = UTIL_Language::getSystemLanguageCode();
        mLanguageCode = code.toLatin1();
        mLanguages[0] = mLanguageCode.constData();
        mRTL = UTIL_Language::isRtlLanguage(code);
    }
    return mLanguages;
}

bool GlobalContext::isRTLLanguage()
{
    getSystemLanguages();
    return mRTL;
}

void GlobalContext::updateLanguage(const char *)
{
    mLanguages[0] = nullptr;
    mLanguageCode.clear();
    mPhoneLanguage.clear();
}

AttrListenersInfo *GlobalContext::getAttributeListeners(void *field)
{
    for (int i = 0; i < kListenerLists; ++i)
        if (field && mListenerFields[i] == field)
            return &mListeners[i];
    return nullptr;
}

void GlobalContext::addListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data)
{
    AttrListenersInfo *list = getAttributeListeners(field);
    if (list && mCanvas)
        list->addAttributeListener(mCanvas, element, function, data);
}

void GlobalContext::addListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function, void *data,
                                std::weak_ptr<void> alive)
{
    AttrListenersInfo *list = getAttributeListeners(field);
    if (list && mCanvas)
        list->addAttributeListener(mCanvas, element, function, data, std::move(alive));
}

void GlobalContext::attachListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function,
                                   void *data)
{
    if (AttrListenersInfo *list = getAttributeListeners(field))
        list->addAttributeListener(nullptr, element, function, data);
}

void GlobalContext::removeListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function,
                                   void *data)
{
    if (AttrListenersInfo *list = getAttributeListeners(field))
        list->removeAttributeListener(mCanvas, element, function, data);
}

void GlobalContext::deleteListener(void *field, TIRN::MMS::Element *element, AttrListenerFunction function,
                                   void *data)
{
    if (AttrListenersInfo *list = getAttributeListeners(field))
        list->deleteAttributeListener(element, function, data);
}

void GlobalContext::attributeModified(void *field)
{
    if (AttrListenersInfo *list = getAttributeListeners(field))
        list->executeAttributeListener();
}
