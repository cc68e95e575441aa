#pragma once
// The player's command line:
//
//   vesk-player [options] [words...] <start document> <power-manager descriptor>
//
// The last argument is the power-manager descriptor (a number; anything else reads
// as 0), the second-to-last the start document (a VESK URI such as
// "view:flows/mainmenu/Mainmenu.xml"). The options are read from every argument but
// the last, so that the descriptor is never taken for an option or its argument:
//
//   -b                 start in the background
//   -x, --noxm         the link to the peer process is off (the default)
//   -m, --withxm       the link to the peer process is on
//   -X, --noexit       ending the last flow does not end the process
//   -V, --record ARG, --replay ARG, --capture ARG, --fullspeed
//                      accepted and only logged
// A later option overrides an earlier one (-m -x leaves the link off).
#include <QByteArray>

struct CommandLine
{
    // False for an option not in the table, a missing option argument, or fewer than
    // two arguments: the caller prints the usage text and ends with status 255.
    bool valid = false;
    bool background = false;
    bool allowXm = false;
    bool noExit = false;
    QByteArray startDocument;
};

// The power-manager descriptor: the last argument as a number (0 when it is none,
// out of range, or when there are fewer than two arguments).
int powerManagerDescriptor(int argc, char **argv);

// Parses the command line (getopt_long may reorder argv in front of the descriptor).
CommandLine parseCommandLine(int argc, char **argv);

// The usage text, on standard error.
void printUsage(const char *program);

// The exit status of a rejected command line (exit code -1).
constexpr int kUsageExitStatus = 255;
