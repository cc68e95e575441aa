#include "ui/core/pressedkeys.h"

#include "player/navigation/hardkeys.h"

#include <QHash>
#include <QKeyEvent>

namespace {

// The last press at each place of the keyboard: as many entries as keys pressed
// since start, each replaced by the next press on its place. The entry stays after
// the release, since the canvas and then the window read the same release.
QHash<quint32, int> &heldKeys()
{
    static QHash<quint32, int> held;
    return held;
}

} // namespace

namespace PressedKeys {

void remember(const QKeyEvent *press)
{
    // Synthesised events without a place on the keyboard keep their own codes.
    if (press->isAutoRepeat() || press->nativeScanCode() == 0)
        return;
    heldKeys().insert(press->nativeScanCode(), legacyKeyCode(press->key()));
}

int codeOfRelease(const QKeyEvent *release)
{
    const quint32 place = release->nativeScanCode();
    const auto held = heldKeys().constFind(place);
    if (place == 0 || held == heldKeys().constEnd())
        return legacyKeyCode(release->key());
    return held.value();
}

} // namespace PressedKeys
