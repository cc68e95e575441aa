#include "datasources/statusbar/bluetoothproperties.h"

#include "phonestatus.h"

void BluetoothProperties::updateAppPropertyStatus(int value)
{
    if (value < 0)
        return;
    StatusValueNode::updateAppPropertyStatus(value);
}

void BluetoothProperties::checkAndUpdateAppPropStatus()
{
    int value = 0;
    switch (UTIL_GetBtStatus()) {
    case 1:
        value = UTIL_GetBtConnCount() > 0 ? 3 : 1;
        break;
    case 2:
        value = 2;
        break;
    default:
        break;
    }
    updateAppPropertyStatus(value);
}
