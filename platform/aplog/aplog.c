#include "aplog.h"

#include <stdlib.h>
#include <string.h>

FILE *libaplog_to_module_ptr = NULL;

static char g_module[64];
static int g_owns_stream;

int _aplog_init_orig(const char *module)
{
    if (libaplog_to_module_ptr)
        return 0;
    const char *path = getenv("VESK_APLOG_FILE");
    FILE *stream = stdout;
    if (path && *path) {
        stream = fopen(path, "a");
        if (!stream)
            return -1;
        setvbuf(stream, NULL, _IOLBF, 0);
    }
    g_owns_stream = stream != stdout;
    snprintf(g_module, sizeof g_module, "%s", module ? module : "");
    libaplog_to_module_ptr = stream;
    return 0;
}

void _aplog_exit_orig(void)
{
    FILE *stream = libaplog_to_module_ptr;
    if (!stream)
        return;
    libaplog_to_module_ptr = NULL;
    if (g_owns_stream)
        fclose(stream);
    else
        fflush(stream);
    g_owns_stream = 0;
    g_module[0] = '\0';
}

void aplog_vprintf(FILE *fallback, const char *format, va_list args)
{
    /* Read the stream once, so that the test and the write see the same one. */
    FILE *stream = libaplog_to_module_ptr;
    if (stream) {
        vfprintf(stream, format, args);
        return;
    }
    const char *path = getenv("VESK_APLOG_FILE");
    FILE *file = path && *path ? fopen(path, "a") : NULL;
    if (!file) {
        vfprintf(fallback, format, args);
        fflush(fallback);
        return;
    }
    vfprintf(file, format, args);
    fclose(file);
}

void aplog_printf(FILE *fallback, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    aplog_vprintf(fallback, format, args);
    va_end(args);
}

const char *aplog_module_name(void)
{
    return g_module;
}
