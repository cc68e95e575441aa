#pragma once
// The thread that speaks: espeak-ng is used from this one thread only (the library
// keeps global state). Texts wait in a short queue; when it is full the oldest
// waiting text is dropped, so a script that speaks in a loop neither blocks the
// GUI thread nor grows memory.
#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SpeechWorker
{
public:
    // What to do with one text's speech, a complete wave file, in the worker thread.
    using Done = std::function<void(const QByteArray &wave)>;

    // Texts longer than this are cut (one line in the log).
    static constexpr int kMaxTextLength = 4096;
    static constexpr size_t kMaxWaiting = 16;
    static constexpr int kWorkerNice = 10;

    static SpeechWorker &instance();
    ~SpeechWorker();

    void speak(const QString &text, Done done);

    // The speech of a text as a 16-bit mono wave file; empty when the engine cannot
    // start. Worker thread only (public for the benchmark's own thread).
    QByteArray synthesize(const QString &text);

private:
    SpeechWorker() = default;
    void run();

    struct Job
    {
        QString text;
        Done done;
    };

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Job> mJobs;
    bool mStopping = false;
    bool mDropping = false; // texts were dropped since the worker last took one
    std::thread mThread;
    int mSampleRate = 0; // 0: engine not started; -1: it cannot start
};
