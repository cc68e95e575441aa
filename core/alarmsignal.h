#ifndef VESK_CORE_ALARMSIGNAL_H
#define VESK_CORE_ALARMSIGNAL_H

// The script interpreter's runaway check arms a process-wide alarm timer while
// a script runs on the GUI thread, and its handler expects to run on that
// thread. The kernel hands a process-wide signal to any thread that does not
// block it, so every thread of our own that never runs scripts blocks it at
// its start.
void blockAlarmSignalInThisThread();
// Takes it again (the thread that runs scripts, when an earlier block was
// inherited).
void unblockAlarmSignalInThisThread();

#endif
