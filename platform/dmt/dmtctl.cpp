#include "dmtctl.h"

#include "dmt.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char *statusText(DmtStatus status)
{
    switch (status) {
    case DMT_OK: return "done";
    case DMT_NOT_INITIALIZED: return "VESK_DMT_FILE is not set";
    case DMT_NOT_FOUND: return "no such node";
    case DMT_BAD_PATH: return "not a device-management path";
    case DMT_IO_ERROR: return "the tree's file could not be read or written";
    case DMT_NO_VALUE: return "the node holds no string";
    }
    return "failed";
}

int fail(const char *program, const char *path, DmtStatus status)
{
    std::fprintf(stderr, "%s: dmt %s: %s\n", program, path, statusText(status));
    return 1;
}

} // namespace

int dmtCommand(const char *program, int argc, char **args)
{
    if (argc == 2 && std::strcmp(args[0], "get") == 0) {
        std::string value;
        if (const DmtStatus status = dmt::readString(args[1], &value))
            return fail(program, args[1], status);
        std::fwrite(value.data(), 1, value.size(), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(args[0], "set") == 0) {
        if (const DmtStatus status = dmt::writeString(args[1], args[2]))
            return fail(program, args[1], status);
        return 0;
    }
    std::fprintf(stderr, "usage: %s dmt get PATH | dmt set PATH VALUE\n", program);
    return 2;
}
