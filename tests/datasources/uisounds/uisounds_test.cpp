// "uisounds": the sound table, "play" through the platform's UI sound player, "tts"
// through the voice service (and the speech it leaves), "isTTSEnabled" from the
// phone state, and the hosting's UI-sound callback.
#include "datasources/uisounds/uisoundsrootnode.h"

#include "capture.h"
#include "phonestate.h"
#include "player_test_support.h"
#include "recorded_calls.h"
#include "ui/core/datasourcecalls.h"
#include "utiluisoundplayer.h"
#include "vrclient.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class UISounds : public playertest::PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        mPreviousPlay = UTIL_UI_Sound_Player::setPlayHook([this](const QString &path) { mPlayed.append(path); });
        mPreviousSpeech = VRClient::setSpeechHook([this](const QString &text) { mSpoken.append(text); });
    }
    void TearDown() override
    {
        UTIL_UI_Sound_Player::setPlayHook(mPreviousPlay);
        VRClient::setSpeechHook(mPreviousSpeech);
        for (const char *key : {"voice.type", "voice.readout"})
            PhoneState::instance()->setValue(QLatin1String(key), PhoneState::defaultValue(QLatin1String(key)));
        qunsetenv("VESK_UI_SOUND_DIR");
        qunsetenv("VESK_TTS_WAV_DIR");
        PlayerTest::TearDown();
    }

    variant call(const char *method, std::vector<variant> arguments)
    {
        return mRoot.nodeValue()->callNative(QLatin1String(method), int(arguments.size()),
                                             arguments.empty() ? nullptr : arguments.data());
    }

    // The recorded lines of the sound player and the voice service (other layers,
    // such as the theme the player asks, record too), as text.
    static std::vector<std::string> soundAndVoice(const RecordedCalls &calls)
    {
        std::vector<std::string> lines;
        for (const QByteArray &line : calls.lines()) {
            if (line.startsWith("UTIL_UI_Sound_Player::") || line.startsWith("VRClient::") ||
                line.startsWith("SETUP_Utility::getTalkingPhoneStatus"))
                lines.push_back(line.toStdString());
        }
        return lines;
    }
    std::vector<std::string> recorded() const { return soundAndVoice(mCalls); }

    RecordedCalls mCalls;
    variant mRoot{static_cast<Node *>(new UISoundsRootNode)};
    QStringList mPlayed;
    QStringList mSpoken;
    UTIL_UI_Sound_Player::PlayHook mPreviousPlay;
    VRClient::SpeechHook mPreviousSpeech;
};

// Every row of the table, and names that are not in it.
TEST_F(UISounds, PlayPlaysTheTablesFileInTheUISoundCategory)
{
    const char *const rows[][2] = {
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
        // Case counts; a name outside the table plays the empty file name.
        {"End", ""},
        {"ui_select.wav", ""},
        {"", ""},
    };
    std::vector<std::string> expected;
    for (const auto &row : rows) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(call("play", {variant(QLatin1String(row[0]))}).type(), VARIANT_TYPE_NULL);
        expected.push_back(std::string("UTIL_UI_Sound_Player::playSound ") + row[1] + " 2");
    }
    EXPECT_EQ(recorded(), expected);
    // The demo's sounds (the default folder) hold every file of the table: each one
    // played, nothing for the empty name.
    ASSERT_EQ(mPlayed.size(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(QFileInfo(mPlayed[i]).fileName(), QLatin1String(rows[i][1]));
        EXPECT_TRUE(vesktest::readFile(mPlayed[i]).startsWith("RIFF")) << mPlayed[i].toStdString();
    }
}

TEST_F(UISounds, PlayTakesTheFirstArgumentsStringWhateverItsType)
{
    EXPECT_EQ(call("play", {}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(call("play", {variant(3)}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(call("play", {variant(QStringLiteral("select")), variant(QStringLiteral("error"))}).type(),
              VARIANT_TYPE_NULL);
    // Without an argument nothing is played; an integer has no string.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"UTIL_UI_Sound_Player::playSound  2",
                                                 "UTIL_UI_Sound_Player::playSound ui_select.wav 2"}));
}

TEST_F(UISounds, TheSoundFolderIsTheOneTheEnvironmentNames)
{
    const QString dir = mCalls.scratch().path();
    mCalls.scratch().write(QStringLiteral("ui_wrap_down.wav"), QByteArrayLiteral("RIFF"));
    qputenv("VESK_UI_SOUND_DIR", dir.toLocal8Bit());
    call("play", {variant(QStringLiteral("wrap_down"))});
    call("play", {variant(QStringLiteral("wrap_up"))}); // not in this folder
    EXPECT_EQ(mPlayed, QStringList{dir + QStringLiteral("/ui_wrap_down.wav")});
    // Only plain names of that folder are played.
    for (const char *name : {"../ui_wrap_down.wav", ".hidden", "sub/ui_wrap_down.wav"})
        UTIL_UI_Sound_Player::playSound(name, 2);
    EXPECT_EQ(mPlayed.size(), 1);
}

TEST_F(UISounds, TtsSpeaksTheFirstArgumentsTextForm)
{
    EXPECT_EQ(call("tts", {variant(42)}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(call("tts", {variant(QStringLiteral("Messages"))}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(call("tts", {}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(mSpoken, (QStringList{QStringLiteral("42"), QStringLiteral("Messages")}));
    EXPECT_EQ(recorded(), (std::vector<std::string>{"VRClient::VR_TTS_play_Text 1 42",
                                                 "VRClient::VR_TTS_play_Text 1 Messages"}));
}

TEST_F(UISounds, IsTTSEnabledAsksTheReadOutOnlyForTextToSpeech)
{
    struct Case
    {
        const char *type;
        const char *readout;
        bool enabled;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"0", "1", true, {"VRClient::VR_getVRType 0", "SETUP_Utility::getTalkingPhoneStatus 1 1"}},
        {"0", "0", false, {"VRClient::VR_getVRType 0", "SETUP_Utility::getTalkingPhoneStatus 1 0"}},
        {"0", "-2", false, {"VRClient::VR_getVRType 0", "SETUP_Utility::getTalkingPhoneStatus 1 -2"}},
        {"2", "1", false, {"VRClient::VR_getVRType 2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.readout);
        ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("voice.type"), QLatin1String(c.type)));
        ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("voice.readout"), QLatin1String(c.readout)));
        RecordedCalls calls;
        const variant answer = call("isTTSEnabled", {variant(QStringLiteral("ignored"))});
        EXPECT_EQ(answer.type(), VARIANT_TYPE_BOOL);
        EXPECT_EQ(answer.boolValue(), c.enabled);
        EXPECT_EQ(soundAndVoice(calls), c.asked);
    }
}

TEST_F(UISounds, OnlyItsOwnMethodsAreCalledAndTheMemoryNodesStayProperties)
{
    Node *root = mRoot.nodeValue();
    EXPECT_EQ(root->getName(), QStringLiteral("uisounds"));
    for (const char *name : {"play", "tts", "isTTSEnabled", "append"})
        EXPECT_EQ(root->getSupportedTypes(QLatin1String(name)), unsigned(VARIANT_TYPE_METHOD)) << name;
    EXPECT_EQ(root->getSupportedTypes(QStringLiteral("volume")), MemNode(QStringLiteral("m")).getSupportedTypes(QStringLiteral("volume")));

    // "append" is not passed on: no child is added.
    variant child(static_cast<Node *>(new MemNode(QStringLiteral("child"))));
    EXPECT_EQ(call("append", {child}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(call("Play", {variant(QStringLiteral("select"))}).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(root->getChildCount(), 0);
    EXPECT_TRUE(recorded().empty());
    // Properties are the memory node's.
    EXPECT_TRUE(root->setNativeProperty(QStringLiteral("volume"), variant(3)));
    EXPECT_EQ(root->getNativeProperty(QStringLiteral("volume")).intValue(), 3);
}

TEST_F(UISounds, ScriptsAndTheHostingsCallbackReachPlay)
{
    playertest::eval(QStringLiteral("uisounds.play('endlist');"));
    playUISound("wrap_down");
    EXPECT_EQ(recorded(), (std::vector<std::string>{"UTIL_UI_Sound_Player::playSound ui_lendlist.wav 2",
                                                 "UTIL_UI_Sound_Player::playSound ui_wrap_down.wav 2"}));
}

// The real speech engine: the speech is left as a wave file, longer for more text.
TEST_F(UISounds, TtsLeavesItsSpeechAsAWaveFile)
{
    VRClient::setSpeechHook(nullptr);
    const QString dir = mCalls.scratch().path() + QStringLiteral("/speech");
    ASSERT_TRUE(QDir().mkpath(dir));
    qputenv("VESK_TTS_WAV_DIR", dir.toLocal8Bit());
    auto speech = [&dir] { return QDir(dir).entryInfoList({QStringLiteral("tts-*.wav")}, QDir::Files, QDir::Name); };

    call("tts", {variant(QStringLiteral("hello"))});
    ASSERT_TRUE(vesktest::waitFor([&] { return speech().size() == 1; }, 60000));
    const QString shortFile = speech().first().filePath();
    call("tts", {variant(QStringLiteral("hello, this is a much longer sentence to speak"))});
    ASSERT_TRUE(vesktest::waitFor([&] { return speech().size() == 2; }, 60000));
    QString longFile;
    for (const QFileInfo &file : speech()) {
        if (file.filePath() != shortFile)
            longFile = file.filePath();
    }

    const QByteArray shortWave = vesktest::readFile(shortFile);
    const QByteArray longWave = vesktest::readFile(longFile);
    for (const QByteArray &wave : {shortWave, longWave}) {
        EXPECT_TRUE(wave.startsWith("RIFF"));
        EXPECT_EQ(wave.mid(8, 4), QByteArrayLiteral("WAVE"));
        EXPECT_GT(wave.size(), 44 + 1000);
    }
    EXPECT_GT(longWave.size(), shortWave.size() * 2);
    // Each speech is also played.
    EXPECT_TRUE(vesktest::waitFor([this] { return mPlayed.size() == 2; }, 20000));
}

} // namespace
