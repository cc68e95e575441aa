#include "utildatetime.h"

#include "platformrecord.h"

#include <atomic>

namespace {

std::atomic<int> gDateFormat{0};

} // namespace

int UTIL_DateTime::getDateFormat()
{
    const int format = gDateFormat.load();
    platformRecord("UTIL_DateTime::getDateFormat " + QByteArray::number(format));
    return format;
}

void UTIL_DateTime::setDateFormat(int format)
{
    gDateFormat.store(format);
}
