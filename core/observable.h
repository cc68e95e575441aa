#pragma once
// Listener lists of an object that is not itself a node: general listeners,
// told of every event of the object by a call of their method "handle", and
// per-property listeners, told that one named property changed by a call of
// "propertyChanged" with the property's name.
//
// Listeners are nodes: a script object whose wrapper defines the method, or a
// native ListenerNode. A stored listener holds one reference to its node, so it
// lives at least until it is unregistered or the observable is destroyed.
// Node classes mix Observable in next to their node base and forward their
// script methods "addListener", "removeListener", ... to the operations below,
// which take the script-method form (argument count and array) and answer
// VARIANT_TRUE or VARIANT_FALSE.
//
// Calls are synchronous, in the caller's thread, under the object's recursive
// mutex: a listener may add or remove listeners of the same object, or start
// another notification of it, while it runs. Listeners run in registration
// order; one added during a walk is called by that same walk, one removed
// during a walk is not, and no other listener is skipped or called twice.
//
// The posted form (safeCall*) copies the arguments into a CallEvent for the
// object's EventTarget, which walks the list in the thread of the application
// object when Qt delivers the event.
#include "core/variant.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QVector>

class Observable;

// Runs the posted calls of one Observable.
class EventTarget : public QObject
{
    Q_OBJECT

public:
    explicit EventTarget(Observable *observable);

    // A CallEvent: walks its list with its method and arguments under the
    // observable's mutex and answers true. Any other event: false.
    bool event(QEvent *event) override;

private:
    Observable *mObservable;
};

class Observable
{
public:
    // The event type of a posted call.
    static constexpr int kCallEventType = 1314;

    // One posted call: which list (the general one, or a property's), the
    // method, and copies of the arguments, owned by the event.
    class CallEvent : public QEvent
    {
    public:
        CallEvent(bool generalList, const QString &property, const QString &method, int argc,
                  const variant *argv);

        bool mGeneralList;
        QString mProperty;
        QString mMethod;
        QVector<variant> mArguments;
    };

    Observable();
    virtual ~Observable();
    Observable(const Observable &) = delete;
    Observable &operator=(const Observable &) = delete;

    // Whether listeners may be registered for the property; true here.
    virtual bool propertyIsSupported(const QString &name);

    // "handle" and "propertyChanged".
    static const QString &handleMethodName();
    static const QString &propertyChangedMethodName();

    // One node argument: appended unless already registered (then false).
    variant addListener(int argc, variant *argv);
    // One argument of any type: every equal entry removed; false when none was.
    variant removeListener(int argc, variant *argv);
    // A node and a property name: registered once for that property (true also
    // when it already was); false when the property is refused.
    variant addPropertyListener(int argc, variant *argv);
    // A node and a property name: removed from that property's list.
    variant removePropertyListener(int argc, variant *argv);

    // Calls "handle" on every general listener with the arguments; VARIANT_NULL.
    variant callListeners(int argc, variant *argv);
    // Calls "propertyChanged" with the property's name on its listeners; VARIANT_NULL.
    variant callPropertyListeners(QString name);
    // The same calls, posted to the event target.
    void safeCallListeners(int argc, variant *argv);
    void safeCallPropertyListeners(QString name);

    int listenerCount() const;
    // Listeners of the property; 0 when it has no list.
    int propertyListenerCount(const QString &name) const;

private:
    friend class EventTarget;

    // A walk over one list that is running now. Removals from that list move
    // its position, so that every running walk, nested ones included, goes on
    // with the listener that followed the one it called.
    struct Walk
    {
        const QList<variant> *list;
        int position;
    };

    static bool isNodeArgument(const variant *argv, int index);
    // The property's list, or null when it has none.
    QList<variant> *propertyList(const QString &name) const;
    // Appends unless an equal entry exists.
    static bool addTo(QList<variant> &list, const variant &listener);
    // Removes every equal entry; false when there was none.
    bool removeFrom(QList<variant> &list, const variant &listener);
    void walk(const QList<variant> &list, const QString &method, int argc, variant *argv);
    void deliver(CallEvent *event);
    EventTarget *eventTarget();

    EventTarget *mEventTarget = nullptr;
    QList<variant> mListeners;
    QHash<QString, QList<variant> *> mPropertyListeners; // owned
    mutable QRecursiveMutex mMutex;
    QVector<Walk *> mWalks; // the running walks, innermost last
};
