#include "vrclient.h"

#include "phonestate.h"
#include "platformrecord.h"
#include "speechworker.h"
#include "utiluisoundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>

#include <unistd.h>

namespace {

VRClient::SpeechHook &speechHook()
{
    static VRClient::SpeechHook hook;
    return hook;
}

// Where one speech is written: "tts-<pid>-<n>.wav" in the folder that
// VESK_TTS_WAV_DIR names; without it, a few rotating files of the temporary folder
// that exist only to be played.
QString speechFile(bool &kept)
{
    static std::atomic<unsigned> serial{0};
    const unsigned n = serial++;
    const QString dir = QString::fromLocal8Bit(qgetenv("VESK_TTS_WAV_DIR"));
    kept = !dir.isEmpty();
    if (kept)
        return QDir(dir).filePath(QStringLiteral("tts-%1-%2.wav").arg(getpid()).arg(n));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("vesk-tts-%1-%2.wav").arg(getpid()).arg(n % 4));
}

// Worker thread: writes the speech whole (a reader never sees half a file), through
// a side file renamed into place. Not synced to disk: a sync can hold up other
// writers of the file system, the GUI thread's log among them.
bool writeSpeech(const QString &path, const QByteArray &wave)
{
    const QString part = path + QStringLiteral(".part");
    QFile file(part);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(wave) == wave.size();
    file.close();
    written = written && (!QFile::exists(path) || QFile::remove(path)) && QFile::rename(part, path);
    if (written)
        return true;
    QFile::remove(part);
    std::fprintf(stderr, "VRClient: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

} // namespace

int VRClient::VR_TTS_play_Text(const QString &text, int mode)
{
    platformRecord("VRClient::VR_TTS_play_Text " + QByteArray::number(mode) + ' ' + text.toUtf8());
    if (speechHook()) {
        speechHook()(text);
        return 0;
    }
    bool kept = false;
    const QString path = speechFile(kept);
    const bool play = UTIL_UI_Sound_Player::canPlay();
    if (!kept && !play)
        return 0; // nobody would hear or see it
    SpeechWorker::instance().speak(text, [path, kept, play](const QByteArray &wave) {
        if (!writeSpeech(path, wave) || !play)
            return;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app, [path, kept] { UTIL_UI_Sound_Player::playWaveFileOnce(path, !kept); },
            Qt::QueuedConnection);
    });
    return 0;
}

int VRClient::VR_getVRType()
{
    bool isNumber = false;
    int type = PhoneState::instance()->value(QStringLiteral("voice.type")).toInt(&isNumber);
    if (!isNumber)
        type = 0;
    platformRecord("VRClient::VR_getVRType " + QByteArray::number(type));
    return type;
}

VRClient::SpeechHook VRClient::setSpeechHook(SpeechHook hook)
{
    SpeechHook previous = std::move(speechHook());
    speechHook() = std::move(hook);
    return previous;
}
