// Script fuzz targets: the interpreter's runaway check runs on the alarm
// signal, which the kernel hands to any thread that does not block it. The
// fuzzer's own threads, made after LLVMFuzzerInitialize, inherit the block;
// the first input takes the signal again in the thread that runs the scripts.
#ifndef VESK_FUZZ_SCRIPT_ALARMS_H
#define VESK_FUZZ_SCRIPT_ALARMS_H

#include "core/alarmsignal.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    blockAlarmSignalInThisThread();
    return 0;
}

inline void takeScriptAlarms()
{
    static bool taken = false;
    if (taken)
        return;
    taken = true;
    unblockAlarmSignalInThisThread();
}

#endif
