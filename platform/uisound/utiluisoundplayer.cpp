#include "utiluisoundplayer.h"

#include "platformrecord.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

// Sound effects are kept loaded, one per file; more files than this and the
// oldest loaded ones go, so that any number of names keeps memory bounded.
constexpr int kKeptEffects = 32;

UTIL_UI_Sound_Player::PlayHook &playHook()
{
    static UTIL_UI_Sound_Player::PlayHook hook;
    return hook;
}

// A plain file name: no folder part, not hidden, not "." or "..".
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'));
}

// The loaded effects, owned by the application object so that they go with it (an
// effect the application took with it is loaded again).
class EffectCache
{
public:
    QSoundEffect *effect(const QString &path)
    {
        if (QSoundEffect *effect = mEffects.value(path))
            return effect;
        if (mEffects.remove(path))
            mOrder.removeOne(path);
        while (mOrder.size() >= kKeptEffects)
            delete mEffects.take(mOrder.takeFirst());
        auto *effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
        mEffects.insert(path, effect);
        mOrder.append(path);
        return effect;
    }

private:
    QHash<QString, QPointer<QSoundEffect>> mEffects;
    QStringList mOrder;
};

EffectCache &effects()
{
    static EffectCache cache;
    return cache;
}

void deleteEffects()
{
    if (QCoreApplication *application = QCoreApplication::instance()) {
        for (QSoundEffect *effect : application->findChildren<QSoundEffect *>(QString(), Qt::FindDirectChildrenOnly))
            delete effect;
    }
}

// The sound backend keeps process-wide state that goes at exit, in the reverse order
// of its making; an effect deleted after it (with the application object, which the
// player deletes at exit too) crashes. Registered once an effect has played, this
// handler runs before the backend's state goes and deletes the effects first.
void deleteEffectsBeforeTheBackendGoes()
{
    static const bool registered = std::atexit(deleteEffects) == 0;
    (void)registered;
}

} // namespace

void UTIL_UI_Sound_Player::playSound(const char *fileName, int category)
{
    const QString name = QString::fromLatin1(fileName ? fileName : "");
    platformRecord("UTIL_UI_Sound_Player::playSound " + name.toLatin1() + ' ' + QByteArray::number(category));
    if (name.isEmpty())
        return;
    const QString path = soundDir() + QLatin1Char('/') + name;
    if (!isPlainFileName(name) || !QFileInfo(path).isFile()) {
        std::fprintf(stderr, "UTIL_UI_Sound_Player: no sound %s\n", name.toLatin1().constData());
        return;
    }
    playWaveFile(path);
}

QString UTIL_UI_Sound_Player::soundDir()
{
    const QString dir = QString::fromLocal8Bit(qgetenv("VESK_UI_SOUND_DIR"));
    return dir.isEmpty() ? QStringLiteral(VESK_DEFAULT_UI_SOUND_DIR) : dir;
}

void UTIL_UI_Sound_Player::playWaveFile(const QString &path)
{
    if (playHook()) {
        playHook()(path);
        return;
    }
    if (!canPlay())
        return;
    // QSoundEffect loads and plays in the background: play() returns at once.
    QSoundEffect *effect = effects().effect(path);
    effect->stop();
    effect->play();
    deleteEffectsBeforeTheBackendGoes();
}

void UTIL_UI_Sound_Player::playWaveFileOnce(const QString &path, bool removeAfter)
{
    if (playHook() || !canPlay()) {
        playWaveFile(path);
        if (removeAfter)
            QFile::remove(path);
        return;
    }
    auto *effect = new QSoundEffect(QCoreApplication::instance());
    // Done once it stops playing, or when it cannot load.
    auto finish = [effect, path, removeAfter] {
        if (effect->isPlaying() || effect->status() == QSoundEffect::Loading)
            return;
        if (removeAfter)
            QFile::remove(path);
        effect->deleteLater();
    };
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, finish);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, finish);
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    deleteEffectsBeforeTheBackendGoes();
}

bool UTIL_UI_Sound_Player::canPlay()
{
    return playHook() || (QCoreApplication::instance() && hasAudioOutput());
}

bool UTIL_UI_Sound_Player::hasAudioOutput()
{
    static const bool available = !QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty();
    return available;
}

UTIL_UI_Sound_Player::PlayHook UTIL_UI_Sound_Player::setPlayHook(PlayHook hook)
{
    PlayHook previous = std::move(playHook());
    playHook() = std::move(hook);
    return previous;
}
