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
// Whether this thread blocks it, as the kernel says.
bool alarmSignalBlockedInThisThread();
// How many times this process asked the kernel whether a thread blocks it.
unsigned long alarmSignalMaskQueries();

// Lets the alarm reach this thread while it lives (a script runs under the
// interpreter's runaway check), then gives the thread back the block it had. The
// player's GUI thread blocks the alarm from its start and takes it only so: every
// thread started from it outside a script (Qt's own, the display's) inherits the
// block, whenever it starts. The thread's block is remembered from the calls
// above, so that taking the alarm for a script costs no question to the kernel.
class AlarmSignalTaken
{
public:
    AlarmSignalTaken();
    ~AlarmSignalTaken();
    AlarmSignalTaken(const AlarmSignalTaken &) = delete;
    AlarmSignalTaken &operator=(const AlarmSignalTaken &) = delete;

private:
    bool mWasBlocked;
};

#endif
