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
//   battery.charging   signalChargeStatus(UTIL_GetChargeStatus())
//   wifi.camp          signalWifiCampStatus()
//   wifi.connecting    signalWifiConnectionInProgress()
//   uma.icon           signalDisplayUMAIcon(icon)
//
// Signals are public: a test emits any of them directly. GUI thread only.
#include "phonetypes.h"

#include <QObject>

class PHONE_AsyncMsgReceiver : public QObject
{
    Q_OBJECT

public:
    // The receiver of the process, made on first use.
    static PHONE_AsyncMsgReceiver *instance();

    // Whether roaming information is shown; the phone state's "network.roaminginfo".
    bool isRoamingInfoOn() const;

    // Emits the signal that the phone-state key stands for; nothing for other keys.
    void emitForKey(const QString &key);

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
};
