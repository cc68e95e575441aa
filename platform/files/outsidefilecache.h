// The files read again each time a screen is shown (a view's document, its skins,
// its style sheets) kept as they were read, so that showing a screen again opens
// and reads none of them that did not change.
//
// A file is served from here only while it is the very file that was read: the
// same device and inode, size, modification and change times as then. A file
// changed, replaced, renamed over or swapped for something that is no file is
// read again under the one rule (outsidefile.h). A file modified less than two
// seconds before it was read is not kept: its times move in coarse steps, and a
// write within the same step would not show in them.
//
// The bytes are only ever copied out (QByteArray shares them until written): a
// reader parses its own copy, so every show is a fresh load of the file.
//
// Bound: files of at most kMaxEntryBytes, kBudgetBytes in all; past the budget the
// files used longest ago go first.
//
// Files only checked and handed on by name (a key's click sound) are kept as the
// status they passed with, kMaxCheckedFiles of them, the one checked longest ago
// going first.
#pragma once

#include <QByteArray>

#include <stddef.h>
#include <sys/stat.h>

class OutsideFileCache
{
public:
    static constexpr size_t kBudgetBytes = size_t(1) << 20;
    static constexpr size_t kMaxEntryBytes = size_t(256) << 10;
    static constexpr int kMaxCheckedFiles = 32;

    // The bytes kept for path when status (the file's as it is now) shows the
    // same file; false when there are none or the file changed.
    static bool find(const char *path, const struct stat &status, QByteArray *bytes);
    // Keeps the bytes read from path, whose status was taken before they were read.
    static void store(const char *path, const struct stat &status, const QByteArray &bytes);

    // Whether path passed the check as the very file status shows.
    static bool passed(const char *path, const struct stat &status);
    // Keeps that path passed the check with this status (taken on the open file).
    static void keepPassed(const char *path, const struct stat &status);

    // Forgets every file (a new skin: every file is read again).
    static void clear();
    static size_t heldBytes();
    static int fileCount();
};
