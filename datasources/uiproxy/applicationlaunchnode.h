#pragma once
// The launcher node that "launch" of the "uiproxy" root gives, a new one on every
// read, held only by the script's value. Two methods, each with exactly one string:
//
//   Application(uid)   starts the registry's application (AM_LauncherClient::
//                      launchAppObject); true, whatever the launcher answers
//   Browser(url)       opens the URL (AM_LauncherClient::loadURL); true when the
//                      launcher answers 0
//
// An empty string answers false and starts nothing; any other call VARIANT_INVALID
// ("Unknown action %s\n"). No member table: properties are VARIANT_INVALID.
#include "core/node.h"

class ApplicationLaunchNode : public Node
{
public:
    // 512 for "Application" and "Browser", else 1.
    unsigned int getSupportedTypes(const QString &name) override;
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;
};
