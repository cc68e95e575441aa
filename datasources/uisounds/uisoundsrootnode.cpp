#include "datasources/uisounds/uisoundsrootnode.h"

#include "setuptheme.h"
#include "utiluisoundplayer.h"
#include "vrclient.h"

namespace {

const QString kPlay = QStringLiteral("play");
const QString kTts = QStringLiteral("tts");
const QString kIsTTSEnabled = QStringLiteral("isTTSEnabled");

// The platform's sound category of the user interface's sounds, and the play mode
// of spoken text.
constexpr int kUISoundCategory = 2;
constexpr int kTTSPlayMode = 1;

} // namespace

UISoundsRootNode::UISoundsRootNode() : MemNode(QStringLiteral("uisounds"))
{
    populateSoundsMap();
}

void UISoundsRootNode::populateSoundsMap()
{
    static const char *const kSounds[][2] = {
        {"select", "ui_select.wav"},
        {"deselect", "ui_deselect.wav"},
        {"end", "ui_lkeyend.wav"},
        {"presshold", "ui_lkeyhold.wav"},
        {"softkey", "ui_lsoftkey.wav"},
        {"attention", "ui_beep.wav"},
        {"error", "ui_lerror.wav"},
        {"endlist", "ui_lendlist.wav"},
        {"fast_scroll", "ui_lscrofst.wav"},
        {"scroll_one_up", "ui_scroll_one_up.wav"},
        {"scroll_one_down", "ui_scroll_one_down.wav"},
        {"wrap_up", "ui_wrap_up.wav"},
        {"wrap_down", "ui_wrap_down.wav"},
        {"page_up", "ui_page_up.wav"},
        {"page_down", "ui_page_down.wav"},
        {"parent_menu", "ui_parent.wav"},
        {"child_menu", "ui_child.wav"},
    };
    for (const auto &row : kSounds)
        mSoundsMap.insert(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]));
}

unsigned int UISoundsRootNode::getSupportedTypes(const QString &name)
{
    if (name == kPlay || name == kTts || name == kIsTTSEnabled)
        return VARIANT_TYPE_METHOD;
    return MemNode::getSupportedTypes(name);
}

variant UISoundsRootNode::callNative(const QString &name, int argc, variant *argv)
{
    const bool hasArgument = argc >= 1 && argv;
    if (name == kPlay && hasArgument) {
        // The argument's string, whatever its type: a non-string has none.
        playSound(soundFile(argv[0].text()));
    } else if (name == kTts && hasArgument) {
        playTTS(argv[0].toString());
    } else if (name == kIsTTSEnabled) {
        return variant(isTTSEnabled());
    }
    return VARIANT_NULL;
}

void UISoundsRootNode::playSound(const QString &fileName)
{
    UTIL_UI_Sound_Player::playSound(fileName.toLatin1().constData(), kUISoundCategory);
}

void UISoundsRootNode::playTTS(const QString &text)
{
    VRClient::VR_TTS_play_Text(text, kTTSPlayMode);
}

bool UISoundsRootNode::isTTSEnabled()
{
    if (VRClient::VR_getVRType() != 0)
        return false;
    int status = 0;
    SETUP_Utility().getTalkingPhoneStatus(SETUP_Utility::ReadOutFocused, status);
    return status > 0;
}
