#pragma once
// The implementation behind PickerWidget: a date in three numeric fields (day, month
// and year, in the order of the phone's date format), kept between an earliest and
// a latest date.
//
// Keys. Up and down step the focused field (day and month wrap around within their
// range, the year stops at the bounds); left and right move the focus between the
// fields (wrapping from the last to the first when field wrap is on); a held arrow
// acts again once a second while key repeats arrive. Digits type into the focused
// field: each is handed to the platform's input method through a short-lived
// PickerKbInputField in numeric mode, which answers with the typed text
// (updateData). A digit may extend the number typed just before it while the
// 500 ms digit window is open: "1" then "2" in the month field gives 12.
//
// The skin shows the fields through the data model (PickerDM answers "field1",
// "field2", "field3", "weekday" and "data" with getPickerAttributeValue) and gets
// custom events: "year" for the four elements of the year's position (so that it
// can widen that field), "press"/"release" for "fieldN_inc"/"fieldN_dec" while an
// arrow is held.
//
// Every date held is valid: days and months are checked against the Gregorian
// month lengths, and a step or typed digit that would leave the bounds is not
// taken (or is clamped to them).
//
// GUI thread only.
#include "ui/core/widgets/svgwidgetimpl.h"

#include <QString>

class PickerKbInputField;
class PickerTimer;

class PickerWidgetImpl : public SVGWidgetImpl
{
public:
    // Field kinds.
    enum FieldKind { DAY = 0, MONTH = 1, YEAR = 2 };

    // How long a further digit may extend the number just typed.
    static constexpr int kDigitWindow = 500;
    // A held arrow acts again after this long while key repeats keep coming.
    static constexpr int kRepeatInterval = 1000;
    // Stored sound names are at most this long (longer ones are refused).
    static constexpr int kMaxSoundName = 32;

    PickerWidgetImpl();
    ~PickerWidgetImpl() override;

    int handleKeyEvent(TIRN::MMS::Event *event) override;
    // A skin realized again after validateAndSetFields is told the year's field
    // (initializeFieldWidth) once more.
    bool realize() override;

    // ---- the handle's operations ----

    // Bounds and fallback are read as day/month/year, the value in the phone's date
    // order. False (nothing but earlier-parsed bounds changed) when a bound or the
    // fallback is not a valid date.
    bool validateAndSetFields(const QString &value, const QString &min, const QString &max,
                              const QString &fallback, bool alwaysEditing, bool fieldWrap);
    void setSkinnableProperties(const QString &wrapSound, const QString &errorSound);
    // "field1".."field3", "weekday", "data"; any other name: the null string.
    QString getPickerAttributeValue(const char *name) const;

    // ---- dates ----

    // The field order of a date format code (0 month-day-year, 1 year-month-day,
    // anything else day-month-year); the first field gets the focus.
    void setDateFormat(int format);
    // The sign of the first difference, years first.
    static int compareDates(int d1, int m1, int y1, int d2, int m2, int y2);
    static int daysInMonth(int month, int year);
    static bool validateDate(int &day, int &month, int &year);
    static bool parseAndValidate(const QString &text, int &day, int &month, int &year, bool localized,
                                 int dateFormat);
    bool parseAndValidate(const QString &text, int &day, int &month, int &year, bool localized) const;
    // The date as the phone writes it ("12/25/2008" in format 0); the null string for
    // an unknown format code.
    QString formDataString() const;

    // ---- steps and typed digits ----

    void increment();
    void decrement();
    void incrementField();
    void decrementField();
    void restrictToBounds();
    void updateDayField(int digit);
    void updateMonthField(int digit);
    void updateYearField(int digit);
    void updatePickerData(int digit);
    // The text the input method typed, read as a decimal number.
    void updateData(const QString &text);
    // The repeat timer's time-out.
    void onTime();

    // ---- the skin ----

    void sendEvent(const char *element, const char *event);
    void initializeFieldWidth();
    void indicateKeyAction(bool press, bool increment);
    // The field the input method types into; null without a canvas.
    void createInputField();

    // The position (0..2) that shows a kind.
    int positionOfKind(int kind) const;
    int activePosition() const { return positionOfKind(mActiveField); }
    bool isDigitWindowOpen() const;
    int dateFormat() const { return mDateFormat; }
    const QString &wrapSound() const { return mWrapSound; }
    const QString &errorSound() const { return mErrorSound; }

    // ---- state, in the order the picker keeps it ----

    int mDay = 1;
    int mMonth = 1;
    int mYear = 1970;
    int mMinDay = 1;
    int mMinMonth = 1;
    int mMinYear = 1970;
    int mMaxDay = 31;
    int mMaxMonth = 12;
    int mMaxYear = 2037;
    int mActiveField = DAY;
    int mFieldKinds[3] = {DAY, MONTH, YEAR};
    PickerTimer *mpDigitTimer;  // owned
    PickerTimer *mpRepeatTimer; // owned
    // Mend: kept as strings; a name of at most 32 characters may hold more than 32
    // bytes, which a fixed byte buffer of 33 would overflow.
    QString mWrapSound = QStringLiteral("wrap_down");
    QString mErrorSound = QStringLiteral("error");
    int mYearDigit = 0;
    PickerKbInputField *mpInputField = nullptr; // owned, only while a digit is delivered
    bool mbAlwaysEditing = true;
    bool mbEditing = true;
    bool mbFieldWrap = true;
    int mRepeatKey = 0;
    bool mbRepeating = false;
    int mDateFormat = 2;
    bool mbFieldsSet = false; // validateAndSetFields succeeded

private:
    bool handleDigit(int key);
    void closeInputField();
    // Takes the stepped copy when it stays within the bounds.
    void takeStep(int day, int month, int year, bool wrapped);
    void moveActiveField(int steps);
};
