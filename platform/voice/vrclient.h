#pragma once
// The platform's voice service: speaks text, and tells which kind of voice service
// the phone has.
//
//   VRClient::VR_TTS_play_Text("Messages", 1);
//
// Speech is made by espeak-ng in a thread of its own (speechworker.h), so the GUI
// thread only queues the text; the speech is played as a wave file through the UI
// sound player's output and, when VESK_TTS_WAV_DIR names a folder, also left there
// as "tts-<pid>-<n>.wav". VR_getVRType answers the phone state's "voice.type".
//
// Every call is recorded (platformrecord.h):
//   VRClient::VR_TTS_play_Text 1 Messages
//   VRClient::VR_getVRType 0
#include <QString>

#include <functional>

class VRClient
{
public:
    // Queues the text (the mode is recorded, not interpreted); 0 when queued.
    static int VR_TTS_play_Text(const QString &text, int mode);
    // 0: text-to-speech; anything else: another voice service.
    static int VR_getVRType();

    // Tests and fuzzing: while set, the text goes to the hook instead of the speech
    // engine. Returns the hook it replaces.
    using SpeechHook = std::function<void(const QString &text)>;
    static SpeechHook setSpeechHook(SpeechHook hook);
};
