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
// channel and waits for each one's answer (qcopframe.h), at most WriteTimeoutMs;
// answers how many have it: those that answered that they took it and, unless
// onlyTaken, those that have not answered yet (their event loop is busy; the
// frame waits on a connection they accepted). A listener that closes the
// connection without taking the frame (it refused the connection, or dropped a
// frame it could not use) never counts.
int deliver(const QString &channel, const QByteArray &frame, bool onlyTaken = false);

// Whether another process listens on the channel.
bool anyListener(const QString &channel);

} // namespace QCopSender
