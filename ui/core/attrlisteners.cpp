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
            // While the list runs, entries keep their places (the run goes by index).
            if (mRunning)
                mEntries[i].function = nullptr;
            else
                mEntries.remove(i);
            return;
        }
    }
}

void AttrListenersInfo::executeListener()
{
    const int count = mEntries.size();
    ++mRunning;
    for (int i = 0; i < count && i < mEntries.size(); ++i) {
        const Entry entry = mEntries.at(i);
        if (entry.function)
            entry.function(entry.element, entry.data);
    }
    --mRunning;
    compact();
}

void AttrListenersInfo::compact()
{
    if (mRunning)
        return;
    for (int i = mEntries.size() - 1; i >= 0; --i) {
        if (!mEntries.at(i).function)
            mEntries.remove(i);
    }
}

void AttrListenersInfo::addAttributeListener(QObject *receiver, TIRN::MMS::Element *element,
                                             AttrListenerFunction function, void *data, std::weak_ptr<void> alive)
{
    if (receiver) {
        auto *event = new AttrListenersQEvent(this, element, function, data, false);
        event->mGuarded = !alive.expired();
        event->mAlive = std::move(alive);
        QCoreApplication::postEvent(receiver, event);
        return;
    }
    // While the list runs an entry keeps its place: one already present stays
    // where it is (and runs in this run), rather than being moved past its end.
    if (mRunning) {
        for (const Entry &entry : std::as_const(mEntries)) {
            if (entry.function == function && entry.data == data && entry.element == element)
                return;
        }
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
    // An addition whose data's owner went before the event loop reached it.
    if (!mList || (mGuarded && !mRemove && mAlive.expired()))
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
