#pragma once
// The main menu's action node ("ui" of the root). This first cut has no members:
// the actions (delete, send, move between phone and card, ...) join it later.
#include "core/node.h"

class MainMenuUINode : public Node
{
public:
    QString getName() override { return QStringLiteral("MainMenuUINode"); }
};
