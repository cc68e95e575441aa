#pragma once
// The log function that every source file uses for its diagnostic lines.
//
// A line is printed when its level is at most 7 (kAplogMaxLevel); higher levels are
// dropped before anything is formatted. Printed lines go to the platform log stream
// (libaplog_to_module_ptr) while the platform log is open; before it opens and after
// it closes, to the file named by VESK_APLOG_FILE, or to standard output without it. The function adds nothing of its own: no time stamp, no level, no new line.
//
// Use the macros, not aplogPrintf directly:
//
//   VLOG(5, "could not load %s\n", qPrintable(uri));
//       prints "(file.cpp:42)[~~~~GRENDAVOS~~~~]could not load ..." when 5 <= 7.
//       The file is the source file's own name (no directories), the line that of the
//       call. End the text with "\n" to end the line.
//
//   VLOG_ENTRY("Handler::execute");
//       the entry trace of a function: level 8, so never printed, and the compiler
//       drops it entirely. The argument is a string literal naming class and method.
//
// Levels: 2 to 7 for messages (the lower, the more serious), 8 for entry traces and
// detail that is never printed. The level test is inline, so a dropped line costs one
// comparison (none at all for a constant level); the arguments of a dropped line are
// not evaluated, so never give a log call arguments with side effects.
//
// The format is checked by the compiler like printf's.

#include "platform/aplog/aplog.h"

// The highest level that is printed. Fixed, not a setting.
constexpr int kAplogMaxLevel = 7;

// The tag that every line carries, right after the source position.
#define VESK_LOG_TAG "[~~~~GRENDAVOS~~~~]"

// True when a line of this level is printed.
constexpr bool aplogLevelPrinted(int level)
{
    return level <= kAplogMaxLevel;
}

// Prints one printf-style message at the given level, or drops it (without formatting)
// when the level is above kAplogMaxLevel. One formatted call per message, so lines
// from different threads do not mix within a message.
void aplogPrintf(int level, const char *format, ...) __attribute__((format(printf, 2, 3)));

#define VLOG(level, format, ...)                                                              \
    do {                                                                                      \
        if (aplogLevelPrinted(level))                                                         \
            aplogPrintf((level), "(%s:%d)" VESK_LOG_TAG format, __FILE_NAME__, __LINE__,       \
                        ##__VA_ARGS__);                                                       \
    } while (0)

// Level of entry traces: above the cut-off, so never printed.
constexpr int kAplogTraceLevel = 8;

#define VLOG_ENTRY(qualifiedName)                                                             \
    do {                                                                                      \
        if (aplogLevelPrinted(kAplogTraceLevel))                                              \
            aplogPrintf(kAplogTraceLevel, "Entering function %s\n" VESK_LOG_TAG qualifiedName, \
                        __func__);                                                            \
    } while (0)
