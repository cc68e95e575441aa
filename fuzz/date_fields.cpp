// The date picker's dates and keys: a random value, earliest, latest and fallback
// date (missing or extra slashes, signs, overflowing numbers, zeros, bounds in the
// wrong order) through validateAndSetFields in a random date format, then random
// arrows (pressed, repeated, released, the repeat timer's time-out), digits typed
// through the numeric input field and select keys.
//
// Checked after every step: no memory error (the sanitizers); the date is always a
// valid one; and when the bounds are ordered and hold the fallback date, the date
// stays within them.
//
// Input: a date-format byte, four date texts (a length byte, then the bytes), then
// key steps of two bytes each.
#include "ui/core/globalcontext.h"
#include "ui/core/keys/keys.h"
#include "ui/core/svgcanvas.h"
#include "ui/core/widgets/picker/pickertimer.h"
#include "ui/core/widgets/picker/pickerwidget.h"
#include "ui/core/widgets/picker/pickerwidgetimpl.h"

#include "svg/namespaces/core/events/event.h"

#include "utildatetime.h"
#include "zapplication.h"

#include "fuzz_support.h"

#include <cstdint>

using TIRN::MMS::Event;
using Impl = PickerWidgetImpl;

namespace {

SVGCanvas *canvas()
{
    static SVGCanvas *theCanvas = [] {
        static int argc = 1;
        static char name[] = "fuzz_date_fields";
        static char *argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new ZApplication(argc, argv); // kept for the process
        auto *c = new SVGCanvas;
        c->initGraphics(240, 72);
        GlobalContext::getContext()->mCurrentTime = 0;
        return c;
    }();
    return theCanvas;
}

// Pieces dates are made of: digits, slashes, signs, spaces and large numbers.
const char *const kPieces[] = {"1", "2", "9", "0", "/", "/", "-", "+", " ", "31", "29", "12", "13", "2008",
                               "1970", "2037", "99999999999", "2147483647", "-2147483648", "00", "x", "//"};

QString dateText(FuzzReader &in)
{
    const int pieces = in.byte() % 10;
    QString text;
    for (int i = 0; i < pieces; ++i)
        text += QLatin1String(kPieces[in.byte() % (sizeof kPieces / sizeof *kPieces)]);
    return text;
}

void check(const Impl &p, bool bounded)
{
    int d = p.mDay, m = p.mMonth, y = p.mYear;
    fuzzCheck(Impl::validateDate(d, m, y));
    if (bounded) {
        fuzzCheck(Impl::compareDates(d, m, y, p.mMinDay, p.mMinMonth, p.mMinYear) >= 0);
        fuzzCheck(Impl::compareDates(d, m, y, p.mMaxDay, p.mMaxMonth, p.mMaxYear) <= 0);
    }
}

const int kKeys[] = {Keys::KEY_UP, Keys::KEY_DOWN, Keys::KEY_LEFT, Keys::KEY_RIGHT, Keys::KEY_SELECT,
                     '0', '1', '2', '3', '5', '9', 'a'};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SVGCanvas *c = canvas();
    FuzzReader in(data, size);
    UTIL_DateTime::setDateFormat(int(in.byte() % 4));
    auto *picker = new PickerWidget(VESK_CONTENT_DIR "/skins/default/picker/picker.svg");
    const MMExtent rect = {0, 0, 240, 72};
    picker->resize(&rect);
    picker->realize();
    c->setRootWidget(picker);
    Impl *p = picker->pickerImpl();

    const QString value = dateText(in), min = dateText(in), max = dateText(in), fallback = dateText(in);
    const bool set = picker->validateAndSetFields(value, min, max, fallback, in.byte() & 1, in.byte() & 1);
    int fd = 0, fm = 0, fy = 0;
    const bool bounded =
        set && Impl::parseAndValidate(fallback, fd, fm, fy, false, 2) &&
        Impl::compareDates(p->mMinDay, p->mMinMonth, p->mMinYear, p->mMaxDay, p->mMaxMonth, p->mMaxYear) <= 0 &&
        Impl::compareDates(fd, fm, fy, p->mMinDay, p->mMinMonth, p->mMinYear) >= 0 &&
        Impl::compareDates(fd, fm, fy, p->mMaxDay, p->mMaxMonth, p->mMaxYear) <= 0;
    check(*p, bounded);

    static const quint32 codes[] = {Event::KEYDOWN, Event::KEYDOWN, Event::KEYUP, Event::KEY_REPEAT};
    for (int steps = 0; !in.done() && steps < 256; ++steps) {
        const uint8_t op = in.byte();
        const uint8_t arg = in.byte();
        if (op % 8 == 7) {
            p->onTime();
        } else if (op % 8 == 6) {
            p->mpDigitTimer->stop(); // the digit window ran out
        } else {
            Event event;
            event.clear();
            event.code = codes[op % 4];
            event.keyIdentifier = quint32(kKeys[arg % (sizeof kKeys / sizeof *kKeys)]);
            p->handleKeyEvent(&event);
        }
        check(*p, bounded);
        fuzzCheck(p->mpInputField == nullptr);
    }
    c->setRootWidget(nullptr);
    delete picker;
    UTIL_DateTime::setDateFormat(0);
    return 0;
}
