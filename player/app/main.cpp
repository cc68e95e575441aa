// vesk-player: the user-interface process of the phone. See playerstartup.h.
#include "player/app/playerstartup.h"

int main(int argc, char **argv)
{
    return PlayerStartup().run(argc, argv);
}
