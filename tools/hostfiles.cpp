#include "hostfiles.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string tooLarge()
{
    return "larger than " + std::to_string(MaxHostFileBytes) + " bytes";
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

/* Whether st is a regular file of an allowed size; "" or why not. */
std::string checkStat(const struct stat &st)
{
    if (!S_ISREG(st.st_mode))
        return "not a regular file (" + kindOf(st.st_mode) + ")";
    if ((uintmax_t)st.st_size > MaxHostFileBytes)
        return tooLarge();
    return "";
}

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

std::string readHostFile(const char *path, std::vector<uint8_t> *bytes)
{
    bytes->clear();
    /* Looked at before it is opened: opening some devices does something. */
    struct stat st;
    if (stat(path, &st) != 0)
        return strerror(errno);
    std::string why = checkStat(st);
    if (!why.empty())
        return why;
    /* Without blocking: what is opened may have been swapped for a FIFO
     * since; it is checked again once open. */
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return strerror(errno);
    if (fstat(fd, &st) != 0 || !(why = checkStat(st)).empty()) {
        close(fd);
        return why.empty() ? strerror(errno) : why;
    }
    bytes->reserve((size_t)st.st_size);
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            why = strerror(errno);
            break;
        }
        if (n == 0)
            break;
        /* A file that grows while it is read stops at the limit too. */
        if (bytes->size() + (size_t)n > MaxHostFileBytes) {
            why = tooLarge();
            break;
        }
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    close(fd);
    if (!why.empty())
        bytes->clear();
    return why;
}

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
            return readHostFile(real.c_str(), bytes);
    }
    return "outside the document's folder";
}
