#pragma once
// The platform's player of user-interface sounds: plays a wave file by its name.
//
//   UTIL_UI_Sound_Player::playSound("ui_wrap_down.wav", 2);
//
// The name is a plain file name in the folder that VESK_UI_SOUND_DIR names (the
// demo's sounds, generated at build time, without it). The sound plays
// asynchronously through Qt Multimedia when the machine has an audio output; a
// name that is empty, not a plain file name or not a file there plays nothing.
// The category is recorded, not interpreted. Every call is recorded
// (platformrecord.h): "UTIL_UI_Sound_Player::playSound ui_wrap_down.wav 2".
//
// playWaveFile is the playing half, shared with the spoken text of VRClient. Both
// run in the GUI thread.
//
// The loaded sounds belong to the application object and go just before it does
// (from its clean-up routines), once the sound backend has no sample left loading:
// an application's end waits for that a second at most, and keeps the sounds
// rather than wait longer (written to standard error).
#include <QString>

#include <functional>

class UTIL_UI_Sound_Player
{
public:
    static void playSound(const char *fileName, int category);

    // The folder the names are resolved in.
    static QString soundDir();
    // Plays a wave file when there is an audio output (else does nothing).
    static void playWaveFile(const QString &path);
    // Plays a wave file that changes between plays (a new effect each time), and
    // removes the file once played when asked to.
    static void playWaveFileOnce(const QString &path, bool removeAfter);
    // Whether the machine has an audio output (asked once).
    static bool hasAudioOutput();
    // Whether playWaveFile would play (or hand to the hook) at all.
    static bool canPlay();
    // Waits, a second at most, until the sound backend has no sample left loading.
    // A program that ends with exit() calls it first: exit destroys statics the
    // loading thread may still use (loading one sets up Qt's network access).
    // Returns whether loading came to rest. GUI thread.
    static bool settleLoading();

    // Tests and benchmarks: while set, a resolved file goes to the hook instead of
    // the audio output. Returns the hook it replaces.
    using PlayHook = std::function<void(const QString &path)>;
    static PlayHook setPlayHook(PlayHook hook);
};
