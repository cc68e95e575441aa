#pragma once
// The nodes of the "uiproxy" stand-in (see uiproxydatasource.h): the root, whose
// every name is a group node, and the groups, whose every name is a method that
// records its call and answers the call's text.
#include "core/node.h"
#include "core/variant.h"

#include <QMap>
#include <QStringList>

class UIProxyNode : public Node
{
public:
    // The root (empty group name) or a group.
    explicit UIProxyNode(const QString &group = QString());

    // Root: every name a node (256); group: every name a method (512).
    unsigned int getSupportedTypes(const QString &name) override;
    // Root: the group of that name, the same node on every read; group: invalid.
    variant getNativeProperty(const QString &name) override;
    // Root: nothing is written; group: nothing is written either.
    bool setNativeProperty(const QString &name, const variant &value) override;
    // Group: records "group.name(arguments)" and answers that text; root: invalid.
    variant callNative(const QString &name, int argc, variant *argv) override;
    QString getName() override;

    // The most recent calls of this process, oldest first.
    static QStringList &calls();

private:
    QString mGroup;
    QMap<QString, variant> mGroups; // the root's groups, one reference each
};
