#include "core/aplogprintf.h"

#include <cstdarg>
#include <cstdio>

void aplogPrintf(int level, const char *format, ...)
{
    if (!aplogLevelPrinted(level))
        return;
    va_list args;
    va_start(args, format);
    // Read the stream once, so that the test and the write see the same one.
    if (FILE *stream = libaplog_to_module_ptr)
        std::vfprintf(stream, format, args);
    else
        std::vprintf(format, args);
    va_end(args);
}
