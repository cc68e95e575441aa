#include "qcopchannel.h"

#include "qcopframe.h"
#include "qcoplog.h"
#include "qcopregistry.h"
#include "qcopsender.h"

Q_LOGGING_CATEGORY(lcQCop, "vesk.qcop", QtInfoMsg)

QCopChannel::QCopChannel(const QString &channel, QObject *parent) : QObject(parent), mChannel(channel)
{
    if (mChannel.isEmpty()) {
        qCWarning(lcQCop, "a channel without a name hears nothing");
        return;
    }
    QCopRegistry::instance().add(this);
}

QCopChannel::~QCopChannel()
{
    if (!mChannel.isEmpty())
        QCopRegistry::instance().remove(this);
}

bool QCopChannel::isRegistered(const QString &channel)
{
    if (channel.isEmpty())
        return false;
    return QCopRegistry::instance().hasChannel(channel) || QCopSender::anyListener(channel);
}

bool QCopChannel::send(const QString &channel, const QString &msg, const QByteArray &data)
{
    return send(channel, msg, data, false);
}

bool QCopChannel::sendTaken(const QString &channel, const QString &msg, const QByteArray &data)
{
    return send(channel, msg, data, true);
}

bool QCopChannel::send(const QString &channel, const QString &msg, const QByteArray &data, bool onlyTaken)
{
    if (channel.isEmpty()) {
        qCWarning(lcQCop, "cannot send \"%s\" without a channel name", qPrintable(msg));
        return false;
    }
    const QByteArray message = msg.toUtf8();
    const QByteArray frame = QCopFrame::encode({channel, message, data});
    if (frame.isEmpty()) {
        qCWarning(lcQCop, "\"%s\" on \"%s\" is larger than a frame (%d bytes); not sent", message.constData(),
                  qPrintable(channel), QCopFrame::MaxBodyBytes);
        return false;
    }
    const int here = QCopRegistry::instance().post(channel, message, data);
    const int elsewhere = QCopSender::deliver(channel, frame, onlyTaken);
    return here + elsewhere > 0;
}
