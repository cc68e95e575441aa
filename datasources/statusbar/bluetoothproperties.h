#pragma once
// The "bluetooth" child of "systeminfo" (event type 22; -1 at start and after
// reset). A poll turns the platform's answer into the status bar's value: on (1)
// with a connection shows 3, on without one 1, 2 stays 2, off and anything else 0.
// Values below 0 are not taken.
#include "datasources/statusbar/statusvaluenode.h"

class BluetoothProperties : public StatusValueNode
{
public:
    BluetoothProperties() : StatusValueNode(StatusId::Bluetooth, -1, -1) {}

    void updateAppPropertyStatus(int value) override;
    void checkAndUpdateAppPropStatus() override;
};
