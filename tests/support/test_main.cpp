// Test entry point: one QCoreApplication for the whole run, so that timers and
// queued events work in every test; tests that need the event loop spin it
// themselves with a condition and a generous timeout. The run has the environment
// the build gives its tests wherever the shell does not say otherwise.
#include "capture.h"
#include "test_environment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vesktest::fillInTestEnvironment();
    vesktest::keepPlatformFilesPrivate();
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
