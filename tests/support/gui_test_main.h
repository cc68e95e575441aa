#pragma once
// The main of a test program whose tests need a GUI application object (widgets,
// windows): one application of type App for the whole run, under Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise. Listing the tests, as the build
// does, makes none: Qt's offscreen platform does not free its screen when the
// application object goes, and the build lists the tests with no leak suppressions.
//
//   int main(int argc, char **argv) { return vesktest::runGuiTests<QApplication>(argc, argv); }
#include "capture.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace vesktest {

template <typename App>
int runGuiTests(int argc, char **argv)
{
    keepPlatformFilesInBuildTree();
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace vesktest
