// Entry point of the widget-layer tests: one ZApplication for the whole run (the
// layers make windows and widgets).
#include "gui_test_main.h"
#include "zapplication.h"

int main(int argc, char **argv)
{
    return vesktest::runGuiTests<ZApplication>(argc, argv);
}
