#pragma once
// The root node of "uisounds": plays the user interface's sounds by name. Scripts
// call it, and so does the SVG hosting, whose UI-sound callback asks for the sound
// a widget wants.
//
//   uisounds.play("select")   plays the sound of that name
//
// This machine has no sound player: a play is recorded (platform/record/) as
// "UTIL_UI_Sound_Player::play <name>". A call without exactly one string answers
// VARIANT_INVALID; every other name is the memory node's.
#include "core/memnode.h"

class UISoundsRootNode : public MemNode
{
public:
    UISoundsRootNode();

    unsigned int getSupportedTypes(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;
};
