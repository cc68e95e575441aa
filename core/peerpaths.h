#pragma once
// Where the files shared with the peer process live: its state-report pipe "xm",
// the player's request pipe "x2z-<pid>" and the peer marker files under "xp".
//
// They live in "/tmp" unless the environment variable VESK_PEER_DIR names another
// directory, so that tests and a second player stay apart from a running one:
//   peerPath("xm")                  "/tmp/xm"        or "$VESK_PEER_DIR/xm"
//   peerPath("x2z-1234")            "/tmp/x2z-1234"  or "$VESK_PEER_DIR/x2z-1234"
// The directory is read at every call; it is used as given (not created).
#include <QString>

// The directory of the peer files: $VESK_PEER_DIR when set and not empty, else "/tmp".
QString peerDirectory();
// The named file in that directory.
QString peerPath(const QString &name);
