// The date picker widget on the project's picker skin: the date and its bounds, the
// steps and typed digits of the Parts' examples, the calendar against Python's
// (tests/fixtures/dates), the keys, the skin's events and the numeric input field
// through which a typed digit reaches the picker exactly once.
#include "ui/core/keys/keys.h"
#include "ui/core/widgets/picker/pickerkbinputfield.h"
#include "ui/core/widgets/picker/pickertimer.h"
#include "ui/core/widgets/picker/pickerwidget.h"
#include "ui/core/widgets/picker/pickerwidgetimpl.h"

#include "ui/core/domdocument.h"
#include "ui/core/domelement.h"
#include "ui/core/globalcontext.h"
#include "ui/core/svgcanvas.h"

#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgelement.h"

#include "capture.h"
#include "utildatetime.h"
#include "widget_support.h"
#include "widgetmodes.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>

#include <string>
#include <vector>

using TIRN::MMS::Event;
using Impl = PickerWidgetImpl;

namespace {

std::vector<std::string> gSounds;

void recordSound(const char *name)
{
    gSounds.push_back(name);
}

// Sets the phone's date format while it lives.
struct DateFormat
{
    explicit DateFormat(int format) { UTIL_DateTime::setDateFormat(format); }
    ~DateFormat() { UTIL_DateTime::setDateFormat(0); }
};

class PickerTest : public ::testing::Test
{
protected:
    explicit PickerTest(int format = 2) : mFormat(format)
    {
        GlobalContext *context = GlobalContext::getContext();
        mSavedSound = context->mPlayUISound;
        context->mPlayUISound = recordSound;
        gSounds.clear();
        picker = new PickerWidget(VESK_CONTENT_DIR "/skins/default/picker/picker.svg");
        const MMExtent rect = {0, 0, 240, 72};
        picker->resize(&rect);
        picker->realize();
        mCanvas.canvas()->setRootWidget(picker);
    }
    ~PickerTest() override
    {
        mCanvas.canvas()->setRootWidget(nullptr);
        GlobalContext::getContext()->mPlayUISound = mSavedSound;
        gSounds.clear();
    }

    Impl *impl() const { return picker->pickerImpl(); }
    bool set(const char *value, const char *min = "1/1/1970", const char *max = "31/12/2037",
             const char *fallback = "1/1/2000", bool alwaysEditing = true, bool wrap = true)
    {
        return picker->validateAndSetFields(QString::fromLatin1(value), QString::fromLatin1(min),
                                            QString::fromLatin1(max), QString::fromLatin1(fallback), alwaysEditing,
                                            wrap);
    }
    std::string date() const
    {
        return std::to_string(impl()->mDay) + "/" + std::to_string(impl()->mMonth) + "/" +
               std::to_string(impl()->mYear);
    }
    int key(quint32 code, int k)
    {
        Event event;
        event.clear();
        event.code = code;
        event.keyIdentifier = quint32(k);
        return impl()->handleKeyEvent(&event);
    }
    int press(int k) { return key(Event::KEYDOWN, k); }
    void activate(int kind) { impl()->mActiveField = kind; }
    // The engine element that has the document's focus, or null.
    const void *focusedId()
    {
        const NodeRef<SVGDocument> document = picker->getDocument();
        SVGElement *focused = document ? document->getCurrentFocusedObject() : nullptr;
        const void *element = focused ? focused->element() : nullptr;
        SVGNode::deleteRef(focused);
        return element;
    }

    DateFormat mFormat;
    widgettest::CanvasFixture mCanvas{240, 72};
    PickerWidget *picker;
    void (*mSavedSound)(const char *) = nullptr;

public:
    void TearDown() override { delete picker; }
};

class PickerFormat0 : public PickerTest
{
protected:
    PickerFormat0() : PickerTest(0) {}
};

TEST_F(PickerFormat0, TheValueIsReadInThePhonesOrderAndWrittenBackTheSame)
{
    ASSERT_TRUE(set("12/25/2008"));
    EXPECT_EQ(date(), "25/12/2008");
    EXPECT_EQ(picker->getPickerAttributeValue("field1"), QStringLiteral("12"));
    EXPECT_EQ(picker->getPickerAttributeValue("field2"), QStringLiteral("25"));
    EXPECT_EQ(picker->getPickerAttributeValue("field3"), QStringLiteral("2008"));
    EXPECT_EQ(picker->getData(), QStringLiteral("12/25/2008"));
    EXPECT_TRUE(picker->getPickerAttributeValue("field4").isNull());
    EXPECT_EQ(impl()->mActiveField, int(Impl::MONTH));
}

TEST(PickerDates, FieldOrderAndTextFollowTheDateFormat)
{
    const struct
    {
        int format;
        int kinds[3];
        const char *text; // of 5/7/2009 (day 5, month 7)
    } cases[] = {
        {0, {Impl::MONTH, Impl::DAY, Impl::YEAR}, "7/5/2009"},
        {1, {Impl::YEAR, Impl::MONTH, Impl::DAY}, "2009/7/5"},
        {2, {Impl::DAY, Impl::MONTH, Impl::YEAR}, "5/7/2009"},
        {7, {Impl::DAY, Impl::MONTH, Impl::YEAR}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        Impl impl;
        impl.setDateFormat(c.format);
        EXPECT_EQ(std::vector<int>(impl.mFieldKinds, impl.mFieldKinds + 3),
                  std::vector<int>(c.kinds, c.kinds + 3));
        EXPECT_EQ(impl.mActiveField, c.kinds[0]);
        impl.mDay = 5, impl.mMonth = 7, impl.mYear = 2009;
        EXPECT_EQ(impl.formDataString(), c.text ? QString::fromLatin1(c.text) : QString());
        EXPECT_EQ(impl.formDataString().isNull(), c.text == nullptr);
    }
}

TEST(PickerDates, ParsingSplitsAtTheFirstTwoSlashesAndValidates)
{
    const struct
    {
        const char *text;
        bool localized;
        int format;
        bool valid;
        int day, month, year;
    } cases[] = {
        {"25/12/2008", false, 0, true, 25, 12, 2008},
        {"12/25/2008", true, 0, true, 25, 12, 2008},
        {"2008/12/25", true, 1, true, 25, 12, 2008},
        {"25/12/2008", true, 2, true, 25, 12, 2008},
        {"29/2/2008", false, 2, true, 29, 2, 2008},
        {"29/2/2009", false, 2, false, 0, 0, 0},
        {"31/4/2009", false, 2, false, 0, 0, 0},
        {"", false, 2, false, 0, 0, 0},
        {"1/1", false, 2, false, 0, 0, 0},
        {"1/1/2000/5", false, 2, false, 0, 0, 0},
        {"a/1/2000", false, 2, false, 0, 0, 0},
        {"0/1/2000", false, 2, false, 0, 0, 0},
        {"1/13/2000", false, 2, false, 0, 0, 0},
        {"-1/1/2000", false, 2, false, 0, 0, 0},
        {"1/1/99999999999", false, 2, false, 0, 0, 0},
        {"1/1/-5", false, 2, true, 1, 1, -5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        int d = 0, m = 0, y = 0;
        EXPECT_EQ(Impl::parseAndValidate(QString::fromLatin1(c.text), d, m, y, c.localized, c.format), c.valid);
        if (c.valid) {
            EXPECT_EQ(std::vector<int>({d, m, y}), std::vector<int>({c.day, c.month, c.year}));
        }
    }
}

TEST(PickerDates, CompareDatesTakesYearsThenMonthsThenDays)
{
    EXPECT_EQ(Impl::compareDates(1, 1, 2001, 31, 12, 2000), 1);
    EXPECT_EQ(Impl::compareDates(31, 1, 2000, 1, 2, 2000), -1);
    EXPECT_EQ(Impl::compareDates(2, 2, 2000, 1, 2, 2000), 1);
    EXPECT_EQ(Impl::compareDates(1, 2, 2000, 1, 2, 2000), 0);
    EXPECT_EQ(Impl::compareDates(1, 1, INT_MIN, 1, 1, INT_MAX), -1);
}

// The calendar of 1900 to 2100 as Python's datetime made it: every month's length
// (so every leap year), and the weekday the picker names for every first and
// fifteenth of a month (short English names: the locale is fixed).
TEST(PickerDates, MonthLengthsAndWeekdaysMatchPythonsCalendar)
{
    QFile file(QStringLiteral(VESK_FIXTURE_ROOT "/dates/calendar-1900-2100.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const char *names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    Impl impl;
    int years = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> f = line.split(' ');
        ASSERT_EQ(f.size(), 15);
        const int year = f[0].toInt();
        int weekday = f[2].toInt() - 1; // of the day being looked at, 0 Monday
        EXPECT_EQ(QDate::isLeapYear(year), f[1] == "1") << year;
        for (int month = 1; month <= 12; ++month) {
            const int length = f[2 + month].toInt();
            EXPECT_EQ(Impl::daysInMonth(month, year), length) << month << "/" << year;
            int d = length, m = month, y = year;
            EXPECT_TRUE(Impl::validateDate(d, m, y));
            d = length + 1;
            EXPECT_FALSE(Impl::validateDate(d, m, y)) << month << "/" << year;
            for (int day : {1, 15}) {
                impl.mDay = day, impl.mMonth = month, impl.mYear = year;
                EXPECT_EQ(impl.getPickerAttributeValue("weekday").toStdString(),
                          names[(weekday + day - 1) % 7])
                    << day << "/" << month << "/" << year;
            }
            weekday = (weekday + length) % 7;
        }
        ++years;
    }
    QLocale::setDefault(saved);
    EXPECT_EQ(years, 201);
}

TEST_F(PickerTest, AValueOutsideTheBoundsOrInvalidTakesTheFallback)
{
    const struct
    {
        const char *value;
        const char *expected;
    } cases[] = {
        {"31/2/2005", "1/6/2005"},  // no such day in any order
        {"15/3/1999", "1/6/2005"},  // before the earliest
        {"1/1/2011", "1/6/2005"},   // after the latest
        {"31/12/2010", "31/12/2010"},
        {"1/1/2000", "1/1/2000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(set(c.value, "1/1/2000", "31/12/2010", "1/6/2005"));
        EXPECT_EQ(date(), c.expected);
    }
}

TEST_F(PickerTest, ABadBoundOrFallbackIsRefusedAndLeavesTheDate)
{
    ASSERT_TRUE(set("3/4/2005"));
    for (auto args : {std::vector<const char *>{"x", "31/12/2010", "1/1/2005"},
                      std::vector<const char *>{"1/1/2000", "31/2/2010", "1/1/2005"},
                      std::vector<const char *>{"1/1/2000", "31/12/2010", ""}}) {
        SCOPED_TRACE(args[0]);
        EXPECT_FALSE(set("5/5/2005", args[0], args[1], args[2]));
        EXPECT_EQ(date(), "3/4/2005");
    }
}

// An earliest date after the latest would leave every step refused: the bounds are
// refused with a line, and the picker keeps the old ones and its date.
TEST_F(PickerTest, AnEarliestDateAfterTheLatestIsRefusedAndKeepsTheOldBounds)
{
    ASSERT_TRUE(set("3/4/2005", "1/1/2000", "31/12/2010"));
    vesktest::CaptureFd out(1);
    EXPECT_FALSE(set("5/5/2005", "1/1/2011", "31/12/2010"));
    EXPECT_NE(out.text().indexOf("the earliest date 1/1/2011 is after the latest date 31/12/2010"), -1)
        << out.text().constData();
    EXPECT_EQ(date(), "3/4/2005");
    EXPECT_EQ(std::to_string(impl()->mMinDay) + "/" + std::to_string(impl()->mMinMonth) + "/" +
                  std::to_string(impl()->mMinYear),
              "1/1/2000");
    EXPECT_EQ(impl()->mMaxYear, 2010);
    activate(Impl::YEAR);
    impl()->increment();
    EXPECT_EQ(date(), "3/4/2006") << "steps still go within the old bounds";
}

TEST_F(PickerTest, StepsCutTheDayToTheMonthAndStopAtTheBounds)
{
    const struct
    {
        const char *from;
        int field;
        bool up;
        const char *expected;
        bool attention;
    } cases[] = {
        {"31/3/2008", Impl::MONTH, true, "30/4/2008", false},
        {"29/2/2008", Impl::YEAR, true, "28/2/2009", false},
        {"29/2/2008", Impl::YEAR, false, "28/2/2007", false},
        {"31/12/2008", Impl::DAY, true, "1/12/2008", true},
        {"1/3/2008", Impl::DAY, false, "31/3/2008", true},
        {"15/12/2008", Impl::MONTH, true, "15/1/2008", true},
        {"31/1/2008", Impl::MONTH, false, "31/12/2008", true},
        {"5/5/2037", Impl::YEAR, true, "5/5/2037", false},  // the latest year
        {"31/12/2037", Impl::DAY, true, "1/12/2037", true},
        {"1/1/1970", Impl::DAY, false, "31/1/1970", true},
        {"1/1/1970", Impl::YEAR, false, "1/1/1970", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.up ? " up " : " down ") + std::to_string(c.field));
        ASSERT_TRUE(set(c.from));
        activate(c.field);
        gSounds.clear();
        c.up ? impl()->increment() : impl()->decrement();
        EXPECT_EQ(date(), c.expected);
        EXPECT_EQ(gSounds, c.attention ? std::vector<std::string>{"attention"} : std::vector<std::string>{});
    }
}

// Mend: a wrap of the day or month goes the other way, and is taken only when the
// date stays within both bounds.
TEST_F(PickerTest, AWrapThatWouldLeaveTheBoundsIsNotTaken)
{
    ASSERT_TRUE(set("31/3/2000", "15/3/2000", "20/5/2000", "15/3/2000"));
    activate(Impl::DAY);
    impl()->increment(); // 1/3/2000 is before the earliest
    EXPECT_EQ(date(), "31/3/2000");
    ASSERT_TRUE(set("1/5/2000", "15/3/2000", "20/5/2000", "15/3/2000"));
    impl()->decrement(); // 31/5/2000 is after the latest
    EXPECT_EQ(date(), "1/5/2000");
    EXPECT_TRUE(gSounds.empty());
}

TEST_F(PickerTest, TypedDigitsFollowTheWindowOfEachField)
{
    const struct
    {
        const char *from;
        int field;
        const char *digits;
        std::vector<std::string> after; // the date after each digit
    } cases[] = {
        {"10/4/2008", Impl::DAY, "31", {"3/4/2008", "3/4/2008"}}, // 31 does not fit April
        {"10/5/2008", Impl::DAY, "31", {"3/5/2008", "31/5/2008"}},
        {"10/2/2008", Impl::DAY, "3", {"3/2/2008"}},
        {"10/2/2008", Impl::DAY, "29", {"2/2/2008", "29/2/2008"}},
        {"10/5/2008", Impl::DAY, "0", {"10/5/2008"}},
        {"31/5/2008", Impl::MONTH, "12", {"31/1/2008", "31/12/2008"}},
        {"31/5/2008", Impl::MONTH, "2", {"29/2/2008"}},
        {"31/5/2008", Impl::MONTH, "15", {"31/1/2008", "31/1/2008"}},
        {"5/5/2008", Impl::YEAR, "2015", {"5/5/2000", "5/5/2000", "5/5/2010", "5/5/2015"}},
        // After four digits the window is closed: a fifth starts a new year.
        {"5/5/2008", Impl::YEAR, "19999", {"5/5/1970", "5/5/1970", "5/5/1990", "5/5/1999", "5/5/2037"}},
        {"29/2/2008", Impl::YEAR, "2", {"29/2/2000"}},
        {"29/2/2008", Impl::YEAR, "2001", {"29/2/2000", "29/2/2000", "29/2/2000", "28/2/2001"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.digits);
        ASSERT_TRUE(set(c.from));
        impl()->mpDigitTimer->stop();
        activate(c.field);
        std::vector<std::string> after;
        for (const char *d = c.digits; *d; ++d) {
            // Nothing runs the event loop in between: the window stays open.
            EXPECT_EQ(press(*d), 1);
            after.push_back(date());
        }
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(PickerTest, TypedDigitsAreClampedToTheBounds)
{
    ASSERT_TRUE(set("10/6/2005", "5/6/2005", "20/6/2005", "10/6/2005"));
    activate(Impl::DAY);
    press('3');
    EXPECT_EQ(date(), "5/6/2005");
    ASSERT_TRUE(set("10/6/2005", "1/6/2005", "20/6/2005", "10/6/2005"));
    impl()->mpDigitTimer->stop();
    press('2');
    press('5');
    EXPECT_EQ(date(), "20/6/2005");
}

// Mend: the window closes when the focus moves to another field.
TEST_F(PickerTest, MovingToAnotherFieldClosesTheDigitWindow)
{
    ASSERT_TRUE(set("10/5/2008"));
    press('1'); // the day, window open
    EXPECT_TRUE(impl()->isDigitWindowOpen());
    press(Keys::KEY_RIGHT);
    EXPECT_FALSE(impl()->isDigitWindowOpen());
    press('2');
    EXPECT_EQ(date(), "1/2/2008");
}

TEST_F(PickerTest, ADigitReachesThePickerOnceThroughTheNumericField)
{
    ASSERT_TRUE(set("10/5/2008"));
    activate(Impl::MONTH);
    SVGCanvas *canvas = mCanvas.canvas();
    canvas->setObjectName(QString());
    setModalEditing(canvas, false);
    int closed = 0;
    struct Counter : QObject
    {
        int *count;
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += event->type() == kInputFieldClosedEvent;
            return false;
        }
    } counter;
    counter.count = &closed;
    canvas->installEventFilter(&counter);
    EXPECT_EQ(press('1'), 1); // twice would give November
    canvas->removeEventFilter(&counter);
    EXPECT_EQ(date(), "10/1/2008");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(impl()->mpInputField, nullptr);
    EXPECT_TRUE(isModalEditing(canvas));
    EXPECT_EQ(canvas->objectName(), QStringLiteral("FIELD_TYPE_NUMERIC"));
    EXPECT_TRUE(impl()->mbEditing);
    // The model's rows are bound again: the skin shows the month.
    setModalEditing(canvas, false);
    canvas->setObjectName(QString());
}

TEST_F(PickerTest, TheNumericFieldIsOfTypeSixAndFeedsOnlyItsPicker)
{
    impl()->createInputField();
    ASSERT_NE(impl()->mpInputField, nullptr);
    PickerKbInputField *field = impl()->mpInputField;
    EXPECT_EQ(field->type(), 6);
    EXPECT_EQ(field->maxLength(), -1);
    EXPECT_EQ(field->editType(), 0);
    EXPECT_FALSE(field->isFilterEnabled());
    vesktest::CaptureFd out(1);
    {
        PickerKbInputField orphan(mCanvas.canvas(), nullptr);
        orphan.insertString(QPoint(0, 0), QStringLiteral("5"), true);
    }
    EXPECT_TRUE(out.text().contains("PickerKbInputField"));
    setModalEditing(mCanvas.canvas(), false);
    mCanvas.canvas()->setObjectName(QString());
}

TEST(PickerAlone, WithoutACanvasADigitIsNotHandled)
{
    Impl impl;
    Event event;
    event.clear();
    event.code = Event::KEYDOWN;
    event.keyIdentifier = '5';
    EXPECT_EQ(impl.handleKeyEvent(&event), 0);
    EXPECT_EQ(impl.mDay, 1);
}

TEST_F(PickerTest, LeftAndRightMoveTheFocusAndWrapWithASound)
{
    ASSERT_TRUE(set("10/5/2008"));
    EXPECT_EQ(impl()->activePosition(), 0);
    EXPECT_EQ(press(Keys::KEY_RIGHT), 1);
    EXPECT_EQ(impl()->activePosition(), 1);
    const void *second = focusedId();
    press(Keys::KEY_RIGHT);
    EXPECT_EQ(impl()->activePosition(), 2);
    EXPECT_NE(focusedId(), second);
    EXPECT_TRUE(gSounds.empty());
    press(Keys::KEY_RIGHT);
    EXPECT_EQ(impl()->activePosition(), 0);
    EXPECT_EQ(gSounds, std::vector<std::string>{"wrap_down"});
    press(Keys::KEY_LEFT);
    EXPECT_EQ(impl()->activePosition(), 2);
    EXPECT_EQ(gSounds, (std::vector<std::string>{"wrap_down", "wrap_down"}));
}

TEST_F(PickerTest, WithoutFieldWrapTheLastFieldPlaysTheErrorSoundAndStays)
{
    ASSERT_TRUE(set("10/5/2008", "1/1/1970", "31/12/2037", "1/1/2000", true, false));
    picker->setSkinnableProperties(QString(), QStringLiteral("bump"));
    press(Keys::KEY_RIGHT);
    press(Keys::KEY_RIGHT);
    const void *focus = focusedId();
    EXPECT_EQ(press(Keys::KEY_RIGHT), 1);
    EXPECT_EQ(impl()->activePosition(), 2);
    EXPECT_EQ(focusedId(), focus);
    EXPECT_EQ(gSounds, std::vector<std::string>{"bump"});
}

TEST_F(PickerTest, SoundNamesOfAtMost32CharactersReplaceTheDefaults)
{
    picker->setSkinnableProperties(QString(33, QLatin1Char('w')), QString());
    EXPECT_EQ(impl()->wrapSound(), QStringLiteral("wrap_down"));
    EXPECT_EQ(impl()->errorSound(), QStringLiteral("error"));
    // 32 characters of two bytes each: kept whole.
    const QString wide(32, QChar(0x00E9));
    picker->setSkinnableProperties(wide, QLatin1String(""));
    EXPECT_EQ(impl()->wrapSound(), wide);
    EXPECT_EQ(impl()->errorSound(), QString());
}

TEST_F(PickerTest, TheSelectKeyTogglesEditingOnlyWhenNotAlwaysEditing)
{
    ASSERT_TRUE(set("10/5/2008"));
    for (int k : {Keys::KEY_CENTER_SELECT, Keys::KEY_SIDE_SELECT, Keys::KEY_SELECT})
        EXPECT_EQ(press(k), 0);
    ASSERT_TRUE(set("10/5/2008", "1/1/1970", "31/12/2037", "1/1/2000", false));
    EXPECT_FALSE(impl()->mbEditing);
    EXPECT_EQ(press(Keys::KEY_UP), 0);
    EXPECT_EQ(press(Keys::KEY_RIGHT), 0);
    EXPECT_EQ(press(Keys::KEY_SELECT), 1);
    EXPECT_EQ(press(Keys::KEY_UP), 1);
    EXPECT_EQ(date(), "11/5/2008");
    EXPECT_EQ(key(Event::KEYUP, Keys::KEY_UP), 1);
    EXPECT_EQ(key(Event::KEYUP, 'x'), 0);
    EXPECT_EQ(press('x'), 0);
}

TEST_F(PickerTest, AHeldArrowActsAgainEachTimeOutWhileRepeatsCome)
{
    ASSERT_TRUE(set("10/5/2008"));
    press(Keys::KEY_UP);
    EXPECT_TRUE(impl()->mpRepeatTimer->isActive());
    EXPECT_EQ(key(Event::KEY_REPEAT, Keys::KEY_UP), 1);
    impl()->onTime();
    EXPECT_EQ(date(), "12/5/2008");
    EXPECT_TRUE(impl()->mpRepeatTimer->isActive());
    key(Event::KEYUP, Keys::KEY_UP);
    impl()->onTime();
    EXPECT_EQ(date(), "12/5/2008");
    EXPECT_FALSE(impl()->mpRepeatTimer->isActive());
    press(Keys::KEY_RIGHT);
    key(Event::KEY_REPEAT, Keys::KEY_RIGHT);
    impl()->onTime();
    EXPECT_EQ(impl()->activePosition(), 2);
    impl()->mpRepeatTimer->stop();
}

TEST_F(PickerTest, TheSkinHearsTheYearFieldAndTheArrowsHeld)
{
    const char *ids[] = {"field3_rect", "Field3", "field3_inc", "field3_dec", "field1_inc", "field1_dec"};
    std::vector<widgettest::CustomEventRecorder> recorders(6);
    for (int i = 0; i < 6; ++i) {
        const NodeRef<DOMElement> element = impl()->getElementByName(ids[i]);
        ASSERT_NE(element, nullptr) << ids[i];
        TIRN::MMS::Element::addEventListener(element->element(), Event::MASK | Event::CUSTOM, &recorders[i],
                                             nullptr, false, false);
    }
    ASSERT_TRUE(set("10/5/2008"));
    press(Keys::KEY_UP);
    key(Event::KEYUP, Keys::KEY_UP);
    press(Keys::KEY_DOWN);
    impl()->mpRepeatTimer->stop();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recorders[i].names, std::vector<std::string>{"year"}) << ids[i];
    EXPECT_EQ(recorders[4].names, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(recorders[5].names, std::vector<std::string>{"press"});
    for (int i = 0; i < 6; ++i) {
        const NodeRef<DOMElement> element = impl()->getElementByName(ids[i]);
        TIRN::MMS::Element::removeEventListener(element->element(), Event::MASK | Event::CUSTOM,
                                                &recorders[i], nullptr, false);
    }
}

TEST_F(PickerTest, ANewSkinKeepsTheDateAndItsBounds)
{
    ASSERT_TRUE(set("10/5/2008", "1/1/2000", "31/12/2010", "1/1/2005", false, false));
    picker->recreate(VESK_CONTENT_DIR "/skins/default/picker/picker.svg");
    picker->realize();
    EXPECT_EQ(date(), "10/5/2008");
    EXPECT_EQ(impl()->mMaxYear, 2010);
    EXPECT_FALSE(impl()->mbFieldWrap);
    EXPECT_FALSE(impl()->mbAlwaysEditing);
}

} // namespace
