// Entry point of the editor tag tests: one ZApplication for the whole run (the tag
// registers the canvas with the platform's application object; the editor's input
// field takes its input modes there).
#include "gui_test_main.h"
#include "zapplication.h"

int main(int argc, char **argv)
{
    return vesktest::runGuiTests<ZApplication>(argc, argv);
}
