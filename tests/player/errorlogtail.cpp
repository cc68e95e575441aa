#include "errorlogtail.h"

#include "core/logger.h"
#include "core/logmgr.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Opens the log files before any test changes the working directory, so that the
// error log stays where later tests can read it.
class OpenLogsFirst : public ::testing::Environment
{
public:
    void SetUp() override { LogMgr::getLogMgr(); }
};

const auto *const gOpenLogsFirst = ::testing::AddGlobalTestEnvironment(new OpenLogsFirst);

} // namespace

ErrorLogTail::ErrorLogTail()
    : mPath(LogMgr::getLogMgr()->errorLog()->path())
{
    (void)gOpenLogsFirst;
    QFile file(mPath);
    mStart = file.exists() ? file.size() : 0;
}

QByteArray ErrorLogTail::text() const
{
    QFile file(mPath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(mStart))
        return QByteArray();
    return file.readAll();
}
