// "play" and "tts" of the "uisounds" root must not stall the frame tick: the time one
// call takes on the GUI thread, side by side with what it is built on.
//   uisounds/play/ours            callNative("play", "wrap_down"): the table, the
//                                 record line, the file check and QSoundEffect::play
//   uisounds/play/qsoundeffect    a bare QSoundEffect::play() of the same file
//   uisounds/tts/ours             callNative("tts", text): the record line and the
//                                 hand-over to the speech thread (the speech is made
//                                 there and written to a temporary folder)
//   uisounds/tts/espeak           a bare asynchronous espeak_Synth (espeak-ng's own
//                                 thread, retrieval mode) of the same text
// espeak-ng keeps global state, so the two speech cases cannot share a process: the
// binary runs "tts/ours" unless VESK_BENCH_TTS=espeak asks for the peer; run the two
// in turn and compare their medians. The */worst1000 cases make 1,000 calls and
// report the slowest one (worst_us).
#include "ratio_reporter.h"

#include "datasources/uisounds/uisoundsrootnode.h"

#include "aplog.h"
#include "utiluisoundplayer.h"

#include <benchmark/benchmark.h>

#include <espeak-ng/speak_lib.h>

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

namespace {

const char kText[] = "Messages, three unread";

bool ttsPeer()
{
    return qgetenv("VESK_BENCH_TTS") == "espeak";
}

struct Environment
{
    Environment()
    {
        // The platform log of every call goes to an open log file, as in the player.
        qputenv("VESK_APLOG_FILE", (dir.path() + QStringLiteral("/aplog")).toLocal8Bit());
        _aplog_init_orig("bench");
        qputenv("VESK_TTS_WAV_DIR", dir.path().toLocal8Bit());
    }
    QTemporaryDir dir;
    variant root{static_cast<Node *>(new UISoundsRootNode)};
};

Environment &environment()
{
    static Environment *env = new Environment;
    return *env;
}

// The slowest of 1,000 calls, in microseconds.
double worstOf1000(const std::function<void()> &call)
{
    double worst = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        QCoreApplication::processEvents();
    }
    return worst;
}

void playOurs()
{
    variant name(QStringLiteral("wrap_down"));
    environment().root.nodeValue()->callNative(QStringLiteral("play"), 1, &name);
}

QSoundEffect &bareEffect()
{
    static QSoundEffect *effect = [] {
        auto *made = new QSoundEffect;
        made->setSource(QUrl::fromLocalFile(UTIL_UI_Sound_Player::soundDir() + QStringLiteral("/ui_wrap_down.wav")));
        return made;
    }();
    return *effect;
}

void playBare()
{
    QSoundEffect &effect = bareEffect();
    effect.stop();
    effect.play();
}

void ttsOurs()
{
    variant text(QString::fromLatin1(kText));
    environment().root.nodeValue()->callNative(QStringLiteral("tts"), 1, &text);
}

int dropSamples(short *, int, espeak_EVENT *)
{
    return 0;
}

void ttsBare()
{
    static const bool started = [] {
        const bool ok = espeak_Initialize(AUDIO_OUTPUT_RETRIEVAL, 0, nullptr, 0) > 0;
        espeak_SetSynthCallback(dropSamples);
        return ok;
    }();
    if (started)
        espeak_Synth(kText, sizeof kText, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
}

void timed(benchmark::State &state, void (*call)())
{
    environment();
    for (auto _ : state) {
        call();
        QCoreApplication::processEvents();
    }
}

void worst(benchmark::State &state, void (*call)())
{
    environment();
    double slowest = 0;
    for (auto _ : state)
        slowest = std::max(slowest, worstOf1000(call));
    state.counters["worst_us"] = slowest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("uisounds/play/ours", timed, playOurs);
    benchmark::RegisterBenchmark("uisounds/play/qsoundeffect", timed, playBare);
    benchmark::RegisterBenchmark("uisounds/play_worst1000/ours", worst, playOurs)->Iterations(1);
    benchmark::RegisterBenchmark("uisounds/play_worst1000/qsoundeffect", worst, playBare)->Iterations(1);
    if (ttsPeer()) {
        benchmark::RegisterBenchmark("uisounds/tts/espeak", timed, ttsBare);
        benchmark::RegisterBenchmark("uisounds/tts_worst1000/espeak", worst, ttsBare)->Iterations(1);
    } else {
        benchmark::RegisterBenchmark("uisounds/tts/ours", timed, ttsOurs);
        benchmark::RegisterBenchmark("uisounds/tts_worst1000/ours", worst, ttsOurs)->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "qsoundeffect"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The speech thread and the peer's engine stop with the process.
    std::_Exit(0);
}
