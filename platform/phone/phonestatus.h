#pragma once
// The phone platform's status getters, answered from the simulated phone state
// (phonestate.h). A value that does not read as a number answers the key's default.
//
//   UTIL_GetBatteryStatus             "battery.status" (255: not known)
//   UTIL_GetBatteryLevel              "battery.level"
//   UTIL_GetChargeStatus              1 while "battery.charging" is true, else 0
//   UTIL_GetBtStatus, UTIL_GetBtConnCount
//                                     "bluetooth.status", "bluetooth.connections"
//   UTIL_GetWifiConnectionInProgress  "wifi.connecting"
//   UTIL_GetWifiCampStatus            "wifi.camp"
//   getFlexBit                        whether the feature bit is among "setup.flexbits";
//                                     0 (unread) when they are "unreadable"
//   TAPI_NETWORK_GetMAType            "network.matype" (0: success)
//   TAPI_NETWORK_GetRegStates         "network.regstate" as the second out-value
//                                     (the first is the same); 0: success
//
// Radio and network:
//
//   UTIL_GetRFMode                    "network.rfmode" (1: flight mode)
//   UTIL_GetSignalQuality             "network.signal"
//   UTIL_GetRoamStatus                "network.roaming"
//   UTIL_GetSimCardStatus             "network.simstatus" (3: ready)
//   UTIL_GetWifiSignalBar             "wifi.signal"
//   UTIL_GetDataCallStaus             "call.data", one byte through the pointer
//   UTIL_GetPhoneInCall               "call.voice"
//   UTIL_GetGprsFeatureStatus         "gprs.feature"
//   UTIL_GetGprsActivatedStatus       "gprs.activated"
//   UTIL_GetGprsAttachStatus          "gprs.attached"
//   UTIL_GetEgprsServiceStatus        "gprs.egprsservice"
//   UTIL_GetEgprsTransStatus          "gprs.egprstransmit"
//   PHONE_isGprsAttachIconOn          "gprs.attachicon" is true
//   PHONE_isGprsSvrIconOn             "gprs.serviceicon" is true
//
// Tests see which getters were asked, in order, while they record them.
//
// GUI thread only, as the phone state.
#include "phonetypes.h"

#include <QStringList>

int UTIL_GetBatteryStatus();
int UTIL_GetBatteryLevel();
int UTIL_GetChargeStatus();
int UTIL_GetBtStatus();
int UTIL_GetBtConnCount();
int UTIL_GetWifiConnectionInProgress();
int UTIL_GetWifiCampStatus();

// Non-zero, with value set, when the feature bit could be read; value untouched else.
int getFlexBit(int bit, bool &value);

int TAPI_NETWORK_GetMAType(int *type);
int TAPI_NETWORK_GetRegStates(int *csState, int *psState);

int UTIL_GetRFMode();
int UTIL_GetSignalQuality();
int UTIL_GetRoamStatus();
int UTIL_GetSimCardStatus();
int UTIL_GetWifiSignalBar();
int UTIL_GetDataCallStaus(UINT8 *status);
int UTIL_GetPhoneInCall();
int UTIL_GetGprsFeatureStatus();
int UTIL_GetGprsActivatedStatus();
int UTIL_GetGprsAttachStatus();
int UTIL_GetEgprsServiceStatus();
int UTIL_GetEgprsTransStatus();
bool PHONE_isGprsAttachIconOn();
bool PHONE_isGprsSvrIconOn();

// Answers that stand in for the phone state's (a fuzz target's fast way to change
// what the getters answer, without writing the file or emitting signals): the
// getters answer value for key until the answers are cleared.
void setPhoneTestAnswer(const QString &key, const QString &value);
void clearPhoneTestAnswers();
// The value of a phone-state key as the getters see it: a test answer, else the
// phone state's.
QString phoneStatusValue(const QString &key);

// The names of the getters asked since recording started (empty while it is off);
// starting clears them.
void recordPhoneGetters(bool on);
QStringList askedPhoneGetters();
// Notes that a getter was asked (the getters call it).
void notePhoneGetter(const char *name);
