#include "core/observable.h"

#include "core/node.h"

#include <QCoreApplication>
#include <QMutexLocker>

// ---------------------------------------------------------------- EventTarget

EventTarget::EventTarget(Observable *observable) : mObservable(observable)
{
}

bool EventTarget::event(QEvent *event)
{
    if (event->type() != QEvent::Type(Observable::kCallEventType))
        return false;
    mObservable->deliver(static_cast<Observable::CallEvent *>(event));
    return true;
}

// ---------------------------------------------------------------- CallEvent

Observable::CallEvent::CallEvent(bool generalList, const QString &property, const QString &method,
                                 int argc, const variant *argv)
    : QEvent(QEvent::Type(kCallEventType)), mGeneralList(generalList), mProperty(property),
      mMethod(method)
{
    if (argv && argc > 0)
        mArguments = QVector<variant>(argv, argv + argc);
}

// ---------------------------------------------------------------- Observable

Observable::Observable() = default;

Observable::~Observable()
{
    // Deleting the target discards the calls still queued for it.
    delete mEventTarget;
    qDeleteAll(mPropertyListeners);
}

bool Observable::propertyIsSupported(const QString &)
{
    return true;
}

const QString &Observable::handleMethodName()
{
    static const QString name = QStringLiteral("handle");
    return name;
}

const QString &Observable::propertyChangedMethodName()
{
    static const QString name = QStringLiteral("propertyChanged");
    return name;
}

bool Observable::isNodeArgument(const variant *argv, int index)
{
    return argv[index].type() == VARIANT_TYPE_NODE;
}

variant Observable::addListener(int argc, variant *argv)
{
    if (argc != 1 || !argv || !isNodeArgument(argv, 0))
        return VARIANT_FALSE;
    QMutexLocker locker(&mMutex);
    return variant(addTo(mListeners, argv[0]));
}

variant Observable::removeListener(int argc, variant *argv)
{
    if (argc != 1 || !argv)
        return VARIANT_FALSE;
    QMutexLocker locker(&mMutex);
    return variant(removeFrom(mListeners, argv[0]));
}

variant Observable::addPropertyListener(int argc, variant *argv)
{
    if (argc != 2 || !argv || !isNodeArgument(argv, 0) || argv[1].type() != VARIANT_TYPE_STRING)
        return VARIANT_FALSE;
    const QString &name = argv[1].text();
    QMutexLocker locker(&mMutex);
    QList<variant> *list = propertyList(name);
    if (!list) {
        if (!propertyIsSupported(name))
            return VARIANT_FALSE;
        list = new QList<variant>;
        mPropertyListeners.insert(name, list);
    }
    addTo(*list, argv[0]);
    return VARIANT_TRUE;
}

variant Observable::removePropertyListener(int argc, variant *argv)
{
    if (argc != 2 || !argv || !isNodeArgument(argv, 0) || argv[1].type() != VARIANT_TYPE_STRING)
        return VARIANT_FALSE;
    QMutexLocker locker(&mMutex);
    QList<variant> *list = propertyList(argv[1].text());
    if (!list)
        return VARIANT_FALSE;
    return variant(removeFrom(*list, argv[0]));
}

variant Observable::callListeners(int argc, variant *argv)
{
    QMutexLocker locker(&mMutex);
    walk(mListeners, handleMethodName(), argc, argv);
    return VARIANT_NULL;
}

variant Observable::callPropertyListeners(QString name)
{
    QMutexLocker locker(&mMutex);
    if (QList<variant> *list = propertyList(name)) {
        variant argument(name);
        walk(*list, propertyChangedMethodName(), 1, &argument);
    }
    return VARIANT_NULL;
}

void Observable::safeCallListeners(int argc, variant *argv)
{
    QMutexLocker locker(&mMutex);
    QCoreApplication::postEvent(
        eventTarget(), new CallEvent(true, QString(), handleMethodName(), argc, argv));
}

void Observable::safeCallPropertyListeners(QString name)
{
    QMutexLocker locker(&mMutex);
    EventTarget *target = eventTarget();
    if (!propertyList(name))
        return;
    variant argument(name);
    QCoreApplication::postEvent(
        target, new CallEvent(false, name, propertyChangedMethodName(), 1, &argument));
}

int Observable::listenerCount() const
{
    QMutexLocker locker(&mMutex);
    return mListeners.size();
}

int Observable::propertyListenerCount(const QString &name) const
{
    QMutexLocker locker(&mMutex);
    const QList<variant> *list = propertyList(name);
    return list ? list->size() : 0;
}

QList<variant> *Observable::propertyList(const QString &name) const
{
    return mPropertyListeners.value(name, nullptr);
}

bool Observable::addTo(QList<variant> &list, const variant &listener)
{
    if (list.contains(listener))
        return false;
    list.append(listener);
    return true;
}

bool Observable::removeFrom(QList<variant> &list, const variant &listener)
{
    bool removed = false;
    // From the end, so that each index still names the entry it found.
    for (int index = list.size() - 1; index >= 0; --index) {
        if (list.at(index) != listener)
            continue;
        for (Walk *running : qAsConst(mWalks)) {
            if (running->list == &list && index <= running->position)
                --running->position;
        }
        // Taken out before it is released: releasing it may delete a node whose
        // destructor reaches back into this object.
        variant taken = list.takeAt(index);
        removed = true;
    }
    return removed;
}

void Observable::walk(const QList<variant> &list, const QString &method, int argc, variant *argv)
{
    Walk current{&list, 0};
    mWalks.append(&current);
    // Off the list of running walks however the walk ends: a listener's native
    // code may throw.
    struct Unregister
    {
        QVector<Walk *> &walks;
        Walk *walk;
        ~Unregister() { walks.removeOne(walk); }
    } unregister{mWalks, &current};
    for (; current.position < list.size(); ++current.position) {
        // A copy holds the listener while it runs, even if it unregisters itself.
        const variant listener = list.at(current.position);
        if (Node *node = VARIANT_TO_NODE(listener))
            node->call(method, argc, argv);
    }
}

void Observable::deliver(CallEvent *event)
{
    QMutexLocker locker(&mMutex);
    const QList<variant> *list =
        event->mGeneralList ? &mListeners : propertyList(event->mProperty);
    if (list)
        walk(*list, event->mMethod, event->mArguments.size(), event->mArguments.data());
}

EventTarget *Observable::eventTarget()
{
    if (!mEventTarget) {
        mEventTarget = new EventTarget(this);
        // Posted calls run in the GUI thread, whichever thread posts them.
        if (QCoreApplication *app = QCoreApplication::instance())
            mEventTarget->moveToThread(app->thread());
    }
    return mEventTarget;
}
