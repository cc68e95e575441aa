// Replays a fuzz target's corpus without libFuzzer: every file named on the
// command line (or found in a directory named there) is fed once to the
// target's entry point, so every input that once crashed stays a regression test.
// -timeout=N (as libFuzzer takes it) aborts, naming the input, when one input
// takes more than N seconds of processor time (not of the clock, so that a
// busy machine does not fail it): an input that once hung stays a test too.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/time.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

static unsigned gTimeout = 0;
static char gCurrent[4096];

static void onTimeout(int)
{
    const char prefix[] = "timeout: input ran too long: ";
    (void)!write(2, prefix, sizeof prefix - 1);
    (void)!write(2, gCurrent, strlen(gCurrent));
    (void)!write(2, "\n", 1);
    _exit(70);
}

static int replay(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    snprintf(gCurrent, sizeof gCurrent, "%s", file.c_str());
    itimerval limit{};
    limit.it_value.tv_sec = gTimeout;
    setitimer(ITIMER_VIRTUAL, &limit, nullptr);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    limit.it_value.tv_sec = 0;
    setitimer(ITIMER_VIRTUAL, &limit, nullptr);
    return 1;
}

int main(int argc, char **argv)
{
    int count = 0;
    std::signal(SIGVTALRM, onTimeout);
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "-timeout=", 9) == 0) {
            gTimeout = (unsigned)std::strtoul(argv[i] + 9, nullptr, 10);
            continue;
        }
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto &entry : std::filesystem::directory_iterator(p))
                if (entry.is_regular_file())
                    count += replay(entry.path());
        } else {
            count += replay(p);
        }
    }
    std::printf("replayed %d inputs\n", count);
    return count > 0 ? 0 : 1;
}
