#pragma once
// The editor's two timers. The key timer is shared by every editor (one held key
// at a time) and calls the editor that last entered modal editing; the visibility
// timer closes one jump-box editor after a quiet spell. Each calls its owner only
// while one is set: an editor that goes clears itself as owner.
#include "core/xetimer.h"

class EditorWidgetImpl;

class EditorKeyTimer : public XE::Timer
{
public:
    void timeout() override;
    EditorWidgetImpl *mOwner = nullptr;
};

class EditorVisibilityTimer : public XE::Timer
{
public:
    explicit EditorVisibilityTimer(EditorWidgetImpl *owner) : mOwner(owner) {}
    void timeout() override;
    EditorWidgetImpl *mOwner;
};
