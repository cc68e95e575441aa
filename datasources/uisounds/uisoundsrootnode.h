#pragma once
// The root node of "uisounds". For now a shell that answers nothing (every name
// invalid, no children); playing UI sounds and speaking text join it with the
// sound layer.
#include "core/node.h"

class UISoundsRootNode : public Node
{
public:
    QString getName() override { return QStringLiteral("UISoundsRootNode"); }
};
