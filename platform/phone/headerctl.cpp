#include "headerctl.h"

#include "phonemsgreceiver.h"
#include "phonestate.h"
#include "qcopchannel.h"
#include "zheader.h"

#include <cstdio>

namespace {

bool toInt(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// A header status travels as one signed byte: a wider value would wrap.
bool toStatus(const QString &text, int &value)
{
    return toInt(text, value) && value >= -128 && value <= 127;
}

int usage()
{
    std::fprintf(stderr, "usage: vesk-phonectl header-status ID STATUS | "
                         "header-register STATUS PRIORITY STATUS:A,B,C,D... (STATUS from -128 to 127)\n");
    return 2;
}

int sendOn(const char *channel, const QString &message, const QByteArray &data)
{
    if (QCopChannel::send(QString::fromLatin1(channel), message, data))
        return 0;
    std::fprintf(stderr, "vesk-phonectl: nobody listens on %s\n", channel);
    return 1;
}

int send(const char *message, const QByteArray &data)
{
    return sendOn(ZHeader::cChannel, QString::fromLatin1(message), data);
}

// "STATUS:A,B,C,D".
bool parseRecord(const QString &text, ZHeader::AppStatus_S &record)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    int status = 0;
    if (colon <= 0 || !toStatus(text.left(colon), status))
        return false;
    const QStringList names = text.mid(colon + 1).split(QLatin1Char(','));
    if (names.size() != 4)
        return false;
    record.status = qint8(status);
    for (int i = 0; i < 4; ++i)
        record.strResID[i] = names.at(i);
    return true;
}

int statusCommand(const QStringList &arguments)
{
    int id = 0;
    int status = 0;
    if (arguments.size() != 3 || !toInt(arguments.at(1), id) || !toInt(arguments.at(2), status))
        return usage();
    const QString key = QStringLiteral("header.%1").arg(id);
    // Stored first, and a running player told, so that its next poll finds it.
    if (PhoneState::isKey(key) && PhoneState::writeValue(key, QString::number(status)))
        QCopChannel::send(QString::fromLatin1(PhoneState::cChannel), QString::fromLatin1(PhoneState::cChangedMessage),
                          key.toUtf8());
    return send(ZHeader::APP_STATUSCHANGE_MSG, ZHeader::statusChangeMessage(id, status));
}

int registerCommand(const QStringList &arguments)
{
    ZHeader::AppStatusInfo_S info;
    int status = 0;
    int priority = 0;
    if (arguments.size() < 3 || !toStatus(arguments.at(1), status) || !toInt(arguments.at(2), priority))
        return usage();
    info.status = qint8(status);
    info.priority = priority;
    for (const QString &text : arguments.mid(3)) {
        ZHeader::AppStatus_S record;
        if (!parseRecord(text, record))
            return usage();
        info.records.append(record);
    }
    info.numStatus = info.records.size();
    return send(ZHeader::APP_REGISTER_MSG, ZHeader::registerMessage(info));
}

} // namespace

int headerCommand(const QStringList &arguments)
{
    if (arguments.value(0) == QLatin1String("header-status"))
        return statusCommand(arguments);
    if (arguments.value(0) == QLatin1String("header-register"))
        return registerCommand(arguments);
    return -1;
}

int signalCommand(const QStringList &arguments)
{
    if (arguments.value(0) != QLatin1String("signal"))
        return -1;
    int argument = 0;
    if (arguments.size() < 2 || arguments.size() > 3 || !PHONE_AsyncMsgReceiver::signalNames().contains(arguments.at(1))
        || (arguments.size() == 3 && !toInt(arguments.at(2), argument))) {
        std::fprintf(stderr, "usage: vesk-phonectl signal NAME [ARG], NAME one of %s\n",
                     qPrintable(PHONE_AsyncMsgReceiver::signalNames().join(QLatin1Char(' '))));
        return 2;
    }
    return sendOn(PHONE_AsyncMsgReceiver::cSignalChannel, arguments.at(1), QByteArray::number(argument));
}
