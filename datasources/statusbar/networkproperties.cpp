#include "datasources/statusbar/networkproperties.h"

#include "datasources/statusbar/systeminfonode.h"

#include "core/aplogprintf.h"

#include "phonemsgreceiver.h"
#include "phonestatus.h"

namespace {

// Event types of the values.
constexpr int kAirplane = StatusId::Airplane;
constexpr int kRoaming = StatusId::Roaming;
constexpr int kSignal = StatusId::Signal;
constexpr int kCsdCall = StatusId::CsdCall;
constexpr int kVoiceCall = StatusId::VoiceCall;
constexpr int kGprs = StatusId::Gprs;
constexpr int kEdge = StatusId::Edge;
constexpr int k3G = StatusId::ThreeG;
constexpr int kWifiSignal = StatusId::WifiSignal;

// Platform codes the rules look at.
constexpr int kFlightMode = 1;
constexpr int kSimReady = 3;
constexpr int k3GNetworkType = 2;
constexpr int kNoGprsFeature = 1;

// Indicator values.
constexpr int kNoGprs = 4;
constexpr int kNoEdge = -1;
constexpr int kCoverage3G = 3;
constexpr int kInvalid3G = -1;

} // namespace

NetworkProperties::NetworkProperties() : mSimStatus(UTIL_GetSimCardStatus())
{
    using N = NetworkProperties;
    using R = PHONE_AsyncMsgReceiver;
    R *r = SystemInfoNode::phoneMsgReceiver();
    connect(r, &R::signalSimCardStatus, this, &N::updateSimStatus);
    connect(r, &R::signalSetRFModResult, this, &N::updateAirplaneModeState);
    connect(r, &R::signalSignalQuality, this, [this](TAPI_NETWORK_SIGNAL_E q) { updateSignalQuality(int(q)); });
    connect(r, &R::signalWifiSignalBar, this, &N::updateWifiSignalQuality);
    connect(r, &R::signalWifiCampStatus, this, &N::updateWifiSignalQualityFromUtil);
    connect(r, &R::signalWifiConnectionInProgress, this, &N::updateWifiSignalQualityFromUtil);
    connect(r, &R::signalRoamingState, this, &N::updateRoamingState);
    connect(r, &R::signalCSDCallStatChanged, this, &N::updateCSDCallStatChanged);
    connect(r, &R::signalVoiceCallStatChanged, this, &N::updateVoiceCallStatChanged);
    connect(r, &R::signalGprsService, this, &N::updateGprsService);
    connect(r, &R::signalGprsActivated, this, &N::updateGprsActivated);
    connect(r, &R::signalGprsAttached, this, &N::updateGprsAttached);
    connect(r, &R::signalEgprsService, this, &N::updateEgprsService);
    connect(r, &R::signalEgprsTrans, this, &N::updateEgprsTransmit);
    connect(r, &R::signalOpenGprsResult, this, &N::updateOpenGprsResult);
    connect(r, &R::signalCloseGprsResult, this, &N::updateCloseGprsResult);
    connect(r, &R::signalSetRFModResult, this, &N::updateRFModResult);
    connect(r, &R::signalMATypeChanged, this, &N::updateMAType);
}

unsigned int NetworkProperties::getSupportedTypes(const QString &name)
{
    if (name == QLatin1String("airplanemode"))
        return VARIANT_TYPE_BOOL;
    for (const char *integer : {"signalquality", "wifisignalquality", "roamingstatus", "activecsdcallstatus",
                                "activevoicecallstatus", "gprsservice", "gprsnetworkstate", "edgenetworkstate"}) {
        if (name == QLatin1String(integer))
            return VARIANT_TYPE_INT;
    }
    if (name == QLatin1String("initMainHeader"))
        return VARIANT_TYPE_METHOD;
    return VARIANT_TYPE_INVALID;
}

variant NetworkProperties::getNativeProperty(const QString &name)
{
    const struct
    {
        const char *name;
        int value;
    } values[] = {
        {"airplanemode", mAirplaneModeState},      {"signalquality", mSignalQuality},
        {"wifisignalquality", mWifiSignalQuality}, {"roamingstatus", mRoamingState},
        {"activecsdcallstatus", mCSDCallStatus},   {"activevoicecallstatus", mVoiceCallStatus},
        {"gprsnetworkstate", mGprsNetworkState},   {"edgenetworkstate", mEgprsNetworkState},
    };
    for (const auto &value : values) {
        if (name == QLatin1String(value.name))
            return variant(value.value);
    }
    if (name == QLatin1String("gprsservice"))
        return variant(mGprsService);
    return VARIANT_INVALID;
}

bool NetworkProperties::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant NetworkProperties::callNative(const QString &name, int, variant *)
{
    if (name != QLatin1String("initMainHeader"))
        return VARIANT_INVALID;
    initMainHeader();
    return VARIANT_NULL;
}

QString NetworkProperties::getName()
{
    return QString();
}

int NetworkProperties::getChildCount()
{
    return 0;
}

variant NetworkProperties::getChild(int)
{
    return VARIANT_NULL;
}

void NetworkProperties::initMainHeader()
{
    VLOG(8, "Initializing the main header\n");
    mEgprsNetworkState = -1;
    mRoamingState = -1;
    mSignalQuality = -1;
    mWifiSignalQuality = -1;
    mGprsNetworkState = -1;
    updateSignalQuality(UTIL_GetSignalQuality());
    updateWifiSignalQuality(UTIL_GetWifiSignalBar());
    updateCSDCallStatChanged();
    updateVoiceCallStatChanged();
    updateGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
    updateGprsAttached(UTIL_GetGprsAttachStatus() != 0);
    updateMAType();
}

// The notify steps.

void NetworkProperties::notify(int &field, int value, int eventType)
{
    if (value == field)
        return;
    field = value;
    SystemInfoNode::postUIEvent(eventType, value, this);
}

void NetworkProperties::notifyAirplane(int value)
{
    VLOG(8, "network: airplane mode %d (was %d)\n", value, mAirplaneModeState);
    notify(mAirplaneModeState, value, kAirplane);
}

void NetworkProperties::notifySignal(int value)
{
    VLOG(8, "network: signal quality %d (was %d)\n", value, mSignalQuality);
    notify(mSignalQuality, value, kSignal);
}

void NetworkProperties::notifyWifiSignal(int value)
{
    VLOG(8, "network: Wi-Fi signal %d (was %d)\n", value, mWifiSignalQuality);
    notify(mWifiSignalQuality, value, kWifiSignal);
}

void NetworkProperties::notifyRoaming(int value)
{
    if (!SystemInfoNode::phoneMsgReceiver()->isRoamingInfoOn())
        value = 0;
    VLOG(8, "network: roaming %d (was %d)\n", value, mRoamingState);
    notify(mRoamingState, value, kRoaming);
}

void NetworkProperties::notifyGprs(int value)
{
    int networkType = 0;
    TAPI_NETWORK_GetMAType(&networkType);
    if (networkType == k3GNetworkType)
        value = kNoGprs;
    VLOG(8, "network: GPRS %d (was %d)\n", value, mGprsNetworkState);
    notify(mGprsNetworkState, value, kGprs);
}

void NetworkProperties::notifyEdge(int value)
{
    notify(mEgprsNetworkState, value, kEdge);
}

void NetworkProperties::notify3G(int value)
{
    VLOG(8, "network: 3G %s (was %d)\n", value == kCoverage3G ? "COVERAGE3G" : "INVALID3G", m3GNetworkState);
    notify(m3GNetworkState, value, k3G);
}

bool NetworkProperties::checkAndUpdateGprsFeatureStatus()
{
    if (UTIL_GetRFMode() == kFlightMode) {
        notifyAirplane(1);
        notifyGprs(kNoGprs);
        notifyEdge(kNoEdge);
        notify3G(kInvalid3G);
        return false;
    }
    notifyAirplane(0);
    if (UTIL_GetGprsFeatureStatus() == kNoGprsFeature) {
        notifyGprs(kNoGprs);
        notifyEdge(kNoEdge);
        return false;
    }
    return true;
}

// The slots.

void NetworkProperties::updateSimStatus(TAPI_SIM_STATUS_E status)
{
    mSimStatus = int(status);
}

void NetworkProperties::updateAirplaneModeState(bool on)
{
    if (!on) {
        notifyRoaming(UTIL_GetRoamStatus());
        notifySignal(UTIL_GetSignalQuality());
        updateGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
    }
    notifyAirplane(on ? 1 : 0);
}

void NetworkProperties::updateSignalQuality(int quality)
{
    if (UTIL_GetRFMode() == kFlightMode) {
        notifyAirplane(1);
        return;
    }
    if (mSimStatus == kSimReady) {
        notifyAirplane(0);
        notifySignal(quality);
        notifyRoaming(UTIL_GetRoamStatus());
        return;
    }
    notifySignal(0);
    notifyGprs(kNoGprs);
    notifyEdge(kNoEdge);
    notify3G(kInvalid3G);
    notifyRoaming(0);
}

void NetworkProperties::updateRoamingState(TAPI_NETWORK_ROAM_E state)
{
    VLOG(7, "updateRoamingState: new=%d\n", int(state));
    updateSignalQuality(UTIL_GetSignalQuality());
}

void NetworkProperties::updateWifiSignalQuality(int bar)
{
    if (UTIL_GetWifiCampStatus() == 0) {
        VLOG(8, "Determined that the phone has decamped from the WiFi network. Ignoring wifi signal event");
        return;
    }
    notifyWifiSignal(bar);
}

void NetworkProperties::updateWifiSignalQualityFromUtil()
{
    int bar = 0;
    if (UTIL_GetWifiCampStatus() == 0)
        VLOG(8, "Not camped on a WiFi network: the WiFi signal is 0\n");
    else
        bar = UTIL_GetWifiSignalBar();
    notifyWifiSignal(bar);
    // The signal quality goes out as it is, neither compared nor stored.
    SystemInfoNode::postUIEvent(kSignal, UTIL_GetSignalQuality(), this);
}

void NetworkProperties::updateCSDCallStatChanged()
{
    UINT8 status = 0;
    UTIL_GetDataCallStaus(&status);
    notify(mCSDCallStatus, int(status), kCsdCall);
}

void NetworkProperties::updateVoiceCallStatChanged()
{
    const int status = UTIL_GetPhoneInCall();
    VLOG(8, "network: voice call %d (was %d)\n", status, mVoiceCallStatus);
    notify(mVoiceCallStatus, status, kVoiceCall);
}

void NetworkProperties::updateService(bool on)
{
    if (!checkAndUpdateGprsFeatureStatus())
        return;
    updateGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
    updateGprsAttached(UTIL_GetGprsAttachStatus() != 0);
    notifyRoaming(on ? UTIL_GetRoamStatus() : 0);
}

void NetworkProperties::updateGprsService(bool on)
{
    updateService(on);
}

void NetworkProperties::updateEgprsService(bool on)
{
    updateService(on);
}

void NetworkProperties::updateGprsActivated(bool activated)
{
    if (!checkAndUpdateGprsFeatureStatus())
        return;
    int gprs = kNoGprs;
    int edge = kNoEdge;
    if (activated) {
        if (UTIL_GetEgprsServiceStatus() == 1)
            edge = 1;
        else
            gprs = 1;
    } else if (UTIL_GetGprsAttachStatus() == 1) {
        if (PHONE_isGprsAttachIconOn()) {
            if (UTIL_GetEgprsServiceStatus() == 1)
                edge = 0;
            else
                gprs = 0;
        }
    } else if (!PHONE_isGprsSvrIconOn()) {
        // no indicator
    } else if (UTIL_GetEgprsServiceStatus() == 1) {
        edge = 4;
    } else if (UTIL_GetGprsFeatureStatus() == 0) {
        gprs = 6;
    }
    notifyGprs(gprs);
    notifyEdge(edge);
}

void NetworkProperties::updateGprsAttached(bool attached)
{
    if (!checkAndUpdateGprsFeatureStatus())
        return;
    int gprs = mGprsNetworkState; // kept unless a row says otherwise
    int edge = mEgprsNetworkState;
    if (attached) {
        gprs = kNoGprs;
        edge = kNoEdge;
        if (PHONE_isGprsAttachIconOn()) {
            if (UTIL_GetEgprsServiceStatus() == 1)
                edge = 0;
            else
                gprs = 0;
        }
    } else if (UTIL_GetEgprsTransStatus() == 1) {
        gprs = kNoGprs;
        edge = 3;
    } else if (UTIL_GetGprsActivatedStatus() == 1) {
        if (UTIL_GetEgprsServiceStatus() == 1)
            edge = 1;
        else
            gprs = 1;
    } else if (UTIL_GetEgprsServiceStatus() == 1) {
        edge = 0;
    } else {
        gprs = 5;
    }
    notifyGprs(gprs);
    notifyEdge(edge);
}

void NetworkProperties::updateEgprsTransmit(bool on)
{
    if (!checkAndUpdateGprsFeatureStatus())
        return;
    if (on) {
        notifyGprs(kNoGprs);
        notifyEdge(3);
        return;
    }
    updateGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
}

void NetworkProperties::updateOpenGprsResult(TAPI_RESULT_E result)
{
    if (result == TAPI_RESULT_SUCCESS)
        updateGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
}

void NetworkProperties::updateCloseGprsResult(TAPI_RESULT_E result)
{
    if (result != TAPI_RESULT_SUCCESS)
        return;
    notifyGprs(kNoGprs);
    notifyEdge(kNoEdge);
}

void NetworkProperties::updateRFModResult(bool open)
{
    if (UTIL_GetRFMode() == 0) {
        notifyRoaming(UTIL_GetRoamStatus());
        notifySignal(UTIL_GetSignalQuality());
        if (!open)
            return;
        if (UTIL_GetGprsFeatureStatus() == 0) {
            updateGprsActivated(UTIL_GetGprsActivatedStatus() == 1);
        } else {
            notifyGprs(kNoGprs);
            notifyEdge(kNoEdge);
        }
        updateMAType();
        notifyAirplane(0);
        return;
    }
    if (!open)
        return;
    notifyGprs(kNoGprs);
    notifyEdge(kNoEdge);
    notify3G(kInvalid3G);
    notifySignal(0);
}

void NetworkProperties::updateMAType()
{
    int networkType = 0;
    TAPI_NETWORK_GetMAType(&networkType);
    notify3G(networkType == k3GNetworkType ? kCoverage3G : kInvalid3G);
}
