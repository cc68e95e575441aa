/* The power manager's client calls. Whoever starts a process in the high-speed
 * mode hands it a descriptor of its power-manager connection; the process uses
 * it to switch frequency scaling back on, to leave the high-speed mode and to
 * disconnect.
 *
 * This machine has no power manager. Each call is recorded (see
 * platformrecord.h: the platform log, and the file named by
 * VESK_PLATFORM_RECORD) as the function's name and its arguments in decimal:
 *   PM_setupDVFS 3 1
 *   PM_setupHighSpeed 3 0
 *   PM_app_disconnect 3
 * and answers 0 (success), or -1 for a descriptor that is not positive (no
 * connection). The descriptor is never closed: it is not known to be ours.
 *
 * To exercise a caller's failure handling, VESK_PM_FAIL may name results to
 * answer instead, as "NAME=CODE" pairs separated by commas, for example
 * "PM_setupDVFS=-5,PM_setupHighSpeed=-2". Malformed pairs are logged and ignored. */
#ifndef POWERMANAGER_H
#define POWERMANAGER_H

#ifdef __cplusplus
extern "C" {
#endif

/* Modes of PM_setupDVFS: frequency scaling switched on. */
#define PM_APP_DVFS_ENABLE 1
/* Modes of PM_setupHighSpeed: the high-speed period is over, normal clock. */
#define PM_APP_HS_FINISHED 0

int PM_setupDVFS(int fd, int mode);
int PM_setupHighSpeed(int fd, int mode);
int PM_app_disconnect(int fd);

#ifdef __cplusplus
}
#endif

#endif
