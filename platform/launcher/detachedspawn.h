#pragma once
// Starting a program beside the player without a shell: fork and execv with an
// argument vector. The player does not wait for the program and no zombie is left:
// a short-lived intermediate child starts it and ends at once, so the program is
// adopted by init; the caller only waits for the intermediate child and for the
// program's execv to succeed or fail.
#include <QString>
#include <QStringList>

// The program (argv[0]: an absolute path, a path relative to the working directory,
// or a bare name looked up on PATH) started with the arguments argv[1..]. Empty when
// it was started; otherwise why not ("no such program", the execv error, ...).
QString spawnDetached(const QStringList &argv);
