#include "ui/core/widgets/editor/editortimers.h"

#include "ui/core/widgets/editor/editorwidgetimpl.h"

void EditorKeyTimer::timeout()
{
    if (mOwner)
        mOwner->onTime_Key();
}

void EditorVisibilityTimer::timeout()
{
    if (mOwner)
        mOwner->onTime_Visibility();
}
