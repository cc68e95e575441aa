#include "test_environment.h"

#include "test_environment_values.h"

#include <QByteArray>
#include <QtGlobal>

namespace vesktest {

void fillInTestEnvironment()
{
    for (const TestEnvironmentValue &entry : kTestEnvironment) {
        if (qEnvironmentVariableIsEmpty(entry.variable))
            qputenv(entry.variable, QByteArray(entry.value));
    }
}

} // namespace vesktest
