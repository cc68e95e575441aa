#pragma once
// The status-bar node of the phone's system information (battery, network,
// messages and the rest). This first cut holds what the player core relies on:
// handing a status-bar update to the GUI thread.
//
// The platform's phone-status callbacks arrive in any thread; postUIEvent wraps the
// update in a StatusBarEventData and posts it as event 1201 to zPlayer, which passes
// it to the main widget, which calls the node's script method "handle" with the
// event type, the value and the icon name.
#include <QString>

class Node;

class SystemInfoNode
{
public:
    SystemInfoNode() = delete;

    // From any thread. The node must stay alive until the update has been handled.
    static void postUIEvent(int eventType, int value, Node *node);
    static void postUIEvent(int eventType, int value, const QString &icon, Node *node);
};
