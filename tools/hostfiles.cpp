#include "hostfiles.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>

namespace {

/* The real path of path, or "" with *why set. */
std::string realPathOf(const std::string &path, std::string *why)
{
    char *real = realpath(path.c_str(), nullptr);
    if (!real) {
        *why = strerror(errno);
        return "";
    }
    std::string answer = real;
    free(real);
    return answer;
}

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

ReadRoots::ReadRoots(const std::string &documentPath, const std::vector<std::string> &extra)
{
    std::vector<std::string> folders = extra;
    folders.insert(folders.begin(), folderOf(documentPath));
    for (const std::string &folder : folders) {
        std::string why;
        std::string real = realPathOf(folder, &why);
        if (real.empty())
            continue;
        if (real.back() != '/')
            real += '/';
        mRoots.push_back(real);
    }
}

std::string ReadRoots::read(const std::string &path, std::vector<uint8_t> *bytes) const
{
    bytes->clear();
    std::string why;
    const std::string real = realPathOf(path, &why);
    if (real.empty())
        return why;
    for (const std::string &root : mRoots) {
        if (real.compare(0, root.size(), root) == 0)
            return readOutsideFile(real.c_str(), bytes);
    }
    return "outside the document's folder";
}
