#pragma once
// The player's listener on the current skin of the data source "resourcemgr".
//
// When it is made it reads the skins folder ("skins" → "path") into VeskUri's style
// root and the current skin's name ("currentSkin" → "name") into VeskUri's current
// skin, then registers for changes of "currentSkin". Each change (in whatever thread
// the resource root announces it) posts one SkinChangeEventType event with the new
// name to zPlayer, which makes it current and marks the views dirty in the GUI
// thread.
//
// Missing parts of the resource root (no data source, no "skins" or "currentSkin"
// node, an empty path) leave what VeskUri already has.
//
// The resource root's listener list holds this node and this node holds the root:
// detach() unties the two when the player goes.
#include "core/listenernode.h"

class SkinChangeListenerNode : public ListenerNode
{
public:
    SkinChangeListenerNode();
    ~SkinChangeListenerNode() override;

    // Posts the new skin's name to zPlayer; answers VARIANT_NULL.
    variant handle(int argc, variant *argv) override;

    // Stops listening and lets go of the resource root.
    void detach();

    Node *resourceRoot() const { return mResourceRoot; }

    // The current skin's name as the resource root tells it; null when it has no
    // current skin.
    static QString currentSkinName(Node *resourceRoot);

private:
    Node *mResourceRoot = nullptr; // one reference
};
