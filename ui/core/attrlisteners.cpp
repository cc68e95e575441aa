#include "ui/core/attrlisteners.h"

#include <QCoreApplication>

void AttrListenersInfo::pushListener(TIRN::MMS::Element *element, AttrListenerFunction function, void *data)
{
    mEntries.append({function, data, element});
}

void AttrListenersInfo::popListener(TIRN::MMS::Element *element, AttrListenerFunction function, void *data)
{
    for (int i = mEntries.size() - 1; i >= 0; --i) {
        const Entry &entry = mEntries.at(i);
        if (entry.function == function && entry.data == data && entry.element == element) {
            mEntries.remove(i);
            return;
        }
    }
}

void AttrListenersInfo::executeListener()
{
    const int count = mEntries.size();
    // A listener may remove entries at once (deleteListener): stop at the list's end.
    for (int i = 0; i < count && i < mEntries.size(); ++i) {
        const Entry entry = mEntries.at(i);
        entry.function(entry.element, entry.data);
    }
}

void AttrListenersInfo::addAttributeListener(QObject *receiver, TIRN::MMS::Element *element,
                                             AttrListenerFunction function, void *data)
{
    if (receiver) {
        QCoreApplication::postEvent(receiver, new AttrListenersQEvent(this, element, function, data, false));
        return;
    }
    popListener(element, function, data);
    pushListener(element, function, data);
}

void AttrListenersInfo::removeAttributeListener(QObject *receiver, TIRN::MMS::Element *element,
                                                AttrListenerFunction function, void *data)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new AttrListenersQEvent(this, element, function, data, true));
}

void AttrListenersInfo::deleteAttributeListener(TIRN::MMS::Element *element, AttrListenerFunction function,
                                                void *data)
{
    popListener(element, function, data);
}

DeletableObject::~DeletableObject() = default;

AttrListenersQEvent::AttrListenersQEvent(AttrListenersInfo *list, TIRN::MMS::Element *element,
                                         AttrListenerFunction function, void *data, bool remove)
    : QEvent(kType), mList(list), mElement(element), mFunction(function), mData(data), mRemove(remove)
{
}

AttrListenersQEvent::AttrListenersQEvent(DeletableObject *object)
    : QEvent(kType), mData(object), mDeleteObject(true)
{
}

AttrListenersQEvent::~AttrListenersQEvent() = default;

void AttrListenersQEvent::handleEvent()
{
    if (mDeleteObject)
        deleteWidget();
    else
        modifyListenerQueue();
}

void AttrListenersQEvent::modifyListenerQueue()
{
    if (!mList)
        return;
    mList->popListener(mElement, mFunction, mData);
    if (!mRemove)
        mList->pushListener(mElement, mFunction, mData);
}

void AttrListenersQEvent::deleteWidget()
{
    delete static_cast<DeletableObject *>(mData);
    mData = nullptr;
}
