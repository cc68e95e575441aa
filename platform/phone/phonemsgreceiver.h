#pragma once
// The phone platform's message receiver: one object of the process whose signals
// tell of changed phone status (battery, charger, Wi-Fi, UMA, radio and network).
//
// Here the status is the simulated phone state (phonestate.h): when a key of it
// changes, in this process (PhoneState::setValue) or in another (vesk-phonectl
// set, heard on "VESK/PhoneState"), the receiver emits the signal of that key with
// the value the getters (phonestatus.h) now answer:
//
//   battery.level      signalBatteryCapacity(level)
//   battery.status     signalBatteryStatus(status)
//   battery.charging   signalChargeStatus(connected or disconnected)
//   wifi.camp          signalWifiCampStatus()
//   wifi.connecting    signalWifiConnectionInProgress()
//   uma.icon           signalDisplayUMAIcon(icon)
//   network.signal     signalSignalQuality(quality)
//   network.rfmode     signalSetRFModResult(rfmode is 1)
//   network.roaming    signalRoamingState(roaming)
//   network.simstatus  signalSimCardStatus(status)
//   network.matype     signalMATypeChanged()
//   wifi.signal        signalWifiSignalBar(bar)
//   call.data          signalCSDCallStatChanged()
//   call.voice         signalVoiceCallStatChanged()
//   gprs.feature       signalGprsService(feature is not 1)
//   gprs.activated     signalGprsActivated(activated is 1)
//   gprs.attached      signalGprsAttached(attached is not 0)
//   gprs.egprsservice  signalEgprsService(service is 1)
//   gprs.egprstransmit signalEgprsTrans(transmit is 1)
//
// Any signal can also be emitted by its name with one integer argument (unused by
// the signals without one; a bool is "not 0"), in this process (emitByName) or from
// another: the message NAME with the argument's decimal text on the QCop channel
// "VESK/PhoneSignals" (vesk-phonectl signal NAME [ARG]) while the receiver listens.
//
// Signals are public: a test emits any of them directly. GUI thread only.
#include "phonetypes.h"

#include <QObject>
#include <QStringList>

class PHONE_AsyncMsgReceiver : public QObject
{
    Q_OBJECT

public:
    // The receiver of the process, made on first use.
    static PHONE_AsyncMsgReceiver *instance();

    // Whether roaming information is shown; the phone state's "network.roaminginfo".
    bool isRoamingInfoOn() const;

    static const char *const cSignalChannel;

    // Emits the signal that the phone-state key stands for; nothing for other keys.
    void emitForKey(const QString &key);
    // Emits the named signal with the argument; false for a name that is no signal.
    bool emitByName(const QString &name, int argument);
    // The names emitByName knows.
    static QStringList signalNames();
    // Listens on "VESK/PhoneSignals" from now on (idempotent); stops listening.
    void listen();
    void stopListening();

signals:
    void signalBatteryCapacity(UINT8 capacity);
    void signalBatteryStatus(TAPI_BATTERY_STATUS_E status);
    void signalChargeStatus(TAPI_CHARGER_STATUS_E status);
    void signalWifiConnectionInProgress();
    void signalWifiCampStatus();
    void signalDisplayUMAIcon(UINT8 icon);
    // Radio and network.
    void signalSimCardStatus(TAPI_SIM_STATUS_E status);
    void signalSetRFModResult(bool on);
    void signalSignalQuality(TAPI_NETWORK_SIGNAL_E quality);
    void signalWifiSignalBar(int bar);
    void signalRoamingState(TAPI_NETWORK_ROAM_E state);
    void signalCSDCallStatChanged();
    void signalVoiceCallStatChanged();
    void signalGprsService(bool on);
    void signalGprsActivated(bool on);
    void signalGprsAttached(bool on);
    void signalEgprsService(bool on);
    void signalEgprsTrans(bool on);
    void signalOpenGprsResult(TAPI_RESULT_E result);
    void signalCloseGprsResult(TAPI_RESULT_E result);
    void signalMATypeChanged();

private:
    PHONE_AsyncMsgReceiver();
    void slotSignalMessage(const QByteArray &message, const QByteArray &data);

    QObject *mChannel = nullptr; // the QCop channel while listening (a child)
};
