#pragma once
// The root node of "statusbar": one child, the system information node, reached
// by the exact name "systeminfo" or by index 0.
//
//   statusbar.systeminfo        the SystemInfoNode
//   statusbar.SystemInfo        undefined (names are exact)
//
// Writes are ignored and every method answers null. isLeaf and getType are the
// two operations that every status node adds to Node.
#include "core/node.h"

class SystemInfoNode;

class StatusBarRootNode : public Node
{
public:
    StatusBarRootNode();
    ~StatusBarRootNode() override;

    // 256 for "systeminfo", else 1.
    unsigned int getSupportedTypes(const QString &name) override;
    // "systeminfo": the system information node; else VARIANT_NULL.
    variant getNativeProperty(const QString &name) override;
    // Ignores the write (answers false).
    bool setNativeProperty(const QString &name, const variant &value) override;
    // VARIANT_NULL for every name.
    variant callNative(const QString &name, int argc, variant *argv) override;

    // The null string.
    QString getName() override;
    int getChildCount() override;
    // 0: the system information node; any other index: VARIANT_NULL.
    variant getChild(int index) override;

    virtual bool isLeaf();
    // The null string.
    virtual QString getType();

    SystemInfoNode *systemInfo() const { return mSystemInfo; }

private:
    SystemInfoNode *mSystemInfo = nullptr; // one reference held
    int mChildCount = 0;
};
