#include "player/app/commandline.h"

#include "core/aplogprintf.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include <getopt.h>

namespace {

// Long options without a flag pointer: each answers its letter ("record" r, "replay"
// p, "capture" c, "fullspeed" f).
const option kLongOptions[] = {
    {"noxm", no_argument, nullptr, 'x'},
    {"withxm", no_argument, nullptr, 'm'},
    {"noexit", no_argument, nullptr, 'X'},
    {"record", required_argument, nullptr, 'r'},
    {"replay", required_argument, nullptr, 'p'},
    {"capture", required_argument, nullptr, 'c'},
    {"fullspeed", no_argument, nullptr, 'f'},
    {nullptr, 0, nullptr, 0},
};

const char kShortOptions[] = "bxmVX";

} // namespace

void printUsage(const char *program)
{
    std::fprintf(stderr, "\n\n\n\nUsage: %s ", program ? program : "vesk-player");
    std::fprintf(stderr, "[--noxm|-x][-X] [-m] <XML File>\n\n\n\n");
}

int powerManagerDescriptor(int argc, char **argv)
{
    if (argc < 3 || !argv)
        return 0;
    // As atoi reads it (leading number, else 0), but a number out of range, which
    // atoi leaves undefined, means no connection either.
    errno = 0;
    const long value = std::strtol(argv[argc - 1], nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return 0;
    return int(value);
}

CommandLine parseCommandLine(int argc, char **argv)
{
    CommandLine line;
    // Without a start document and a descriptor there is nothing to read them from.
    if (argc < 3 || !argv)
        return line;

    // Start afresh, whatever an earlier parse left behind.
    optind = 0;
    const int optionArgc = argc - 1;
    for (;;) {
        const int code = getopt_long(optionArgc, argv, kShortOptions, kLongOptions, nullptr);
        if (code == -1)
            break;
        switch (code) {
        case 'b':
            line.background = true;
            break;
        case 'x':
            line.allowXm = false;
            break;
        case 'm':
            line.allowXm = true;
            break;
        case 'X':
            line.noExit = true;
            break;
        case 'V':
        case 'r':
        case 'p':
        case 'c':
        case 'f':
            VLOG(4, "getopt returned character code %d\n", code);
            break;
        default:
            // '?': unknown option or missing argument; getopt has said which.
            return line;
        }
    }
    line.startDocument = QByteArray(argv[argc - 2]);
    line.valid = true;
    return line;
}
