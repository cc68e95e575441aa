#pragma once
// Replacing a file that holds what a user stored (a registry, settings, the phone
// state, a store of applications, a string map), so that a failure never loses
// the old content:
//   - only a regular file, or a name where nothing is yet, is ever replaced: a
//     device, a FIFO, a socket or a folder at that name is refused without being
//     opened (opening a FIFO would wait for a peer);
//   - the new content goes to a temporary file beside the old one, is synced, and
//     is renamed over it, so that a crash or a full disk leaves the old file whole;
//     the new file keeps the old one's permissions;
//   - in a folder that allows no new file (usual on a phone's file systems, where
//     the file itself is writable) the file is written in place instead: the space
//     for a longer content is reserved first, so a full disk is found before a
//     byte changes, then the content is written, cut to length and synced.
// A symbolic link is followed: the file it names is replaced, the link stays.
//
//   QString why;
//   if (!replaceStoredFile(path, bytes, &why))
//       log("cannot write " + path + ": " + why);
#include <QByteArray>
#include <QString>

// Whether the path names a regular file or nothing at all (a missing file whose
// folder exists or not); else false with the reason.
bool isReplaceableStoredFile(const QString &path, QString *why = nullptr);

// Replaces the file's content as above; false, with the reason, when it was not
// written (the old content, or no file, stays).
bool replaceStoredFile(const QString &path, const QByteArray &contents, QString *why = nullptr);
