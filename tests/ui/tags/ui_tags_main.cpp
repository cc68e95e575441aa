// Entry point of the UI tag tests: one QApplication for the whole run (the widgets
// draw through the canvas, which is a widget).
#include "gui_test_main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return vesktest::runGuiTests<QApplication>(argc, argv);
}
