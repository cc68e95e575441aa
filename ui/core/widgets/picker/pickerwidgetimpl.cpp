#include "ui/core/widgets/picker/pickerwidgetimpl.h"

#include "ui/core/keys/keys.h"
#include "ui/core/widgets/picker/pickerkbinputfield.h"
#include "ui/core/widgets/picker/pickertimer.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/svgcanvas.h"

#include "svg/namespaces/core/host/mmgevents.h"

#include "core/aplogprintf.h"

#include "utildatetime.h"
#include "widgetmodes.h"

#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLocale>

#include <algorithm>
#include <climits>

using TIRN::MMS::Event;
using namespace Keys;

namespace {

const char kAttention[] = "attention";

int sign(qint64 value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// A decimal integer; false when the text does not read as one (or overflows).
bool readDecimal(const QString &text, int &value)
{
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

void cutDay(int &day, int month, int year)
{
    day = std::min(day, PickerWidgetImpl::daysInMonth(month, year));
}

} // namespace

PickerWidgetImpl::PickerWidgetImpl()
    : mpDigitTimer(new PickerTimer), mpRepeatTimer(new PickerTimer(this))
{
    setDateFormat(UTIL_DateTime::getDateFormat());
}

PickerWidgetImpl::~PickerWidgetImpl()
{
    closeInputField();
    delete mpDigitTimer;
    delete mpRepeatTimer;
}

// ---- dates ----

void PickerWidgetImpl::setDateFormat(int format)
{
    mDateFormat = format;
    const int *kinds;
    static const int kMonthDayYear[3] = {MONTH, DAY, YEAR};
    static const int kYearMonthDay[3] = {YEAR, MONTH, DAY};
    static const int kDayMonthYear[3] = {DAY, MONTH, YEAR};
    switch (format) {
    case 0:
        kinds = kMonthDayYear;
        break;
    case 1:
        kinds = kYearMonthDay;
        break;
    default:
        kinds = kDayMonthYear;
        break;
    }
    std::copy(kinds, kinds + 3, mFieldKinds);
    mActiveField = mFieldKinds[0];
}

int PickerWidgetImpl::compareDates(int d1, int m1, int y1, int d2, int m2, int y2)
{
    if (y1 != y2)
        return sign(qint64(y1) - y2);
    if (m1 != m2)
        return sign(qint64(m1) - m2);
    return sign(qint64(d1) - d2);
}

int PickerWidgetImpl::daysInMonth(int month, int year)
{
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return kLengths[month - 1];
}

bool PickerWidgetImpl::validateDate(int &day, int &month, int &year)
{
    return day >= 1 && month >= 1 && day <= 31 && month <= 12 && day <= daysInMonth(month, year);
}

bool PickerWidgetImpl::parseAndValidate(const QString &text, int &day, int &month, int &year, bool localized,
                                        int dateFormat)
{
    if (text.isEmpty())
        return false;
    const int first = text.indexOf(QLatin1Char('/'));
    const int second = first < 0 ? -1 : text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return false;
    int a = 0;
    int b = 0;
    int c = 0;
    if (!readDecimal(text.left(first), a) || !readDecimal(text.mid(first + 1, second - first - 1), b) ||
        !readDecimal(text.mid(second + 1), c))
        return false;
    if (!localized) {
        day = a, month = b, year = c;
    } else if (dateFormat == 0) {
        month = a, day = b, year = c;
    } else if (dateFormat == 1) {
        year = a, month = b, day = c;
    } else {
        day = a, month = b, year = c;
    }
    return validateDate(day, month, year);
}

bool PickerWidgetImpl::parseAndValidate(const QString &text, int &day, int &month, int &year, bool localized) const
{
    return parseAndValidate(text, day, month, year, localized, mDateFormat);
}

QString PickerWidgetImpl::formDataString() const
{
    const QString d = QString::number(mDay);
    const QString m = QString::number(mMonth);
    const QString y = QString::number(mYear);
    const QChar slash = QLatin1Char('/');
    switch (mDateFormat) {
    case 0:
        return m + slash + d + slash + y;
    case 1:
        return y + slash + m + slash + d;
    case 2:
        return d + slash + m + slash + y;
    default:
        return QString();
    }
}

bool PickerWidgetImpl::validateAndSetFields(const QString &value, const QString &min, const QString &max,
                                            const QString &fallback, bool alwaysEditing, bool fieldWrap)
{
    // Each bound is stored only once it is known to be a valid date.
    int d = 0, m = 0, y = 0;
    if (!parseAndValidate(min, d, m, y, false))
        return false;
    int maxDay = 0, maxMonth = 0, maxYear = 0;
    const bool maxValid = parseAndValidate(max, maxDay, maxMonth, maxYear, false);
    // Mend: an earliest date after the latest leaves no date a step may reach; the
    // picker would refuse every step while its owner believed the bounds taken.
    if (maxValid && compareDates(d, m, y, maxDay, maxMonth, maxYear) > 0) {
        VLOG(3, "PickerWidgetImpl: the earliest date %s is after the latest date %s\n", qPrintable(min),
             qPrintable(max));
        return false;
    }
    mMinDay = d, mMinMonth = m, mMinYear = y;
    if (!maxValid)
        return false;
    mMaxDay = maxDay, mMaxMonth = maxMonth, mMaxYear = maxYear;
    int fallbackDay = 0, fallbackMonth = 0, fallbackYear = 0;
    if (!parseAndValidate(fallback, fallbackDay, fallbackMonth, fallbackYear, false))
        return false;

    if (!parseAndValidate(value, d, m, y, true) || compareDates(d, m, y, mMinDay, mMinMonth, mMinYear) < 0 ||
        compareDates(d, m, y, mMaxDay, mMaxMonth, mMaxYear) > 0) {
        d = fallbackDay, m = fallbackMonth, y = fallbackYear;
    }
    mDay = d, mMonth = m, mYear = y;

    initializeFieldWidth();
    mbFieldsSet = true;
    mbAlwaysEditing = mbEditing = alwaysEditing;
    mbFieldWrap = fieldWrap;
    return true;
}

void PickerWidgetImpl::setSkinnableProperties(const QString &wrapSound, const QString &errorSound)
{
    if (!wrapSound.isNull() && wrapSound.size() <= kMaxSoundName)
        mWrapSound = wrapSound;
    if (!errorSound.isNull() && errorSound.size() <= kMaxSoundName)
        mErrorSound = errorSound;
}

QString PickerWidgetImpl::getPickerAttributeValue(const char *name) const
{
    if (!name)
        return QString();
    const QByteArray field(name);
    const int values[3] = {mDay, mMonth, mYear};
    for (int position = 0; position < 3; ++position) {
        if (field == "field" + QByteArray::number(position + 1))
            return QString::number(values[mFieldKinds[position]]);
    }
    if (field == "weekday") {
        // The short day name of the date. QDate has no day names in Qt 5: QLocale's
        // short names (those of the default locale) serve.
        const QDate date(mYear, mMonth, mDay);
        return date.isValid() ? QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat) : QString();
    }
    if (field == "data")
        return formDataString();
    return QString();
}

// ---- steps ----

void PickerWidgetImpl::takeStep(int day, int month, int year, bool wrapped)
{
    // Mend: a step is taken only when it stays within both bounds; a wrap of the
    // day or month (31 to 1, 12 to 1) goes the other way and could otherwise leave
    // the date before the earliest (or after the latest) one.
    if (compareDates(day, month, year, mMaxDay, mMaxMonth, mMaxYear) > 0 ||
        compareDates(day, month, year, mMinDay, mMinMonth, mMinYear) < 0)
        return;
    mDay = day, mMonth = month, mYear = year;
    if (wrapped)
        playSound(kAttention);
}

void PickerWidgetImpl::increment()
{
    int d = mDay, m = mMonth, y = mYear;
    bool wrapped = false;
    switch (mActiveField) {
    case YEAR:
        if (y == mMaxYear || y == INT_MAX)
            return;
        ++y;
        cutDay(d, m, y);
        break;
    case MONTH:
        wrapped = m >= 12;
        m = wrapped ? 1 : m + 1;
        cutDay(d, m, y);
        break;
    default:
        wrapped = d >= daysInMonth(m, y);
        d = wrapped ? 1 : d + 1;
        break;
    }
    takeStep(d, m, y, wrapped);
}

void PickerWidgetImpl::decrement()
{
    int d = mDay, m = mMonth, y = mYear;
    bool wrapped = false;
    switch (mActiveField) {
    case YEAR:
        if (y == mMinYear || y == INT_MIN)
            return;
        --y;
        cutDay(d, m, y);
        break;
    case MONTH:
        wrapped = m <= 1;
        m = wrapped ? 12 : m - 1;
        cutDay(d, m, y);
        break;
    default:
        wrapped = d <= 1;
        d = wrapped ? daysInMonth(m, y) : d - 1;
        break;
    }
    takeStep(d, m, y, wrapped);
}

int PickerWidgetImpl::positionOfKind(int kind) const
{
    for (int position = 0; position < 3; ++position)
        if (mFieldKinds[position] == kind)
            return position;
    return 0;
}

void PickerWidgetImpl::moveActiveField(int steps)
{
    const int from = activePosition();
    const int to = (from + steps + 3) % 3;
    mActiveField = mFieldKinds[to];
    // Mend: the digit window belongs to the field it was opened in; left open, the
    // next digit in another field would extend that field's number ("1" in the day,
    // then "2" in the month gave December).
    mpDigitTimer->stop();
    if ((steps > 0 && to < from) || (steps < 0 && to > from))
        playSound(mWrapSound.toUtf8().constData());
}

void PickerWidgetImpl::incrementField()
{
    if (!mDocument)
        return;
    unsigned int error = 0;
    if (activePosition() == 2) {
        if (!mbFieldWrap) {
            playSound(mErrorSound.toUtf8().constData());
            return;
        }
        mDocument->setFocus(nullptr, error);
    }
    mDocument->moveFocus(SVGDocument::NAV_NEXT, error, true);
    moveActiveField(1);
}

void PickerWidgetImpl::decrementField()
{
    if (!mDocument)
        return;
    unsigned int error = 0;
    if (activePosition() == 0) {
        if (!mbFieldWrap) {
            playSound(mErrorSound.toUtf8().constData());
            return;
        }
        mDocument->setFocus(nullptr, error);
    }
    mDocument->moveFocus(SVGDocument::NAV_PREV, error, true);
    moveActiveField(-1);
}

void PickerWidgetImpl::restrictToBounds()
{
    if (compareDates(mDay, mMonth, mYear, mMinDay, mMinMonth, mMinYear) < 0)
        mDay = mMinDay, mMonth = mMinMonth, mYear = mMinYear;
    if (compareDates(mDay, mMonth, mYear, mMaxDay, mMaxMonth, mMaxYear) > 0)
        mDay = mMaxDay, mMonth = mMaxMonth, mYear = mMaxYear;
}

// ---- typed digits ----

bool PickerWidgetImpl::isDigitWindowOpen() const
{
    return mpDigitTimer->isActive();
}

void PickerWidgetImpl::updateDayField(int digit)
{
    if (!isDigitWindowOpen()) {
        if (digit >= 1 && digit <= 9) {
            mDay = std::min(digit, daysInMonth(mMonth, mYear));
            const bool more = mMonth == 2 ? digit <= 2 : digit <= 3;
            if (more)
                mpDigitTimer->start(kDigitWindow);
        }
    } else {
        const int day = mDay * 10 + digit;
        if (day >= 1 && day <= daysInMonth(mMonth, mYear))
            mDay = day;
        mpDigitTimer->stop();
    }
    restrictToBounds();
}

void PickerWidgetImpl::updateMonthField(int digit)
{
    if (!isDigitWindowOpen()) {
        if (digit >= 1 && digit <= 9) {
            mMonth = digit;
            if (digit == 1)
                mpDigitTimer->start(kDigitWindow);
        }
    } else {
        // Mend: only a month that exists is taken (an arrow may have changed the
        // month while the window was open: 2 and a typed 2 would give 22).
        const int month = mMonth * 10 + digit;
        if (digit <= 2 && month >= 1 && month <= 12)
            mMonth = month;
        mpDigitTimer->stop();
    }
    cutDay(mDay, mMonth, mYear);
    restrictToBounds();
}

void PickerWidgetImpl::updateYearField(int digit)
{
    // Wide arithmetic: years are any int, and the candidate is clamped to the bounds.
    qint64 candidate = mYear;
    qint64 unit = 1;
    bool changed = true;
    if (!isDigitWindowOpen()) {
        candidate = qint64(digit) * 1000;
        unit = 1000;
        mYearDigit = 1;
    } else if (mYearDigit >= 1 && mYearDigit <= 3) {
        static const qint64 kUnits[4] = {0, 100, 10, 1};
        unit = kUnits[mYearDigit];
        const qint64 year = mYear;
        candidate = year - year % (unit * 10) + qint64(digit) * unit;
        ++mYearDigit;
    } else {
        changed = false;
        mYearDigit = 4;
    }
    mpDigitTimer->stop();
    if (changed) {
        if (mYearDigit < 4) {
            const qint64 prefix = candidate / unit;
            if (prefix >= mMinYear / unit && prefix <= mMaxYear / unit)
                mpDigitTimer->start(kDigitWindow);
        }
        mYear = int(std::clamp<qint64>(candidate, std::min(mMinYear, mMaxYear), std::max(mMinYear, mMaxYear)));
        cutDay(mDay, mMonth, mYear);
    }
    restrictToBounds();
}

void PickerWidgetImpl::updatePickerData(int digit)
{
    switch (mActiveField) {
    case DAY:
        updateDayField(digit);
        break;
    case MONTH:
        updateMonthField(digit);
        break;
    case YEAR:
        updateYearField(digit);
        break;
    default:
        break;
    }
}

void PickerWidgetImpl::updateData(const QString &text)
{
    int digit = 0;
    // Only single digits are typed in numeric mode; anything else is no digit.
    if (readDecimal(text, digit) && digit >= 0 && digit <= 9)
        updatePickerData(digit);
}

// ---- keys ----

bool PickerWidgetImpl::realize()
{
    const bool realized = SVGWidgetImpl::realize();
    if (mbFieldsSet)
        initializeFieldWidth();
    return realized;
}

int PickerWidgetImpl::handleKeyEvent(Event *event)
{
    if (!event)
        return 0;
    const int key = int(event->keyIdentifier);
    mRepeatKey = key;
    if (event->code == Event::KEY_REPEAT) {
        mbRepeating = true;
        return 1;
    }
    mbRepeating = false;
    if (event->code == Event::KEYUP) {
        if (mbEditing && (key == KEY_UP || key == KEY_DOWN)) {
            indicateKeyAction(false, key == KEY_UP);
            return 1;
        }
        return 0;
    }
    if (event->code != Event::KEYDOWN)
        return 0;
    switch (key) {
    case KEY_UP:
    case KEY_DOWN:
        if (!mbEditing)
            return 0;
        indicateKeyAction(true, key == KEY_UP);
        key == KEY_UP ? increment() : decrement();
        mpRepeatTimer->start(kRepeatInterval);
        SVGWidgetImpl::refresh();
        return 1;
    case KEY_CENTER_SELECT:
    case KEY_SIDE_SELECT:
    case KEY_SELECT:
        if (mbAlwaysEditing)
            return 0;
        mbEditing = !mbEditing;
        return 1;
    case KEY_LEFT:
    case KEY_RIGHT:
        if (!mbEditing)
            return 0;
        key == KEY_RIGHT ? incrementField() : decrementField();
        mpRepeatTimer->start(kRepeatInterval);
        return 1;
    default:
        break;
    }
    if (key >= '0' && key <= '9')
        return handleDigit(key) ? 1 : 0;
    return 0;
}

// The digit goes the platform's way: the field's input method, in numeric mode,
// eats the synthetic press (answering with insertString, which reaches updateData)
// and its release; neither comes back here.
bool PickerWidgetImpl::handleDigit(int key)
{
    mbEditing = true;
    if (!mpInputField)
        createInputField();
    if (!mpInputField)
        return false;
    SVGCanvas *canvas = rootCanvas();
    mpInputField->enableFilter(true);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(canvas, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::sendEvent(canvas, &release);
    if (mpInputField)
        mpInputField->enableFilter(false);
    closeInputField();
    SVGWidgetImpl::refresh();
    return true;
}

void PickerWidgetImpl::onTime()
{
    mpRepeatTimer->stop();
    if (!mbRepeating)
        return;
    switch (mRepeatKey) {
    case KEY_LEFT:
        decrementField();
        break;
    case KEY_UP:
        increment();
        SVGWidgetImpl::refresh();
        break;
    case KEY_RIGHT:
        incrementField();
        break;
    case KEY_DOWN:
        decrement();
        SVGWidgetImpl::refresh();
        break;
    default:
        break;
    }
    mpRepeatTimer->start(kRepeatInterval);
}

// ---- the skin ----

void PickerWidgetImpl::sendEvent(const char *element, const char *event)
{
    if (const NodeRef<DOMElement> target = getElementByName(element))
        dispatchCustomEvent(target.get(), event, true);
}

void PickerWidgetImpl::initializeFieldWidth()
{
    const QByteArray n = QByteArray::number(positionOfKind(YEAR) + 1);
    for (const QByteArray &id : {"field" + n + "_rect", "Field" + n, "field" + n + "_inc", "field" + n + "_dec"})
        sendEvent(id.constData(), "year");
}

void PickerWidgetImpl::indicateKeyAction(bool press, bool increment)
{
    const QByteArray id = "field" + QByteArray::number(activePosition() + 1) + (increment ? "_inc" : "_dec");
    sendEvent(id.constData(), press ? "press" : "release");
}

void PickerWidgetImpl::createInputField()
{
    SVGCanvas *canvas = rootCanvas();
    if (!canvas)
        return;
    mpInputField = new PickerKbInputField(canvas, this);
    setModalEditing(canvas, true);
    mpInputField->enableFilter(false);
    mpInputField->clearUnderline(false);
    mpInputField->clearReverse(false);
    mpInputField->setType(6);
    canvas->setObjectName(QStringLiteral("FIELD_TYPE_NUMERIC"));
}

void PickerWidgetImpl::closeInputField()
{
    if (!mpInputField)
        return;
    ZInputField::sendFieldClosed(rootCanvas());
    delete mpInputField;
    mpInputField = nullptr;
}
