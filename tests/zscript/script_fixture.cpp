#include "script_fixture.h"

#include "core/datasourcemanager.h"
#include "core/logmgr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace scripttest {

namespace {

// The process's error log goes to standard error, where tests capture it: the
// log manager is built once, from a "config.ini" that says so.
class ErrorLogToStderr : public ::testing::Environment
{
public:
    void SetUp() override
    {
        QTemporaryDir dir;
        const QString oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QFile config(QStringLiteral("config.ini"));
        config.open(QIODevice::WriteOnly);
        config.write("[debugging]\nerror_log=stderr\ndebug_log=stderr\nperf_log=stderr\n");
        config.close();
        LogMgr::getLogMgr();
        QDir::setCurrent(oldCwd);
    }
};

const auto *const errorLogEnvironment =
    ::testing::AddGlobalTestEnvironment(new ErrorLogToStderr);

} // namespace

StandInPlayerSource::StandInPlayerSource()
{
    for (const char *root : {"vc", "fc", "view", "defaultEvents", "systemEvents", "doc"})
        mRoots.insert(QLatin1String(root), variant(new MemNode(QLatin1String(root))));
}

void ScriptTest::SetUp()
{
    mPlayer = new StandInPlayerSource;
    DataSourceManager::setDataSource(QStringLiteral("player"), mPlayer);
}

void ScriptTest::TearDown()
{
    DataSourceManager::clean();
}

variant ScriptTest::eval(const QString &text)
{
    variant result = VARIANT_INVALID;
    void *handle = scripting()->loadAndEvalScript(text, -1, result, QStringLiteral("test"), 1);
    scripting()->unloadScript(handle);
    return result;
}

void ScriptTest::defineGlobal(const char *name, Node *node)
{
    scripting()->getZScript()->defineGlobalProperty(context(), name, node);
}

void ScriptTest::collectNow()
{
    scripting()->getZScript()->forceGC(context());
}

bool ScriptTest::collectRoundsUntil(const std::function<bool()> &condition)
{
    for (int round = 0; round < 5; ++round) {
        if (condition())
            return true;
        clearStackBelowCaller();
        collectNow();
    }
    return condition();
}

} // namespace scripttest
