#pragma once
// The process-wide settings: "config.ini" from the working directory, read once at
// first use and never reloaded or written. Every lookup of a missing setting answers
// "" or 0; callers apply their own defaults.
//
// Sections and keys read by the core runtime and the player:
//   debugging: log_level, trace_method, perf_on, mem_on, debug_log, error_log, perf_log
//   docroot:   vesk, style, user, removable, olduriroot
//   player:    preload (data source names separated by ";")
// Other subsystems read further keys ("debugging", "font", "skinning").

#include "core/settingsfile.h"

class GlobalSettings : public SettingsFile
{
public:
    // The file that is read, relative to the working directory.
    static const char *const cFileName;

    // The one instance, built (and the file read) on the first call. Anything that reads
    // settings at start-up reaches them through here, so they exist before it and
    // outlive it.
    static GlobalSettings *getGlobalSettings();

private:
    GlobalSettings();
};
