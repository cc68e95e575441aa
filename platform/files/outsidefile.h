// Reading a file that comes from outside the process: a skin, a document, a
// style sheet, a string map, a settings file, an icon, the registry, a sound.
// Any of them may have been swapped for something that is not a file, so every
// reader goes through here and one rule holds for all of them:
//   - only a regular file is read, never a device, a FIFO, a socket or a
//     folder; it is opened without blocking (O_NONBLOCK) to find out, so a FIFO
//     with no writer cannot hold the caller in open();
//   - at most a stated number of bytes (MaxOutsideFileBytes unless the kind of
//     file needs less), checked before and while reading, so a file that grows
//     stops at the limit too;
//   - the file is read whole, or not at all.
#pragma once

#include <QByteArray>
#include <QString>

#include <stddef.h>
#include <sys/stat.h>
#include <stdint.h>
#include <string>
#include <vector>

// The largest outside file read: the SVG engine's own limit on an unpacked document.
const size_t MaxOutsideFileBytes = size_t(32) << 20;

// Reads path whole into *bytes (replacing what was there) under the rule above.
// Answers "" or why not ("not a regular file (a FIFO)", "larger than N bytes",
// the system's error text); *bytes is left empty when not read. Logs nothing.
std::string readOutsideFile(const char *path, std::vector<uint8_t> *bytes,
                            size_t limit = MaxOutsideFileBytes);
std::string readOutsideFile(const char *path, QByteArray *bytes, size_t limit = MaxOutsideFileBytes);

enum class OutsideRead {
    Read,    // *bytes holds the whole file
    Missing, // no file by that name (nothing logged: many files are optional)
    Refused, // not read; one line naming the file and why went to the platform log
             // (aplog.h: standard output unless the log is open or VESK_APLOG_FILE is set)
};

// Reads path whole into *bytes as above; a refusal is logged as one line:
//   cannot read "<path>": <why>
// and the why is also given in *why where asked for.
OutsideRead loadOutsideFile(const QString &path, QByteArray *bytes, size_t limit = MaxOutsideFileBytes,
                            QString *why = nullptr);

// loadOutsideFile's answer as a plain yes or no.
bool outsideFileRead(const QString &path, QByteArray *bytes, size_t limit = MaxOutsideFileBytes);

// As readOutsideFile and loadOutsideFile, for the files read again each time a
// screen is shown: a file that did not change since it was last read this way is
// not opened again (outsidefilecache.h tells when it counts as unchanged, and
// the bound).
std::string readShownFile(const char *path, QByteArray *bytes, size_t limit = MaxOutsideFileBytes);
OutsideRead loadShownFile(const QString &path, QByteArray *bytes, size_t limit = MaxOutsideFileBytes,
                          QString *why = nullptr);

// loadShownFile for a file whose status the caller took a moment before, finding
// it (a skin file looked up in the skin's folders): that status stands for the
// look the cache would take. *status ends as the status of the file the bytes
// came from (its device and inode name the file shown).
OutsideRead loadShownFile(const QString &path, struct stat *status, QByteArray *bytes,
                          size_t limit = MaxOutsideFileBytes);

// How many files the readers above have opened in this process: what a test
// counts to see that a file was not read again.
unsigned long outsideFilesOpened();

// For a reader that hands the file's name on (the sound player): whether the
// file at path may be read under the rule, without reading it. Read means "it
// may"; a refusal is logged as loadOutsideFile logs it.
OutsideRead checkOutsideFile(const QString &path, size_t limit = MaxOutsideFileBytes);

// checkOutsideFile for a file checked again each time it is used (a key's click
// sound): a file that passed and did not change since (outsidefilecache.h) is not
// opened again.
OutsideRead checkShownFile(const QString &path, size_t limit = MaxOutsideFileBytes);

// For a reader that maps the file (script files): opens path under the rule and
// answers the descriptor, its status in *status, or -1; *read tells which, and a
// refusal is logged as loadOutsideFile logs it. The caller closes the descriptor.
int openOutsideFile(const QString &path, struct stat *status, OutsideRead *read,
                    size_t limit = MaxOutsideFileBytes);
