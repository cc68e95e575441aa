#pragma once
// The process-wide record of the SVG hosting: the canvas, the frame clock and the
// frame rate, and (as the hosting grows) the screen, the shared graphics context,
// the listeners of the frame tick, the skin and resource directories and the
// languages.
//
// Reached through getContext(), which makes it on first use, so whichever part of
// the program touches it first creates it. It is never deleted.
//
// GUI thread only.
#include <QByteArray>
#include <QtGlobal>

class SVGCanvas;

class GlobalContext
{
public:
    // The frame clock before the first window starts its frame timer.
    static constexpr quint32 kClockNotStarted = 0xFFFFFFFF;
    static constexpr int kDefaultFps = 15;

    // The one context, made on the first call.
    static GlobalContext *getContext();

    // The context once made; null before the first getContext().
    static GlobalContext *mContext;

    // The system language code ("phone.language" of the phone state), read when
    // first needed and cached.
    QByteArray languageCode();
    // The language changed: forgets the cached code, so that it is read again when
    // next needed. The argument is not used.
    void updateLanguage(const char *language);

    // The frame timer's period: 1000 / mFps milliseconds.
    int framePeriod() const { return mFps > 0 ? 1000 / mFps : 1000 / kDefaultFps; }

    // The frame tick's time in milliseconds.
    quint32 mCurrentTime = kClockNotStarted;
    // Frames per second.
    int mFps = kDefaultFps;
    // The one canvas; null until it exists (set and cleared by the canvas itself).
    SVGCanvas *mCanvas = nullptr;

private:
    GlobalContext() = default;

    QByteArray mLanguageCode; // empty until read
};
