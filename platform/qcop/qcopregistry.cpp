#include "qcopregistry.h"

#include "qcopchannel.h"
#include "qcoplistener.h"
#include "qcoplog.h"

#include <QCoreApplication>
#include <QMetaObject>

QCopRegistry &QCopRegistry::instance()
{
    static QCopRegistry *const registry = new QCopRegistry;
    return *registry;
}

void QCopRegistry::add(QCopChannel *channel)
{
    const QString name = channel->channel();
    mChannels[name].append(channel);
    if (mListeners.contains(name))
        return;
    if (!QCoreApplication::instance()) {
        qCWarning(lcQCop, "no application object: \"%s\" is heard in this process only", qPrintable(name));
        return;
    }
    auto *listener = new QCopListener(name);
    if (listener->isListening())
        mListeners.insert(name, listener);
    else
        delete listener; // it logged why; the next channel object on the name tries again
}

void QCopRegistry::remove(QCopChannel *channel)
{
    const QString name = channel->channel();
    auto found = mChannels.find(name);
    if (found == mChannels.end())
        return;
    found->removeOne(channel);
    if (!found->isEmpty())
        return;
    mChannels.erase(found);
    delete mListeners.take(name);
}

bool QCopRegistry::hasChannel(const QString &name) const
{
    return mChannels.contains(name);
}

bool QCopRegistry::servesSocket(const QString &name) const
{
    return mListeners.contains(name);
}

int QCopRegistry::post(const QString &name, const QByteArray &message, const QByteArray &data)
{
    const QList<QCopChannel *> channels = mChannels.value(name);
    for (QCopChannel *channel : channels) {
        // The channel is the call's context: Qt drops the call if it is deleted first.
        QMetaObject::invokeMethod(
            channel, [channel, message, data] { channel->deliver(message, data); }, Qt::QueuedConnection);
    }
    return channels.size();
}
