// What the tools' hosts read for a document. A document names the files it
// wants (pictures, other documents), and a document comes from anywhere: a
// file is read only as readOutsideFile allows (outsidefile.h) and, for a file
// a document names, only when it lies in the document's own folder or below
// it, or under a folder an option of the tool allows.
#ifndef TOOLS_HOSTFILES_H
#define TOOLS_HOSTFILES_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

#include "platform/files/outsidefile.h"

// The folders a document's references may be read from.
class ReadRoots
{
public:
    // The folder of documentPath ("." when it names none), and the extra
    // folders an option of the tool allows.
    ReadRoots(const std::string &documentPath, const std::vector<std::string> &extra);

    // Reads the file a document named, as readOutsideFile does, when it lies
    // (symbolic links followed) inside one of the folders. Answers "" or
    // why not.
    std::string read(const std::string &path, std::vector<uint8_t> *bytes) const;

private:
    std::vector<std::string> mRoots; // real paths, each ending in '/'
};

#endif
