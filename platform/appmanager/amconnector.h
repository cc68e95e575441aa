// The application manager's connector: how a process tells the phone's
// application manager that an application has started and that it ends.
//
// This machine has no application manager, so the connector keeps the
// identifier of the started application and records each call (see
// platformrecord.h: the platform log, and the file named by
// VESK_PLATFORM_RECORD), one line per call:
//   AM_Connector::appStart {d43d8687-fa70-427d-849e-42d9eab99351}
//   AM_Connector::appExit {d43d8687-fa70-427d-849e-42d9eab99351}
// appExit without an earlier appStart records "AM_Connector::appExit" alone.
#pragma once

#include <QUuid>

class AM_Connector
{
public:
    // The process's one connector. It is never destroyed: an exit handler may
    // call appExit after the statics of the process are gone.
    static AM_Connector *instance();

    AM_Connector(const AM_Connector &) = delete;
    AM_Connector &operator=(const AM_Connector &) = delete;

    // Registers the running process as the application appId.
    void appStart(const QUuid &appId);
    // Tells the application manager that the started application ends.
    void appExit();

    // The application of the last appStart since the last appExit; null when none.
    QUuid runningApp() const { return mAppId; }

private:
    AM_Connector() = default;

    QUuid mAppId;
};
