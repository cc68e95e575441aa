// Entry point of the UI-sound tests: no application object of its own, since the
// tests make and destroy theirs (the sounds must go with each one).
#include "capture.h"

#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    vesktest::keepPlatformFilesPrivate();
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return RUN_ALL_TESTS();
}
