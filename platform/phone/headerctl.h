#pragma once
// The "header-status" and "header-register" commands of vesk-phonectl: they send
// the header service's messages (zheader.h) on "headerregister", as an application
// that changes or registers its status icons would.
//
//   header-status ID STATUS                    APP_STATUSCHANGE_MSG; also stores
//                                              STATUS as "header.<ID>" when that is
//                                              a key of the phone state
//   header-register STATUS PRIORITY RECORD...  APP_REGISTER_MSG with one record per
//                                              RECORD, written "STATUS:A,B,C,D" (the
//                                              record's status and its four names)
//
// Answers the exit status (0 sent, 1 nobody listening, 2 usage error), or -1 when
// the arguments are no header command.
//
// The "signal" command emits a signal of the phone's message receiver
// (phonemsgreceiver.h) in a running player:
//
//   signal NAME [ARG]   the signal NAME with the integer ARG (0 when left out)
//
// with the same exit statuses (an unknown NAME is a usage error).
#include <QStringList>

int headerCommand(const QStringList &arguments);
int signalCommand(const QStringList &arguments);
