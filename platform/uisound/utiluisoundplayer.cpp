#include "utiluisoundplayer.h"

#include "platformrecord.h"
#include "soundloadingthread.h"

#include <QAudioDeviceInfo>
#include <QCoreApplication>
#include "outsidefile.h"

#include <QFile>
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

// The lists below are never destroyed: the player may delete its application object
// from an exit handler registered before them, after statics made later are gone,
// and the application's clean-up routines still use them then.
EffectCache &effects()
{
    static EffectCache *const cache = new EffectCache;
    return *cache;
}

QList<QSoundEffect *> effectsOfTheApplication()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return {};
    return application->findChildren<QSoundEffect *>(QString(), Qt::FindDirectChildrenOnly);
}

// Effects kept past their application because deleting them would have waited
// forever (see releaseEffects).
QList<QSoundEffect *> &strandedEffects()
{
    static QList<QSoundEffect *> *const effects = new QList<QSoundEffect *>;
    return *effects;
}

// How long the end of an application waits for the sound backend's loading to come
// to rest: loading a sound takes milliseconds.
constexpr int kLoadingBoundMs = 1000;

// Deleting an effect while the sound backend's loading thread runs waits, unbounded,
// for that thread to end, and the thread ends only once every sample asked for has
// loaded. Two ways that wait never ends:
// - the thread works through queued events, and Qt stops delivering events in every
//   thread once the application object has begun to go: the effects must go before;
// - a sample asked for while the thread was ending stays queued until the thread
//   next starts; an effect deleted meanwhile drops the sample half-loaded at that
//   start, and the thread then never ends.
// So the loading is brought to rest first: the thread's end is awaited, then it is
// started once more for any sample left queued (through an effect sharing a live
// effect's sample, whose deletion then does not wait), and its end awaited again.
// Returns whether loading came to rest within the bound.
bool settleSampleLoading(const QUrl &sharedSource)
{
    if (!waitForSoundLoadingThread(kLoadingBoundMs))
        return false;
    QSoundEffect().setSource(sharedSource);
    return waitForSoundLoadingThread(kLoadingBoundMs);
}

// Deletes the effects once the backend's loading is at rest; when it does not come to
// rest they stay (stranded), since deleting them would wait forever.
void releaseEffects(const QList<QSoundEffect *> &going)
{
    if (going.isEmpty())
        return;
    if (settleSampleLoading(going.first()->source())) {
        qDeleteAll(going);
        return;
    }
    std::fprintf(stderr, "UTIL_UI_Sound_Player: the sound backend is still loading: %d effects kept\n",
                 int(going.size()));
    for (QSoundEffect *effect : going) {
        effect->setParent(nullptr);
        strandedEffects().append(effect);
    }
}

// The application's clean-up routines run at the very start of its destruction,
// while events still flow: its effects go there. Qt forgets the routines once it has
// run them: each application gets its own.
bool gReleaseRegistered = false;

void releaseEffectsOfTheGoingApplication()
{
    gReleaseRegistered = false;
    effects().clear();
    releaseEffects(effectsOfTheApplication());
}

// The sound backend also keeps process-wide state that goes at exit, in the reverse
// order of its making; an effect deleted after it crashes. At exit, the effects of an
// application still alive and those stranded go before that state does (stranded
// ones only when no sample is loading any more).
void releaseEffectsAtExit()
{
    if (!strandedEffects().isEmpty() && waitForSoundLoadingThread(kLoadingBoundMs)) {
        qDeleteAll(strandedEffects());
        strandedEffects().clear();
    }
    releaseEffects(effectsOfTheApplication());
}

// Called whenever an effect is made.
void releaseEffectsInTime()
{
    static const bool registered = std::atexit(releaseEffectsAtExit) == 0;
    (void)registered;
    if (!gReleaseRegistered) {
        gReleaseRegistered = true;
        qAddPostRoutine(releaseEffectsOfTheGoingApplication);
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
    if (!isPlainFileName(name) || checkShownFile(path) != OutsideRead::Read) {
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
    releaseEffectsInTime();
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
    releaseEffectsInTime();
}

bool UTIL_UI_Sound_Player::settleLoading()
{
    return waitForSoundLoadingThread(kLoadingBoundMs);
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
