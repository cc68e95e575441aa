#pragma once
// The phone's date format: 0 month-day-year, 1 year-month-day, 2 day-month-year.
// This machine has no phone settings: the answer is 0 unless a test has set another.
// Every call is recorded (platformrecord.h) as "UTIL_DateTime::getDateFormat <code>".
class UTIL_DateTime
{
public:
    static int getDateFormat();

    // Makes getDateFormat answer `format` from now on (any number, so that callers'
    // handling of unknown codes can be tested).
    static void setDateFormat(int format);
};
