#pragma once
// The application manager's launcher: starts an installed application by the uid
// of its application-registry entry, and opens a URL in the browser.
//
//   AM_LauncherClient::launchAppObject("calculator", QString(), 0, true, true);
//   AM_LauncherClient::loadURL("http://example.org/");   // 0: the browser starts
//
// launchAppObject looks the uid up in the registry (appregistry/); an application
// whose entry names a command ("exec", split into arguments as a command line is,
// without a shell) is started beside the player (detachedspawn.h); any other entry
// is only recorded. loadURL answers the phone state's "browser.loadurl" code when
// it is not 0; otherwise it starts the program that VESK_BROWSER names with the URL
// as its one argument, when that is set, and answers 0.
//
// Every call is recorded (platformrecord.h):
//   AM_LauncherClient::launchAppObject calculator
//   AM_LauncherClient::loadURL http://example.org/ 0
// GUI thread only.
#include <QString>

class AM_LauncherClient
{
public:
    // Results of launchAppObject and loadURL besides 0 (done). RefusedArgument: a
    // URL, or a word of the registry's command, begins with "-" and would reach the
    // program as an option.
    enum Result { NoSuchObject = 1, StartFailed = 2, EmptyRequest = 3, RefusedArgument = 4 };

    // The initiator and the two flags (in the foreground, with the launch
    // notification) are recorded, not interpreted: this machine has one way to start.
    static int launchAppObject(const QString &uid, const QString &arguments, int initiator,
                               bool foreground, bool notify);
    static int loadURL(const QString &url);
};
