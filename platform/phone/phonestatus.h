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
// GUI thread only, as the phone state.
#include "phonetypes.h"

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
