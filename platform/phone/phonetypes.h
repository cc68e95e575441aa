#pragma once
// The value types that the phone platform's telephony and utility libraries pass
// with their signals and getters. The numbers are the platform's; the layer passes
// them on and gives them no meaning of its own.
typedef unsigned char UINT8;

// The battery's condition as the platform reports it; 255: not known.
enum TAPI_BATTERY_STATUS_E : int { TAPI_BATTERY_STATUS_UNKNOWN = 255 };
// The charger as the platform reports it with signalChargeStatus.
// Mend: 0 is connected, as the charger node stores a poll that finds the charger
// (UTIL_GetChargeStatus answering 1); with 1 for connected the node's value meant the
// opposite after a signal, and the status bar showed a plugged charger as unplugged.
enum TAPI_CHARGER_STATUS_E : int { TAPI_CHARGER_STATUS_CONNECTED = 0, TAPI_CHARGER_STATUS_DISCONNECTED = 1 };
// The SIM card; 3: ready.
enum TAPI_SIM_STATUS_E : int { TAPI_SIM_STATUS_READY = 3 };
// The cellular signal quality in bars.
enum TAPI_NETWORK_SIGNAL_E : int { TAPI_NETWORK_SIGNAL_NONE = 0 };
// Roaming: 0 home network.
enum TAPI_NETWORK_ROAM_E : int { TAPI_NETWORK_ROAM_HOME = 0 };
// The result of a telephony request; 0: success.
enum TAPI_RESULT_E : int { TAPI_RESULT_SUCCESS = 0 };
