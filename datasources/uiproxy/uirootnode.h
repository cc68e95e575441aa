#pragma once
// The root of "uiproxy": one entry point to launching (the key "launch" gives a new
// ApplicationLaunchNode) and to the root node of every other data source by name.
//
//   uiproxy.launch.Application(uid);   // starts an application of the registry
//   uiproxy.statusbar                  // the root of "statusbar"
//
// No member table and nothing cached: every read repeats the lookup, and each data
// source keeps its own root. A name that is not registered is loaded as a module
// only when the loader allows it (DataSourceManager::isLoadableName).
#include "core/node.h"

class UIRootNode : public Node
{
public:
    // 256 (node) for every name.
    unsigned int getSupportedTypes(const QString &name) override;
    // "launch": a new launcher node; another name: that data source's root node, or
    // VARIANT_INVALID ("No root node for data model %s\n") when there is none.
    variant getNativeProperty(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    // VARIANT_INVALID.
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;
    int getChildCount() override;
    variant getChild(int index) override;
};
