#pragma once
// The canonical form of a path (absolute, with symbolic links, "." and ".."
// resolved), asked for again on every show of a view for its document, its
// scripts and its style sheets, and for the document roots on every root check.
//
// Resolving (realpath) reads every link of the path, a system call per folder.
// An absolute path resolved before is answered from memory while one stat() of
// the path and one lstat() of the remembered answer both give the device and
// inode the answer had when it was resolved: the answer still names the very
// file the path leads to, and its last part is still no link. Any other outcome
// resolves again. The answer so given names the file a fresh resolve finds, not
// always by the same name: names on the way that change yet still lead to that
// file (a folder renamed and a link left at its old name) keep the old answer.
// A path that leads to no file (stat() fails) gives nothing without resolving.
// A relative path is kept under its absolute form (the working directory joined
// to it).
//
// Bound: kMaxPaths answers, the one used longest ago dropped first; emptied on a
// skin change and whenever the document roots are set.
#include <QString>

class CanonicalPaths
{
public:
    static constexpr int kMaxPaths = 256;

    // The canonical form of path; the empty path unchanged; empty when the path
    // does not resolve.
    static QString of(const QString &path);

    // Forgets every remembered answer.
    static void forget();

    // How many times a path was resolved with realpath in this process: what a
    // test counts to see that a path was not resolved again.
    static unsigned long resolved();
};
