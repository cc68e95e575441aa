// Entry point of the editor tests: one ZApplication for the whole run (the input
// field's input modes go to the platform's application object; the canvas is a
// widget).
#include "gui_test_main.h"
#include "zapplication.h"

int main(int argc, char **argv)
{
    return vesktest::runGuiTests<ZApplication>(argc, argv);
}
