#pragma once
// A reference model of the network node's rules, written from their decision
// tables apart from NetworkProperties: the notify rule with its roaming and GPRS
// adjustments, the GPRS gate, the activated and attached tables and every slot,
// over a record of the platform's answers. It lists the (type, value) pairs the
// node must post and the getters it must ask, in order, so that a test or a fuzz
// target can hold the node to it after any sequence of signals.
//
// Plain C++ without Qt or the platform layer, so that it cannot share a mistake
// with the code it checks.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace networkmodel {

// The platform's answers, one per phone-state key its getters answer from.
struct Answers
{
    int rfMode = 0;         // "network.rfmode"
    int signal = 0;         // "network.signal"
    int roaming = 0;        // "network.roaming"
    int simStatus = 3;      // "network.simstatus"
    int maType = 0;         // "network.matype"
    bool roamingInfo = true; // "network.roaminginfo"
    int wifiSignal = 0;     // "wifi.signal"
    int wifiCamp = 0;       // "wifi.camp"
    int dataCall = 0;       // "call.data"
    int voiceCall = 0;      // "call.voice"
    int gprsFeature = 0;    // "gprs.feature"
    int gprsActivated = 0;  // "gprs.activated"
    int gprsAttached = 0;   // "gprs.attached"
    int egprsService = 0;   // "gprs.egprsservice"
    int egprsTransmit = 0;  // "gprs.egprstransmit"
    bool attachIcon = false;  // "gprs.attachicon"
    bool serviceIcon = false; // "gprs.serviceicon"
};

struct IntKey
{
    const char *key;
    int Answers::*field;
};

struct FlagKey
{
    const char *key;
    bool Answers::*field;
};

constexpr IntKey kIntKeys[] = {
    {"network.rfmode", &Answers::rfMode},        {"network.signal", &Answers::signal},
    {"network.roaming", &Answers::roaming},      {"network.simstatus", &Answers::simStatus},
    {"network.matype", &Answers::maType},        {"wifi.signal", &Answers::wifiSignal},
    {"wifi.camp", &Answers::wifiCamp},           {"call.data", &Answers::dataCall},
    {"call.voice", &Answers::voiceCall},         {"gprs.feature", &Answers::gprsFeature},
    {"gprs.activated", &Answers::gprsActivated}, {"gprs.attached", &Answers::gprsAttached},
    {"gprs.egprsservice", &Answers::egprsService}, {"gprs.egprstransmit", &Answers::egprsTransmit},
};

constexpr FlagKey kFlagKeys[] = {
    {"network.roaminginfo", &Answers::roamingInfo},
    {"gprs.attachicon", &Answers::attachIcon},
    {"gprs.serviceicon", &Answers::serviceIcon},
};

// The seventeen signals, in the order of the node's connections (the RF-mode result
// once: it reaches two slots).
enum Signal {
    SimCardStatus,
    SetRFModResult,
    SignalQuality,
    WifiSignalBar,
    WifiCampStatus,
    WifiConnectionInProgress,
    RoamingState,
    CSDCallStatChanged,
    VoiceCallStatChanged,
    GprsService,
    GprsActivated,
    GprsAttached,
    EgprsService,
    EgprsTrans,
    OpenGprsResult,
    CloseGprsResult,
    MATypeChanged,
    SignalCount
};

constexpr const char *kSignalNames[SignalCount] = {
    "signalSimCardStatus", "signalSetRFModResult", "signalSignalQuality", "signalWifiSignalBar",
    "signalWifiCampStatus", "signalWifiConnectionInProgress", "signalRoamingState", "signalCSDCallStatChanged",
    "signalVoiceCallStatChanged", "signalGprsService", "signalGprsActivated", "signalGprsAttached",
    "signalEgprsService", "signalEgprsTrans", "signalOpenGprsResult", "signalCloseGprsResult",
    "signalMATypeChanged"};

// Whether a signal carries a flag (its argument then counts as "not 0").
inline bool takesFlag(Signal s)
{
    return s == SetRFModResult || s == GprsService || s == GprsActivated || s == GprsAttached ||
           s == EgprsService || s == EgprsTrans;
}

// The argument a test or fuzz byte gives a signal: 0 or 1 evenly for a flag,
// so that both halves of every table are reached as often, -1 to 6 for the
// others (the statuses and results the rules compare with).
inline int argumentFor(Signal s, unsigned byte)
{
    return takesFlag(s) ? int(byte % 2) : int(byte % 8) - 1;
}

// Event types.
enum Type { AIRPLANE = 0, ROAMING = 1, SIGNAL = 2, CSDCALL = 3, VOICECALL = 4, GPRS = 8, EDGE = 9, THREEG = 11,
            WIFISIGNAL = 29 };

class Model
{
public:
    // The values as last notified (all -1 at the start) and the SIM status.
    int airplane = -1, signal = -1, wifiSignal = -1, roaming = -1, csdCall = -1, voiceCall = -1, gprs = -1,
        edge = -1, threeG = -1;
    int simStatus = -1;

    Answers answers;
    std::vector<std::pair<int, int>> posted;
    std::vector<std::string> asked;

    // A new node reads the SIM status.
    explicit Model(const Answers &start) : answers(start)
    {
        simStatus = ask("UTIL_GetSimCardStatus", answers.simStatus);
    }

    // Sets the answer of key; false for a key the model does not know.
    bool setAnswer(const char *key, int number, bool flag)
    {
        for (const IntKey &k : kIntKeys) {
            if (std::strcmp(k.key, key) == 0) {
                answers.*k.field = number;
                return true;
            }
        }
        for (const FlagKey &k : kFlagKeys) {
            if (std::strcmp(k.key, key) == 0) {
                answers.*k.field = flag;
                return true;
            }
        }
        return false;
    }

    // A signal with its argument as the platform's receiver converts it (flags are
    // "not 0").
    void deliver(Signal s, int argument)
    {
        const bool flag = argument != 0;
        switch (s) {
        case SimCardStatus: simStatus = argument; break;
        case SetRFModResult:
            airplaneModeState(flag);
            rfModResult(flag);
            break;
        case SignalQuality: signalQuality(argument); break;
        case WifiSignalBar: wifiSignalBar(argument); break;
        case WifiCampStatus:
        case WifiConnectionInProgress: wifiFromPlatform(); break;
        case RoamingState: signalQuality(ask("UTIL_GetSignalQuality", answers.signal)); break;
        case CSDCallStatChanged: csdCallChanged(); break;
        case VoiceCallStatChanged: voiceCallChanged(); break;
        case GprsService:
        case EgprsService: service(flag); break;
        case GprsActivated: gprsActivated(flag); break;
        case GprsAttached: gprsAttached(flag); break;
        case EgprsTrans: egprsTransmit(flag); break;
        case OpenGprsResult:
            if (argument == 0)
                gprsActivated(activatedStatus());
            break;
        case CloseGprsResult:
            if (argument == 0) {
                notifyGprs(4);
                notify(edge, -1, EDGE);
            }
            break;
        case MATypeChanged: maType(); break;
        case SignalCount: break;
        }
    }

    void initMainHeader()
    {
        edge = roaming = signal = wifiSignal = gprs = -1;
        signalQuality(ask("UTIL_GetSignalQuality", answers.signal));
        wifiSignalBar(ask("UTIL_GetWifiSignalBar", answers.wifiSignal));
        csdCallChanged();
        voiceCallChanged();
        gprsActivated(activatedStatus());
        gprsAttached(ask("UTIL_GetGprsAttachStatus", answers.gprsAttached) != 0);
        maType();
    }

private:
    template <typename T>
    T ask(const char *getter, T answer)
    {
        asked.emplace_back(getter);
        return answer;
    }

    bool activatedStatus() { return ask("UTIL_GetGprsActivatedStatus", answers.gprsActivated) == 1; }
    int egprsServiceStatus() { return ask("UTIL_GetEgprsServiceStatus", answers.egprsService); }

    void notify(int &field, int value, int type)
    {
        if (value == field)
            return;
        field = value;
        posted.emplace_back(type, value);
    }

    void notifyRoaming(int value)
    {
        if (!ask("PHONE_AsyncMsgReceiver::isRoamingInfoOn", answers.roamingInfo))
            value = 0;
        notify(roaming, value, ROAMING);
    }

    void notifyGprs(int value)
    {
        if (ask("TAPI_NETWORK_GetMAType", answers.maType) == 2)
            value = 4;
        notify(gprs, value, GPRS);
    }

    // The GPRS gate.
    bool gate()
    {
        if (ask("UTIL_GetRFMode", answers.rfMode) == 1) {
            notify(airplane, 1, AIRPLANE);
            notifyGprs(4);
            notify(edge, -1, EDGE);
            notify(threeG, -1, THREEG);
            return false;
        }
        notify(airplane, 0, AIRPLANE);
        if (ask("UTIL_GetGprsFeatureStatus", answers.gprsFeature) == 1) {
            notifyGprs(4);
            notify(edge, -1, EDGE);
            return false;
        }
        return true;
    }

    // The activated table, its nine rows in the order of their conditions.
    void gprsActivated(bool activated)
    {
        if (!gate())
            return;
        std::pair<int, int> pick; // GPRS, EDGE
        if (activated) {
            if (egprsServiceStatus() == 1)
                pick = {4, 1};
            else
                pick = {1, -1};
        } else if (ask("UTIL_GetGprsAttachStatus", answers.gprsAttached) == 1) {
            if (!ask("PHONE_isGprsAttachIconOn", answers.attachIcon))
                pick = {4, -1};
            else if (egprsServiceStatus() == 1)
                pick = {4, 0};
            else
                pick = {0, -1};
        } else if (!ask("PHONE_isGprsSvrIconOn", answers.serviceIcon)) {
            pick = {4, -1};
        } else if (egprsServiceStatus() == 1) {
            pick = {4, 4};
        } else if (ask("UTIL_GetGprsFeatureStatus", answers.gprsFeature) == 0) {
            pick = {6, -1};
        } else {
            pick = {4, -1};
        }
        notifyGprs(pick.first);
        notify(edge, pick.second, EDGE);
    }

    // The attached table, its eight rows; "kept" passes the stored value again.
    void gprsAttached(bool attached)
    {
        if (!gate())
            return;
        // Where a row keeps a value, the stored one is passed again (a kept GPRS
        // value still goes through the 3G adjustment).
        std::pair<int, int> pick{gprs, edge}; // GPRS, EDGE
        if (attached) {
            if (!ask("PHONE_isGprsAttachIconOn", answers.attachIcon))
                pick = {4, -1};
            else if (egprsServiceStatus() == 1)
                pick = {4, 0};
            else
                pick = {0, -1};
        } else if (ask("UTIL_GetEgprsTransStatus", answers.egprsTransmit) == 1) {
            pick = {4, 3};
        } else if (activatedStatus()) {
            if (egprsServiceStatus() == 1)
                pick.second = 1;
            else
                pick.first = 1;
        } else if (egprsServiceStatus() == 1) {
            pick.second = 0;
        } else {
            pick.first = 5;
        }
        notifyGprs(pick.first);
        notify(edge, pick.second, EDGE);
    }

    void airplaneModeState(bool on)
    {
        if (!on) {
            notifyRoaming(ask("UTIL_GetRoamStatus", answers.roaming));
            notify(signal, ask("UTIL_GetSignalQuality", answers.signal), SIGNAL);
            gprsActivated(activatedStatus());
        }
        notify(airplane, on ? 1 : 0, AIRPLANE);
    }

    void rfModResult(bool open)
    {
        if (ask("UTIL_GetRFMode", answers.rfMode) == 0) {
            notifyRoaming(ask("UTIL_GetRoamStatus", answers.roaming));
            notify(signal, ask("UTIL_GetSignalQuality", answers.signal), SIGNAL);
            if (!open)
                return;
            if (ask("UTIL_GetGprsFeatureStatus", answers.gprsFeature) == 0) {
                gprsActivated(activatedStatus());
            } else {
                notifyGprs(4);
                notify(edge, -1, EDGE);
            }
            maType();
            notify(airplane, 0, AIRPLANE);
        } else if (open) {
            notifyGprs(4);
            notify(edge, -1, EDGE);
            notify(threeG, -1, THREEG);
            notify(signal, 0, SIGNAL);
        }
    }

    void signalQuality(int quality)
    {
        if (ask("UTIL_GetRFMode", answers.rfMode) == 1) {
            notify(airplane, 1, AIRPLANE);
            return;
        }
        if (simStatus == 3) {
            notify(airplane, 0, AIRPLANE);
            notify(signal, quality, SIGNAL);
            notifyRoaming(ask("UTIL_GetRoamStatus", answers.roaming));
            return;
        }
        notify(signal, 0, SIGNAL);
        notifyGprs(4);
        notify(edge, -1, EDGE);
        notify(threeG, -1, THREEG);
        notifyRoaming(0);
    }

    void wifiSignalBar(int bar)
    {
        if (ask("UTIL_GetWifiCampStatus", answers.wifiCamp) != 0)
            notify(wifiSignal, bar, WIFISIGNAL);
    }

    // The camp and connection signals: the bar (0 while not camped), then the signal
    // quality posted as it is, neither compared nor stored.
    void wifiFromPlatform()
    {
        int bar = 0;
        if (ask("UTIL_GetWifiCampStatus", answers.wifiCamp) != 0)
            bar = ask("UTIL_GetWifiSignalBar", answers.wifiSignal);
        notify(wifiSignal, bar, WIFISIGNAL);
        posted.emplace_back(SIGNAL, ask("UTIL_GetSignalQuality", answers.signal));
    }

    // The data call status is one byte.
    void csdCallChanged() { notify(csdCall, int(uint8_t(ask("UTIL_GetDataCallStaus", answers.dataCall))), CSDCALL); }

    void voiceCallChanged() { notify(voiceCall, ask("UTIL_GetPhoneInCall", answers.voiceCall), VOICECALL); }

    void service(bool on)
    {
        if (!gate())
            return;
        gprsActivated(activatedStatus());
        gprsAttached(ask("UTIL_GetGprsAttachStatus", answers.gprsAttached) != 0);
        notifyRoaming(on ? ask("UTIL_GetRoamStatus", answers.roaming) : 0);
    }

    void egprsTransmit(bool on)
    {
        if (!gate())
            return;
        if (on) {
            notifyGprs(4);
            notify(edge, 3, EDGE);
            return;
        }
        gprsActivated(activatedStatus());
    }

    void maType() { notify(threeG, ask("TAPI_NETWORK_GetMAType", answers.maType) == 2 ? 3 : -1, THREEG); }
};

} // namespace networkmodel
