// vesk-player: the user-interface process of the phone. See playerstartup.h.
#include "player/app/playerstartup.h"

#include <cstdio>

int main(int argc, char **argv)
{
    // Scripts' println, the log lines and the turbo-mode lines all go to standard
    // output; whoever reads it through a pipe or a file sees each line as it is
    // written, as on a terminal, not in blocks.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return PlayerStartup().run(argc, argv);
}
