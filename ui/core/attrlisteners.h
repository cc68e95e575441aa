#pragma once
// Lists of listeners of a watched field of the global context (the frame clock is the
// one watched today), and the posted record through which a listener is added or
// removed on the event loop (custom event 6000), or a widget deleted there.
//
// A listener is {function, data, element}: the function is called with the element
// and the data. Lists change and run only in the GUI thread: at once (pushListener,
// popListener, deleteAttributeListener, addAttributeListener without a receiver) or
// when the posted event is handled by the canvas (AttrListenersQEvent::handleEvent),
// so never from inside a running tick.
#include <QEvent>
#include <QVector>

#include <memory>

class QObject;

namespace TIRN {
namespace MMS {
struct Element;
}
} // namespace TIRN

typedef void (*AttrListenerFunction)(TIRN::MMS::Element *element, void *data);

class AttrListenersInfo
{
public:
    struct Entry
    {
        AttrListenerFunction function;
        void *data;
        TIRN::MMS::Element *element;
    };

    // Empties the list.
    void initialize() { mEntries.clear(); }

    // Appends the entry.
    void pushListener(TIRN::MMS::Element *element, AttrListenerFunction function, void *data);
    // Removes the last entry equal in function, data and element; nothing when none is.
    void popListener(TIRN::MMS::Element *element, AttrListenerFunction function, void *data);

    // Calls every entry's function, first to last. The count is read once: entries
    // added meanwhile do not run this time. An entry removed while the list runs
    // (a widget deleted by a listener) is only marked dead, so that no later entry
    // is skipped and none runs twice; dead entries are dropped when the run ends.
    void executeListener();
    void executeAttributeListener() { executeListener(); }

    // With a receiver, posts an AttrListenersQEvent that adds (or moves) the entry to
    // the end when handled; without one, does so at once: an entry is never present
    // twice.
    // With `alive` given, the posted addition is dropped when the owner of `data`
    // went before it was handled.
    void addAttributeListener(QObject *receiver, TIRN::MMS::Element *element, AttrListenerFunction function,
                              void *data, std::weak_ptr<void> alive = {});
    // Posts an AttrListenersQEvent that removes the entry when handled; nothing is
    // posted without a receiver.
    void removeAttributeListener(QObject *receiver, TIRN::MMS::Element *element, AttrListenerFunction function,
                                 void *data);
    // Removes the entry at once.
    void deleteAttributeListener(TIRN::MMS::Element *element, AttrListenerFunction function, void *data);

    const QVector<Entry> &entries() const { return mEntries; }
    int count() const { return mEntries.size(); }

private:
    // Takes out the dead entries once no run is going on.
    void compact();

    QVector<Entry> mEntries;
    int mRunning = 0;
};

// An object the event loop may delete on a deletion record: widgets posted for
// deletion derive from it (through their virtual destructor).
class DeletableObject
{
public:
    virtual ~DeletableObject();
};

class AttrListenersQEvent : public QEvent
{
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(6000);

    // A change of `list`: add (or move to the end) or, with `remove`, remove.
    AttrListenersQEvent(AttrListenersInfo *list, TIRN::MMS::Element *element, AttrListenerFunction function,
                        void *data, bool remove);
    // A deletion of `object` on the event loop.
    explicit AttrListenersQEvent(DeletableObject *object);
    ~AttrListenersQEvent() override;

    // Applies the record: deletes the object of a deletion record, else changes the list.
    void handleEvent();
    void modifyListenerQueue();
    void deleteWidget();

    AttrListenersInfo *mList = nullptr;
    TIRN::MMS::Element *mElement = nullptr;
    AttrListenerFunction mFunction = nullptr;
    void *mData = nullptr;
    bool mRemove = false;
    bool mDeleteObject = false;
    // Set for additions whose data has an owner that may go first.
    std::weak_ptr<void> mAlive;
    bool mGuarded = false;
};
