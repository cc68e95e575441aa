#pragma once
// The base of the status property nodes under "systeminfo": each mirrors one phone
// service for the status bar, keeps its last known value, answers it as "status"
// and posts a status-bar update (SystemInfoNode::postUIEvent) when it changes.
//
// The base answers 16 (integer) as the type of "status" and 1 for every other
// name; writes are ignored, every method answers null; no children; a leaf whose
// type is the null string; named "AppPropertiesNode".
#include "core/node.h"

class AppPropertiesNode : public Node
{
public:
    unsigned int getSupportedTypes(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;
    virtual bool isLeaf();
    virtual QString getType();

    // Takes a new value: when it differs from the stored one, stores it and posts.
    virtual void updateAppPropertyStatus(int value) = 0;
    // Asks the platform for the value and passes it to updateAppPropertyStatus.
    virtual void checkAndUpdateAppPropStatus() = 0;
    // Puts the stored value back to its reset value, without posting.
    virtual void reset() = 0;
};
