// The sending side towards other processes: every socket in a channel's
// directory (qcopdirectory.h) but this process's own belongs to a listener. A
// socket that refuses the connection (or has vanished) belongs to a process
// that is gone; it is removed.
#pragma once

#include <QByteArray>
#include <QString>

namespace QCopSender {

// Timeouts of one connection: connecting, and writing one frame.
constexpr int ConnectTimeoutMs = 2000;
constexpr int WriteTimeoutMs = 3000;

// Writes the frame to the socket of every other process listening on the
// channel; answers how many took it whole, or, with taken, how many answered
// that they took it (qcopframe.h).
int deliver(const QString &channel, const QByteArray &frame, bool taken = false);

// Whether another process listens on the channel.
bool anyListener(const QString &channel);

} // namespace QCopSender
