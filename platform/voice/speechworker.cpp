#include "speechworker.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <vector>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The samples of the text being spoken; the engine's callback appends to them.
// Only the worker thread touches them.
std::vector<short> *gSamples = nullptr;

int collectSamples(short *samples, int count, espeak_EVENT *)
{
    if (samples && count > 0 && gSamples)
        gSamples->insert(gSamples->end(), samples, samples + count);
    return 0; // go on
}

void append16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

void append32(QByteArray &out, quint32 value)
{
    append16(out, quint16(value & 0xffff));
    append16(out, quint16(value >> 16));
}

QByteArray waveFile(const std::vector<short> &samples, int rate)
{
    const quint32 dataSize = quint32(samples.size() * 2);
    QByteArray wave;
    wave.reserve(int(44 + dataSize));
    wave.append("RIFF", 4);
    append32(wave, 36 + dataSize);
    wave.append("WAVEfmt ", 8);
    append32(wave, 16);
    append16(wave, 1); // PCM
    append16(wave, 1); // mono
    append32(wave, quint32(rate));
    append32(wave, quint32(rate * 2));
    append16(wave, 2);
    append16(wave, 16);
    wave.append("data", 4);
    append32(wave, dataSize);
    for (short sample : samples)
        append16(wave, quint16(sample));
    return wave;
}

} // namespace

SpeechWorker &SpeechWorker::instance()
{
    static SpeechWorker worker;
    return worker;
}

SpeechWorker::~SpeechWorker()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        mJobs.clear();
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void SpeechWorker::speak(const QString &text, Done done)
{
    QString cut = text;
    if (cut.size() > kMaxTextLength) {
        std::fprintf(stderr, "VRClient: a text of %d characters is cut to %d\n", int(cut.size()), kMaxTextLength);
        cut.truncate(kMaxTextLength);
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mStopping)
            return;
        if (mJobs.size() >= kMaxWaiting) {
            // One line for each run of dropped texts, not one per text.
            if (!mDropping)
                std::fprintf(stderr, "VRClient: too much text waiting; the oldest is not spoken\n");
            mDropping = true;
            mJobs.pop_front();
        }
        mJobs.push_back(Job{cut, std::move(done)});
        if (!mThread.joinable())
            mThread = std::thread(&SpeechWorker::run, this);
    }
    mWake.notify_one();
}

QByteArray SpeechWorker::synthesize(const QString &text)
{
    if (mSampleRate == 0) {
        mSampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (mSampleRate <= 0) {
            std::fprintf(stderr, "VRClient: the speech engine does not start\n");
            mSampleRate = -1;
        } else {
            espeak_SetSynthCallback(collectSamples);
        }
    }
    if (mSampleRate < 0)
        return QByteArray();
    std::vector<short> samples;
    gSamples = &samples;
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                 nullptr, nullptr);
    espeak_Synchronize();
    gSamples = nullptr;
    return waveFile(samples, mSampleRate);
}

void SpeechWorker::run()
{
    // Speech is made in the background: on a busy phone the GUI thread's frame
    // ticks come first (a Linux thread has a nice value of its own).
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), kWorkerNice);
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mWake.wait(lock, [this] { return mStopping || !mJobs.empty(); });
            if (mStopping)
                break;
            job = std::move(mJobs.front());
            mJobs.pop_front();
            mDropping = false;
        }
        const QByteArray wave = synthesize(job.text);
        if (!wave.isEmpty() && job.done)
            job.done(wave);
    }
    if (mSampleRate > 0)
        espeak_Terminate();
}
