#pragma once
// The "charger" child of "systeminfo" (event type 500; 255 at start and after
// reset). A poll stores 0 while the platform reports the charger connected (1) and
// 1 otherwise; the platform's charger signal carries its own status code, which is
// taken as it comes.
#include "datasources/statusbar/statusvaluenode.h"

#include "phonetypes.h"

#include <QObject>

class ChargerProperties : public QObject, public StatusValueNode
{
    Q_OBJECT

public:
    ChargerProperties();

public slots:
    void updateAppPropertyStatus(int value) override { StatusValueNode::updateAppPropertyStatus(value); }
    void checkAndUpdateAppPropStatus() override;

protected:
    // Shows the value as "CONN" (0) or "DISC".
    void traceUpdate(int value) override;
};
