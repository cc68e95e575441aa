#pragma once
// The application-lock session: the canvas sets the status 0 a few seconds after the
// last key press, which lets the phone's application lock ask for its code again.
// This machine has no application lock: the call is recorded (platformrecord.h) as
// "UTIL_SetAppLockSessionStatus <status>" and the status kept for tests.
void UTIL_SetAppLockSessionStatus(int status);

// The last status set, or -1 when none was.
int appLockSessionStatus();
