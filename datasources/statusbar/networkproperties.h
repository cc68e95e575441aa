#pragma once
// The "network" child of "systeminfo" (id 501): the radio and network state for the
// status bar. Each value below is kept as last notified; a notify of an equal value
// does nothing, another value is stored and posted as a status-bar update of the
// value's event type with this node.
//
//   property               value                                event type
//   airplanemode           flight mode: 1 on, 0 off             0  AIRPLANE
//   signalquality          the cellular signal                  2  SIGNAL
//   wifisignalquality      the Wi-Fi signal bar                 29 WIFISIGNAL
//   roamingstatus          roaming (0 while roaming is not shown) 1 ROAMING
//   activecsdcallstatus    the data call status                 3  CSDCALL
//   activevoicecallstatus  the voice call status                4  VOICECALL
//   gprsnetworkstate       the GPRS indicator (4: none; always 4 on a 3G network)
//                                                               8  GPRS
//   edgenetworkstate       the EDGE indicator (-1: none)        9  EDGE
//   (none)                 3G coverage: 3, or -1                11 THREEG
//   gprsservice            always false
//
// All start at -1. The platform's signals (phonemsgreceiver.h) re-read the
// platform's getters and notify what they decide; "initMainHeader()" forgets the
// stored values and reads everything afresh. "airplanemode" is announced as a
// boolean and read as an integer, "gprsservice" announced as an integer and read as
// a boolean, as scripts have always seen them.
#include "datasources/statusbar/statusids.h"

#include "core/node.h"

#include "phonetypes.h"

#include <QObject>

class NetworkProperties : public QObject, public Node
{
    Q_OBJECT

public:
    static constexpr int kId = StatusId::Network;

    NetworkProperties();

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    // Ignores the write.
    bool setNativeProperty(const QString &name, const variant &value) override;
    // "initMainHeader": VARIANT_NULL; else VARIANT_INVALID.
    variant callNative(const QString &name, int argc, variant *argv) override;
    // The null string.
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;

    void initMainHeader();

public slots:
    void updateSimStatus(TAPI_SIM_STATUS_E status);
    void updateAirplaneModeState(bool on);
    void updateSignalQuality(int quality);
    void updateRoamingState(TAPI_NETWORK_ROAM_E state);
    void updateWifiSignalQuality(int bar);
    void updateWifiSignalQualityFromUtil();
    void updateCSDCallStatChanged();
    void updateVoiceCallStatChanged();
    void updateGprsService(bool on);
    void updateEgprsService(bool on);
    void updateGprsActivated(bool activated);
    void updateGprsAttached(bool attached);
    void updateEgprsTransmit(bool on);
    void updateOpenGprsResult(TAPI_RESULT_E result);
    void updateCloseGprsResult(TAPI_RESULT_E result);
    void updateRFModResult(bool open);
    void updateMAType();

private:
    // Whether the GPRS and EDGE rules may go on: not in flight mode and with the GPRS
    // feature; notifies what the answer means for the indicators.
    bool checkAndUpdateGprsFeatureStatus();
    // The service and EGPRS service signals alike.
    void updateService(bool on);

    // The notify steps.
    void notify(int &field, int value, int eventType);
    void notifyAirplane(int value);
    void notifySignal(int value);
    void notifyWifiSignal(int value);
    void notifyRoaming(int value);
    void notifyGprs(int value);
    void notifyEdge(int value);
    void notify3G(int value);

    int mAirplaneModeState = -1;
    int mSignalQuality = -1;
    int mWifiSignalQuality = -1;
    int mRoamingState = -1;
    int mCSDCallStatus = -1;
    int mVoiceCallStatus = -1;
    bool mGprsService = false;
    int mGprsNetworkState = -1;
    int mEgprsNetworkState = -1;
    int m3GNetworkState = -1;
    int mSimStatus = -1;
};
