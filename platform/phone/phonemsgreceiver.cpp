#include "phonemsgreceiver.h"

#include "phonestate.h"
#include "phonestatus.h"
#include "qcopchannel.h"


#include <cstdio>
#include <functional>

const char *const PHONE_AsyncMsgReceiver::cSignalChannel = "VESK/PhoneSignals";

namespace {

using Emitter = std::function<void(PHONE_AsyncMsgReceiver *, int)>;
using R = PHONE_AsyncMsgReceiver;

// Every signal by its name, with how the integer argument becomes its own.
const QList<QPair<const char *, Emitter>> &emitters()
{
    static const QList<QPair<const char *, Emitter>> table = {
        {"signalBatteryCapacity", [](R *r, int v) { emit r->signalBatteryCapacity(UINT8(v)); }},
        {"signalBatteryStatus", [](R *r, int v) { emit r->signalBatteryStatus(TAPI_BATTERY_STATUS_E(v)); }},
        {"signalChargeStatus", [](R *r, int v) { emit r->signalChargeStatus(TAPI_CHARGER_STATUS_E(v)); }},
        {"signalWifiConnectionInProgress", [](R *r, int) { emit r->signalWifiConnectionInProgress(); }},
        {"signalWifiCampStatus", [](R *r, int) { emit r->signalWifiCampStatus(); }},
        {"signalDisplayUMAIcon", [](R *r, int v) { emit r->signalDisplayUMAIcon(UINT8(v)); }},
        {"signalSimCardStatus", [](R *r, int v) { emit r->signalSimCardStatus(TAPI_SIM_STATUS_E(v)); }},
        {"signalSetRFModResult", [](R *r, int v) { emit r->signalSetRFModResult(v != 0); }},
        {"signalSignalQuality", [](R *r, int v) { emit r->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(v)); }},
        {"signalWifiSignalBar", [](R *r, int v) { emit r->signalWifiSignalBar(v); }},
        {"signalRoamingState", [](R *r, int v) { emit r->signalRoamingState(TAPI_NETWORK_ROAM_E(v)); }},
        {"signalCSDCallStatChanged", [](R *r, int) { emit r->signalCSDCallStatChanged(); }},
        {"signalVoiceCallStatChanged", [](R *r, int) { emit r->signalVoiceCallStatChanged(); }},
        {"signalGprsService", [](R *r, int v) { emit r->signalGprsService(v != 0); }},
        {"signalGprsActivated", [](R *r, int v) { emit r->signalGprsActivated(v != 0); }},
        {"signalGprsAttached", [](R *r, int v) { emit r->signalGprsAttached(v != 0); }},
        {"signalEgprsService", [](R *r, int v) { emit r->signalEgprsService(v != 0); }},
        {"signalEgprsTrans", [](R *r, int v) { emit r->signalEgprsTrans(v != 0); }},
        {"signalOpenGprsResult", [](R *r, int v) { emit r->signalOpenGprsResult(TAPI_RESULT_E(v)); }},
        {"signalCloseGprsResult", [](R *r, int v) { emit r->signalCloseGprsResult(TAPI_RESULT_E(v)); }},
        {"signalMATypeChanged", [](R *r, int) { emit r->signalMATypeChanged(); }},
    };
    return table;
}

} // namespace

PHONE_AsyncMsgReceiver::PHONE_AsyncMsgReceiver()
{
    PhoneState *state = PhoneState::instance();
    connect(state, &PhoneState::valueChanged, this, [this](const QString &key, const QString &) { emitForKey(key); });
}

void PHONE_AsyncMsgReceiver::listen()
{
    if (mChannel)
        return;
    auto *channel = new QCopChannel(QString::fromLatin1(cSignalChannel), this);
    connect(channel, &QCopChannel::received, this, &PHONE_AsyncMsgReceiver::slotSignalMessage);
    mChannel = channel;
}

void PHONE_AsyncMsgReceiver::stopListening()
{
    delete mChannel;
    mChannel = nullptr;
}

void PHONE_AsyncMsgReceiver::slotSignalMessage(const QByteArray &message, const QByteArray &data)
{
    bool ok = false;
    const QByteArray text = data.trimmed();
    const int argument = text.isEmpty() ? 0 : text.toInt(&ok);
    if (!text.isEmpty() && !ok)
        std::fprintf(stderr, "PHONE_AsyncMsgReceiver: %s: the argument %s is no number\n", message.constData(),
                     text.constData());
    else if (!emitByName(QString::fromUtf8(message), argument))
        std::fprintf(stderr, "PHONE_AsyncMsgReceiver: no signal %s\n", message.constData());
}

QStringList PHONE_AsyncMsgReceiver::signalNames()
{
    QStringList names;
    for (const auto &entry : emitters())
        names << QString::fromLatin1(entry.first);
    return names;
}

bool PHONE_AsyncMsgReceiver::emitByName(const QString &name, int argument)
{
    for (const auto &entry : emitters()) {
        if (name == QLatin1String(entry.first)) {
            entry.second(this, argument);
            return true;
        }
    }
    return false;
}

PHONE_AsyncMsgReceiver *PHONE_AsyncMsgReceiver::instance()
{
    static PHONE_AsyncMsgReceiver *receiver = new PHONE_AsyncMsgReceiver;
    return receiver;
}

bool PHONE_AsyncMsgReceiver::isRoamingInfoOn() const
{
    notePhoneGetter("PHONE_AsyncMsgReceiver::isRoamingInfoOn");
    return phoneStatusValue(QStringLiteral("network.roaminginfo")).trimmed() != QLatin1String("false");
}

void PHONE_AsyncMsgReceiver::emitForKey(const QString &key)
{
    if (key == QLatin1String("battery.level"))
        emit signalBatteryCapacity(UINT8(qBound(0, UTIL_GetBatteryLevel(), 255)));
    else if (key == QLatin1String("battery.status"))
        emit signalBatteryStatus(TAPI_BATTERY_STATUS_E(UTIL_GetBatteryStatus()));
    else if (key == QLatin1String("battery.charging"))
        emit signalChargeStatus(UTIL_GetChargeStatus() == 1 ? TAPI_CHARGER_STATUS_CONNECTED
                                                            : TAPI_CHARGER_STATUS_DISCONNECTED);
    else if (key == QLatin1String("wifi.camp"))
        emit signalWifiCampStatus();
    else if (key == QLatin1String("wifi.connecting"))
        emit signalWifiConnectionInProgress();
    else if (key == QLatin1String("uma.icon"))
        emit signalDisplayUMAIcon(UINT8(qBound(0, PhoneState::instance()->value(key).toInt(), 255)));
    else if (key == QLatin1String("network.signal"))
        emit signalSignalQuality(TAPI_NETWORK_SIGNAL_E(UTIL_GetSignalQuality()));
    else if (key == QLatin1String("network.rfmode"))
        emit signalSetRFModResult(UTIL_GetRFMode() == 1);
    else if (key == QLatin1String("network.roaming"))
        emit signalRoamingState(TAPI_NETWORK_ROAM_E(UTIL_GetRoamStatus()));
    else if (key == QLatin1String("network.simstatus"))
        emit signalSimCardStatus(TAPI_SIM_STATUS_E(UTIL_GetSimCardStatus()));
    else if (key == QLatin1String("network.matype"))
        emit signalMATypeChanged();
    else if (key == QLatin1String("wifi.signal"))
        emit signalWifiSignalBar(UTIL_GetWifiSignalBar());
    else if (key == QLatin1String("call.data"))
        emit signalCSDCallStatChanged();
    else if (key == QLatin1String("call.voice"))
        emit signalVoiceCallStatChanged();
    else if (key == QLatin1String("gprs.feature"))
        emit signalGprsService(UTIL_GetGprsFeatureStatus() != 1);
    else if (key == QLatin1String("gprs.activated"))
        emit signalGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
    else if (key == QLatin1String("gprs.attached"))
        emit signalGprsAttached(UTIL_GetGprsAttachStatus() != 0);
    else if (key == QLatin1String("gprs.egprsservice"))
        emit signalEgprsService(UTIL_GetEgprsServiceStatus() == 1);
    else if (key == QLatin1String("gprs.egprstransmit"))
        emit signalEgprsTrans(UTIL_GetEgprsTransStatus() == 1);
}
