#pragma once
// A node of the "settings" tree. For now only the root's shell, named "Settings",
// which answers nothing (every name invalid, no children); the tree over the
// configuration files and the device-management tree joins it with the settings.
#include "core/node.h"

class SettingsNode : public Node
{
public:
    explicit SettingsNode(const QString &name) : mName(name) {}
    QString getName() override { return mName; }

private:
    QString mName;
};
