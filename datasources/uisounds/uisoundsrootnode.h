#pragma once
// The root node of "uisounds": plays the user interface's sounds by name and speaks
// text. Scripts call it, and so does the SVG hosting, whose UI-sound callback asks
// for the sound a widget wants.
//
//   uisounds.play("wrap_down")   plays "ui_wrap_down.wav" (UI sound category 2)
//   uisounds.tts(text)           speaks the text's text form (play mode 1)
//   uisounds.isTTSEnabled()      whether focused entries are to be read out
//
// Names are looked up, case and all, in the fixed table of 17 sounds (mSoundsMap);
// a name that is not there plays the empty file name, which plays nothing. "play"
// and "tts" without an argument, and any other method, do nothing and answer
// VARIANT_NULL; the memory node's own methods are not reached by calls. Its
// properties are the memory node's.
#include "core/memnode.h"

#include <QMap>
#include <QString>

class UISoundsRootNode : public MemNode
{
public:
    UISoundsRootNode();

    // 512 for "play", "tts" and "isTTSEnabled"; the memory node's answer otherwise.
    unsigned int getSupportedTypes(const QString &name) override;
    variant callNative(const QString &name, int argc, variant *argv) override;

    // The file of a sound name; empty for a name that is not in the table.
    QString soundFile(const QString &soundName) const { return mSoundsMap.value(soundName); }
    // True when the voice service is text-to-speech and read-out is on.
    static bool isTTSEnabled();

private:
    void populateSoundsMap();
    static void playSound(const QString &fileName);
    static void playTTS(const QString &text);

    QMap<QString, QString> mSoundsMap;
};
