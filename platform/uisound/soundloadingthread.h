#pragma once
// The sound backend's sample-loading thread, seen from outside: Qt Multimedia loads
// every sound effect's wave file on one process-wide thread of its own, started on
// demand and ended when no sample is left to load. Deleting an effect while that
// thread runs waits, unbounded, for it to end; this watcher lets the UI sound player
// wait for it with a bound first.
//
//   if (waitForSoundLoadingThread(1000))
//       ...  // no sample is loading: effects go without waiting
//
// The thread is found by its name in /proc/self/task (Linux); where it cannot be
// found it counts as not running. GUI thread or any.

// Whether the sample-loading thread runs now.
bool soundLoadingThreadRuns();

// Waits until the sample-loading thread has ended, at most boundMs milliseconds.
// Returns whether it has (true at once when it does not run).
bool waitForSoundLoadingThread(int boundMs);
