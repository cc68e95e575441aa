#include "powermanager.h"

#include "platformrecord.h"

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>

namespace {

// The result VESK_PM_FAIL names for the function, or fallback.
int injectedResult(const QByteArray &function, int fallback)
{
    const char *setting = std::getenv("VESK_PM_FAIL");
    if (!setting || !*setting)
        return fallback;
    int result = fallback;
    for (const QByteArray &pair : QByteArray(setting).split(',')) {
        const int equals = pair.indexOf('=');
        bool isNumber = false;
        const int code = equals < 0 ? 0 : pair.mid(equals + 1).trimmed().toInt(&isNumber);
        if (!isNumber) {
            std::fprintf(stderr, "VESK_PM_FAIL: ignoring \"%s\": expected NAME=CODE\n", pair.constData());
            continue;
        }
        if (pair.left(equals).trimmed() == function)
            result = code;
    }
    return result;
}

int call(const QByteArray &function, int fd, const QByteArray &arguments)
{
    platformRecord(function + ' ' + arguments);
    return injectedResult(function, fd > 0 ? 0 : -1);
}

} // namespace

extern "C" int PM_setupDVFS(int fd, int mode)
{
    return call("PM_setupDVFS", fd, QByteArray::number(fd) + ' ' + QByteArray::number(mode));
}

extern "C" int PM_setupHighSpeed(int fd, int mode)
{
    return call("PM_setupHighSpeed", fd, QByteArray::number(fd) + ' ' + QByteArray::number(mode));
}

extern "C" int PM_app_disconnect(int fd)
{
    return call("PM_app_disconnect", fd, QByteArray::number(fd));
}
