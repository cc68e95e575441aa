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

// The loaded effects, owned by the application object and deleted just before it goes
// (an effect gone with an application is loaded again for the next one).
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

    // Forgets every effect (their owner deletes them).
    void clear()
    {
        mEffects.clear();
        mOrder.clear();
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

// Deleting an effect whose sample is still loading waits for the sound backend's
// loading thread to finish that sample. That thread works through queued events, and
// Qt stops delivering events in every thread once the application object has begun
// to go: an effect deleted with the application's children, after that point, waits
// forever. The application's clean-up routines run at the very start of its
// destruction, while events still flow, so the effects go there. Qt forgets the
// routines once it has run them: each application gets its own.
bool gReleaseRegistered = false;

void deleteEffectsOfTheGoingApplication()
{
    gReleaseRegistered = false;
    effects().clear();
    deleteEffects();
}

// The sound backend also keeps process-wide state that goes at exit, in the reverse
// order of its making; an effect deleted after it crashes. For an application object
// still alive at exit, an exit handler deletes the effects before that state goes.
// Called whenever an effect is made.
void deleteEffectsInTime()
{
    static const bool registered = std::atexit(deleteEffects) == 0;
    (void)registered;
    if (!gReleaseRegistered) {
        gReleaseRegistered = true;
        qAddPostRoutine(deleteEffectsOfTheGoingApplication);
    }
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
    deleteEffectsInTime();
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
    // The file goes with its effect, also when the application goes before it played.
    if (removeAfter)
        QObject::connect(effect, &QObject::destroyed, [path] { QFile::remove(path); });
    // Done once it stops playing, or when it cannot load.
    auto finish = [effect] {
        if (effect->isPlaying() || effect->status() == QSoundEffect::Loading)
            return;
        effect->deleteLater();
    };
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, finish);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, finish);
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    deleteEffectsInTime();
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
