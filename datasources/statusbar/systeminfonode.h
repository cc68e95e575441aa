#pragma once
// The "systeminfo" child of the "statusbar" root: the phone's system information
// (battery, network, messages and the rest) for the status-bar scripts.
//
// For now it holds one status node, "input" (the text-entry state that the editor
// writes, inputproperties.h); every other name reads as invalid, getChildCount is 0,
// and the other status nodes join it with the phone-status layer. What the player
// core relies on is here already: handing a status-bar update to the GUI thread.
//
// The platform's phone-status callbacks arrive in any thread; postUIEvent wraps the
// update in a StatusBarEventData and posts it as event 1201 to zPlayer, which passes
// it to the main widget, which calls the node's script method "handle" with the
// event type, the value and the icon name.
#include "core/node.h"

#include <QObject>

class InputProperties;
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
    // 256 for "input", else 1.
    unsigned int getSupportedTypes(const QString &name) override;
    // "input": the input-status node; VARIANT_INVALID for other names.
    variant getNativeProperty(const QString &name) override;

    InputProperties *input() const { return mInput; }

    // How many system information nodes exist right now.
    static int liveCount();

    // From any thread. The node must stay alive until the update has been handled.
    static void postUIEvent(int eventType, int value, Node *node);
    static void postUIEvent(int eventType, int value, const QString &icon, Node *node);

private:
    InputProperties *mInput; // one reference held
};
