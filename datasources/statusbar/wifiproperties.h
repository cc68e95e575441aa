#pragma once
// The "wifi" child of "systeminfo" (event type 7; -1 at start and after reset).
// While the platform reports a connection under way the value is the camp status
// with the bit 2 set; otherwise 0. The platform's camp-status and
// connection-in-progress signals make it poll.
#include "datasources/statusbar/statusvaluenode.h"

#include <QObject>

class WifiProperties : public QObject, public StatusValueNode
{
    Q_OBJECT

public:
    WifiProperties();

public slots:
    void checkAndUpdateAppPropStatus() override;
};
