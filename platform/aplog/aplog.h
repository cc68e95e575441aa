/* The platform log: a stdio stream that every log function writes to once the
 * log is initialised. Until then the stream is null and log lines go to
 * standard output. */
#ifndef APLOG_H
#define APLOG_H

#include <stdarg.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Null until _aplog_init_orig, null again after _aplog_exit_orig. */
extern FILE *libaplog_to_module_ptr;

/* Opens the platform log for the named module. The stream is the file named by
 * the environment variable VESK_APLOG_FILE (opened for appending, line
 * buffered) or, without it, standard output. Answers 0 on success, -1 when the
 * file cannot be opened (the stream then stays null). A second call while the
 * log is open changes nothing and answers 0. */
int _aplog_init_orig(const char *module);

/* Flushes and closes the stream, leaving it null. */
void _aplog_exit_orig(void);

/* Writes one printf-style message to the platform log: the open stream; while
 * the log is closed (before _aplog_init_orig, after _aplog_exit_orig) the file
 * named by VESK_APLOG_FILE, appended to, so that a process that names a log file
 * finds all of its lines there; without that variable (or when the file cannot
 * be opened) the fallback stream. */
void aplog_vprintf(FILE *fallback, const char *format, va_list args);
void aplog_printf(FILE *fallback, const char *format, ...) __attribute__((format(printf, 2, 3)));

/* The module name given to _aplog_init_orig, or "" when the log is closed. */
const char *aplog_module_name(void);

#ifdef __cplusplus
}
#endif

#endif
