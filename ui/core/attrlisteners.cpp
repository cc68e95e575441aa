#include "ui/core/attrlisteners.h"

#include <QCoreApplication>

#include <utility>

namespace {

// The record of changes posted last and not yet applied, which new changes for its
// receiver join (GUI thread only).
AttrListenersQEvent *gWaitingChanges = nullptr;

} // namespace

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
        const bool guarded = !alive.expired();
        AttrListenersQEvent::post(receiver, {this, element, function, data, false, guarded, std::move(alive)});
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
        AttrListenersQEvent::post(receiver, {this, element, function, data, true, false, {}});
}

void AttrListenersInfo::deleteAttributeListener(TIRN::MMS::Element *element, AttrListenerFunction function,
                                                void *data)
{
    popListener(element, function, data);
}

DeletableObject::~DeletableObject() = default;

void AttrListenersQEvent::post(QObject *receiver, Change change)
{
    if (gWaitingChanges && gWaitingChanges->mReceiver == receiver) {
        gWaitingChanges->mChanges.append(std::move(change));
        return;
    }
    gWaitingChanges = new AttrListenersQEvent(receiver, std::move(change));
    QCoreApplication::postEvent(receiver, gWaitingChanges);
}

AttrListenersQEvent::AttrListenersQEvent(QObject *receiver, Change change) : QEvent(kType), mReceiver(receiver)
{
    mChanges.append(std::move(change));
}

AttrListenersQEvent::AttrListenersQEvent(DeletableObject *object) : QEvent(kType), mObject(object) {}

// A record dropped unapplied (its receiver went) takes no more changes.
AttrListenersQEvent::~AttrListenersQEvent()
{
    if (gWaitingChanges == this)
        gWaitingChanges = nullptr;
}

void AttrListenersQEvent::handleEvent()
{
    if (mObject)
        deleteWidget();
    else
        modifyListenerQueue();
}

void AttrListenersQEvent::modifyListenerQueue()
{
    if (gWaitingChanges == this)
        gWaitingChanges = nullptr;
    const QVector<Change> changes = std::exchange(mChanges, {});
    for (const Change &change : changes) {
        // An addition whose data's owner went before the event loop reached it.
        if (!change.list || (change.guarded && !change.remove && change.alive.expired()))
            continue;
        change.list->popListener(change.element, change.function, change.data);
        if (!change.remove)
            change.list->pushListener(change.element, change.function, change.data);
    }
}

void AttrListenersQEvent::deleteWidget()
{
    delete std::exchange(mObject, nullptr);
}
