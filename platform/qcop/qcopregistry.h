// The QCop channels of this process: the QCopChannel objects on each name and,
// for each name, the listener that serves the name's socket to other
// processes. One per process, used from the thread of the channels (the GUI
// thread).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QCopChannel;
class QCopListener;

class QCopRegistry
{
public:
    // Never destroyed: channels may be deleted by exit handlers, after the
    // statics of the process are gone.
    static QCopRegistry &instance();

    QCopRegistry(const QCopRegistry &) = delete;
    QCopRegistry &operator=(const QCopRegistry &) = delete;

    // The first channel object on a name starts its listener; the last one
    // removed stops it and removes its socket.
    void add(QCopChannel *channel);
    void remove(QCopChannel *channel);

    bool hasChannel(const QString &name) const;
    // Whether this process serves the name's socket.
    bool servesSocket(const QString &name) const;

    // Delivers to every channel object on the name, each from the event loop
    // (never inside the caller), so a receiver may send or delete channels
    // freely. A channel deleted before its turn receives nothing. Answers the
    // number of channel objects.
    int post(const QString &name, const QByteArray &message, const QByteArray &data);

private:
    QCopRegistry() = default;

    QHash<QString, QList<QCopChannel *>> mChannels;
    QHash<QString, QCopListener *> mListeners; // owned
};
