// Which file a name leads to, as the file system knows it: its device and inode.
// Two names lead to the same file when their identities are equal, whatever
// symbolic links, hard links, "." or ".." lie between; finding it takes one stat()
// where resolving the name's every folder (realpath) takes a call per folder.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;

    // The file path leads to; none (isKnown() false) when there is no such file.
    static FileIdentity of(const char *path)
    {
        struct stat status;
        if (!path || ::stat(path, &status) != 0)
            return {};
        return {status.st_dev, status.st_ino};
    }

    // The entry path names itself, a symbolic link not followed: for a name
    // already canonical, the same identity as of() only while its last part is
    // still no link.
    static FileIdentity ofEntry(const char *path)
    {
        struct stat status;
        if (!path || ::lstat(path, &status) != 0)
            return {};
        return {status.st_dev, status.st_ino};
    }

    bool isKnown() const { return inode != 0; }
    bool operator==(const FileIdentity &other) const { return device == other.device && inode == other.inode; }
};
