#pragma once
// The "systeminfo" child of the "statusbar" root: the phone's system information
// (battery, network, messages and the rest) for the status-bar scripts.
//
// For now a shell: no children and no constants, so every name reads as invalid
// and getChildCount is 0; the status nodes join it with the phone-status layer.
// What the player core relies on is here already: handing a status-bar update to
// the GUI thread.
//
// The platform's phone-status callbacks arrive in any thread; postUIEvent wraps the
// update in a StatusBarEventData and posts it as event 1201 to zPlayer, which passes
// it to the main widget, which calls the node's script method "handle" with the
// event type, the value and the icon name.
#include "core/node.h"

#include <QObject>
#include <QString>

class SystemInfoNode : public QObject, public Node
{
    Q_OBJECT

public:
    SystemInfoNode();
    ~SystemInfoNode() override;

    // The null string.
    QString getName() override;
    // Children are reached by name only: VARIANT_NULL for every index.
    variant getChild(int index) override;

    // How many system information nodes exist right now.
    static int liveCount();

    // From any thread. The node must stay alive until the update has been handled.
    static void postUIEvent(int eventType, int value, Node *node);
    static void postUIEvent(int eventType, int value, const QString &icon, Node *node);
};
