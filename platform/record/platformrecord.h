// Observing the platform layers. The layers that stand in for the phone's
// libraries (application manager, power manager, ...) have no effect of their
// own on this machine, so each call that matters is recorded where a test or a
// person can see it:
//   - one line to the platform log (aplog_printf: the stream of aplog.h while
//     it is open, else the file named by VESK_APLOG_FILE, else standard error);
//   - when the environment variable VESK_PLATFORM_RECORD names a file, the
//     same line appended to that file (created when missing). Every line is
//     written with one append, so several processes may share the file.
#pragma once

#include <QByteArray>

#include <functional>

// Records one call, for example "PM_setupHighSpeed 3 0". The line has no line
// break of its own; one is added.
void platformRecord(const QByteArray &line);

// Fuzzing and benchmarks: while an observer is set, each line goes to it instead
// of the log and the record file. Returns the observer it replaces.
using PlatformRecordObserver = std::function<void(const QByteArray &line)>;
PlatformRecordObserver setPlatformRecordObserver(PlatformRecordObserver observer);
