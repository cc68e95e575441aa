#pragma once
// The "network" child of "systeminfo" (id 501): the radio and network state for
// the status bar. For now a node without properties (every name reads as invalid),
// held in its place among the children; it takes no status-change messages.
#include "core/node.h"

#include <QObject>

class NetworkProperties : public QObject, public Node
{
    Q_OBJECT

public:
    static constexpr int kId = 501;

    QString getName() override;
    variant getChild(int index) override;
    virtual bool isLeaf();
    virtual QString getType();
};
