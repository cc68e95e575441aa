#pragma once
// The registry commands of vesk-phonectl:
//   app add UID FOLDER [KEY=VALUE...]     a new object at the end of FOLDER (type=1 for a folder)
//   app remove UID                        the object and everything inside it
//   app update UID KEY=VALUE...           changes fields of the object
//   app move UID FOLDER [POSITION]        into FOLDER, at POSITION (default: the end)
//   card plug | card unplug               a memory card inserted or removed
// KEY is a field of the registry file ("names", "bigIcon", "appType", ...). A
// running player that listens on "VESK/AppRegistry" applies the change, saves its
// file and signals it; with nobody listening the command changes the file that
// VESK_APP_REGISTRY names (and, for the card, the phone state) itself.
#include <QStringList>

// Answers the exit status: 0 done, 1 refused or not written, 2 a usage error
// (with the usage on standard error); -1 when the arguments are no registry
// command at all.
int appRegistryCommand(const QStringList &arguments);
