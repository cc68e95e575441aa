#pragma once
// The main of a test program whose tests need a GUI application object (widgets,
// windows): one application of type App for the whole run, in the environment the
// build gives its tests (Qt's offscreen platform, the tests' fonts and fixtures)
// wherever the shell does not say otherwise. Listing the tests, as the build
// does, makes none: Qt's offscreen platform does not free its screen when the
// application object goes, and the build lists the tests with no leak suppressions.
//
//   int main(int argc, char **argv) { return vesktest::runGuiTests<QApplication>(argc, argv); }
#include "capture.h"
#include "test_environment.h"

#include <gtest/gtest.h>

namespace vesktest {

template <typename App>
int runGuiTests(int argc, char **argv)
{
    fillInTestEnvironment();
    keepPlatformFilesPrivate();
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    App app(argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace vesktest
