#pragma once
// The player's code of each key held down, by the key's place on the keyboard.
//
// A release must carry the code of its press: the view's key handling (and the
// hard keys behind it) acts on releases, and Qt reads a release's key from the
// modifiers in force when it comes. A key typed with Shift whose Shift is let go
// first ("#" on most layouts) would otherwise be released as another key ("3").
//
//   press '#' (Shift held)   remember -> 0x23
//   release Shift, then '3'  codeOfRelease -> 0x23
class QKeyEvent;

namespace PressedKeys {

// Records the player's code of a press (not of its automatic repeats).
void remember(const QKeyEvent *press);

// The code of the last press at the release's place on the keyboard (the release's
// own code when none was seen there).
int codeOfRelease(const QKeyEvent *release);

} // namespace PressedKeys
