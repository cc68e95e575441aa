#pragma once
// The "battery" child of "systeminfo" (event type 19): the capacity (-1 at start
// and after reset) and the battery's condition (255, not known). A change of either
// posts one update whose value is the capacity. The platform's capacity signal
// changes the capacity, its status signal the condition; a poll takes both unless
// the platform does not know the condition (255).
//
//   capacity  integer
//   status    integer: the battery's condition
#include "datasources/statusbar/apppropertiesnode.h"
#include "datasources/statusbar/statusids.h"

#include "phonetypes.h"

#include <QObject>

class BatteryProperties : public QObject, public AppPropertiesNode
{
    Q_OBJECT

public:
    static constexpr int kEventType = StatusId::Battery;

    BatteryProperties();

    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    void reset() override;

public slots:
    // A new capacity with the stored condition.
    void updateAppPropertyStatus(int capacity) override;
    void checkAndUpdateAppPropStatus() override;
    // A new condition with the stored capacity.
    void updateBatteryStatus(TAPI_BATTERY_STATUS_E status);
    void updateStatus(int capacity, TAPI_BATTERY_STATUS_E status);

private:
    int mCapacity = -1;
    int mBatteryStatus = TAPI_BATTERY_STATUS_UNKNOWN;
};
