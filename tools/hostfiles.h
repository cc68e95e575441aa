// What the tools' hosts read for a document. A document names the files it
// wants (pictures, other documents), and a document comes from anywhere: a
// file is read only when it is a regular file (never a device, a FIFO or a
// folder, and it is opened without blocking to find out), only up to
// MaxHostFileBytes, and, for a file a document names, only when it lies in
// the document's own folder or below it, or under a folder an option of
// the tool allows.
#ifndef TOOLS_HOSTFILES_H
#define TOOLS_HOSTFILES_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

// The largest file a host reads: the engine's own limit on an unpacked
// document.
const size_t MaxHostFileBytes = (size_t)32 << 20;

// Reads path whole into *bytes (replacing what was there) when it is a
// regular file of at most MaxHostFileBytes. Answers "" or why not.
std::string readHostFile(const char *path, std::vector<uint8_t> *bytes);

// The folders a document's references may be read from.
class ReadRoots
{
public:
    // The folder of documentPath ("." when it names none), and the extra
    // folders an option of the tool allows.
    ReadRoots(const std::string &documentPath, const std::vector<std::string> &extra);

    // Reads the file a document named, as readHostFile does, when it lies
    // (symbolic links followed) inside one of the folders. Answers "" or
    // why not.
    std::string read(const std::string &path, std::vector<uint8_t> *bytes) const;

private:
    std::vector<std::string> mRoots; // real paths, each ending in '/'
};

#endif
