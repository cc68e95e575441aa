// Entry point of the widget-layer tests: one ZApplication for the whole run (the
// layers make windows and widgets), under Qt's offscreen platform. Listing the tests,
// as the build does with no platform and no leak suppressions set, makes none: Qt's
// offscreen platform does not free its screen when the application object goes.
#include "capture.h"
#include "zapplication.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vesktest::keepPlatformFilesInBuildTree();
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ZApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
