// Where the channel sockets live. Every process that listens on a channel
// serves one socket for it, named by its process id in decimal, in a directory
// of that channel:
//
//   <root>/<channel directory>/<pid>
//
// root is $VESK_QCOP_DIR when that is set (tests and a second player use it to
// stay apart from a running player), else $XDG_RUNTIME_DIR/vesk-qcop, else
// /tmp/vesk-qcop-<uid>. Directories are made with mode 0700 and used only when
// they are real directories owned by this user.
//
// The channel directory is the channel's UTF-8 name percent-encoded (everything
// but letters, digits, '-', '_' and '~'), so "PYM/System" is "PYM%2FSystem".
// A name that encodes to more than 64 bytes uses '=' and the hex SHA-1 of the
// name instead, keeping socket paths within the system's limit.
#pragma once

#include <QString>

namespace QCopDirectory {

QString root();
QString channelName(const QString &channel);
QString channelDir(const QString &channel);
QString socketPath(const QString &channel, qint64 pid);

// Makes the channel's directory (and the root) when missing and checks them;
// false, with a log line, when they cannot be used.
bool prepareChannelDir(const QString &channel);

// Whether a file name in a channel directory names a listener's socket.
bool isSocketName(const QString &fileName);

} // namespace QCopDirectory
