#pragma once
// The "uma" child of "systeminfo" (event type 45; 0 at start, -1 after reset),
// alive only on phones with the UMA service icon feature (feature bit 2414, read
// once at construction): without it every update and poll is ignored. A poll shows
// 1 while the network's access type is 3 and its registration state 5, else 0; the
// platform's UMA icon signal makes it poll.
#include "datasources/statusbar/statusvaluenode.h"

#include <QObject>

class UMAProperties : public QObject, public StatusValueNode
{
    Q_OBJECT

public:
    static constexpr int kFeatureBit = 2414;

    UMAProperties();

    bool featureEnabled() const { return mFeature; }

public slots:
    void updateAppPropertyStatus(int value) override;
    void checkAndUpdateAppPropStatus() override;

private:
    bool mFeature = false;
};
