// Entry point of the UI tag tests: one QCoreApplication for the whole run.
#include "gui_test_main.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    return vesktest::runGuiTests<QCoreApplication>(argc, argv);
}
