#include "core/aplogprintf.h"

#include <cstdarg>
#include <cstdio>

void aplogPrintf(int level, const char *format, ...)
{
    if (!aplogLevelPrinted(level))
        return;
    va_list args;
    va_start(args, format);
    aplog_vprintf(stdout, format, args);
    va_end(args);
}
