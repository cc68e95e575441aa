// Entry point of the hosting tests: one QApplication for the whole run (the canvas
// is a widget).
#include "gui_test_main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return vesktest::runGuiTests<QApplication>(argc, argv);
}
