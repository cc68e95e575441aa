/* Timer objects: the script face of one engine timer of the document.
 *
 * The timer belongs to its document and stays in its list until the
 * document goes; a timer object never frees it, and several objects may wrap
 * the same timer (one is made for each event aimed at it). Each object joins
 * the wrapper list of the document's script engine, so that once the engine
 * is gone (the document destroys it before its timers) every read, write and
 * method raises 15 instead of reaching a freed timer. */
#ifndef SVG_UDOM_TIMERIMP_H
#define SVG_UDOM_TIMERIMP_H

#include "svg/udom/nativewrappers.h"

namespace TIRN {
namespace MMS {
class Timer;
}
} // namespace TIRN

class TimerImp : public UDom::NativeWrapper {
public:
    explicit TimerImp(TIRN::MMS::Timer *timer) : mTimer(timer) {}

    /* A new timer object over timer, joined to its document engine's list;
     * null for a null timer. */
    static TimerImp *wrap(TIRN::MMS::Timer *timer);

    const KJS::ClassInfo *classInfo() const override;
    TIRN::MMS::Timer *timer() const { return mTimer; }

    using KJS::JSObject::put;
    void put(KJS::ExecState *exec, const KJS::Identifier &name, KJS::JSValue *value, int attr = KJS::None) override;

protected:
    KJS::JSValue *read(KJS::ExecState *exec, const KJS::Identifier &name) override;
    void nativeDied() override { mTimer = nullptr; }

private:
    TIRN::MMS::Timer *mTimer;
};

#endif
