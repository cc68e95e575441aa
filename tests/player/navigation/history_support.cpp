#include "navigation/history_support.h"

#include "capture.h"

#include "player/dispatch/zplayer.h"
#include "datasources/uiproxy/uiproxydatasource.h"

#include "core/datasourcemanager.h"
#include "zscript/scripting.h"

#include <QDir>

namespace playertest {

void HistoryTest::SetUp()
{
    ViewsTest::SetUp();
    // The scenario is evaluated here, once per process, so that the steps can be set
    // before A imports it (a script file runs once).
    Scripting::getScripting()->addScriptFile(
        QDir::current().filePath(QStringLiteral("vesk/flows/h/scenario.js")));
    setSteps({});
    eval(QStringLiteral("Scenario.onReturn = null;"));
    // Without an answer to "exit", ending the last flow would end the test process.
    // (It stays defined: a later test of this process must not end it either.)
    eval(QStringLiteral("defaultEvents.exit = function(id) {"
                        "  println('exit asked by ' + id); return true; };"));
    ZPlayer::noExit = false;
    // A fresh "uiproxy", whatever start-up registered under the name, and the groups
    // that the native URIs of the tests name.
    DataSourceManager::setDataSource(QStringLiteral("uiproxy"), new UIProxyDataSource);
    mSources = std::make_unique<RecordingSources>(
        QStringList{QStringLiteral("demo"), QStringLiteral("a"), QStringLiteral("browser"), QStringLiteral("_g1")});
    mPlayer->setHrefClock([this] { return mClock.now; });
}

void HistoryTest::TearDown()
{
    mPlayer->setHrefClock(nullptr);
    mSources.reset();
    ZPlayer::noExit = false;
    ViewsTest::TearDown();
}

void HistoryTest::setSteps(const QStringList &steps)
{
    QStringList quoted;
    for (const QString &step : steps)
        quoted.append(QLatin1Char('"') + step + QLatin1Char('"'));
    eval(QStringLiteral("Scenario.steps = [%1];").arg(quoted.join(QLatin1Char(','))));
}

QByteArray HistoryTest::printing(const std::function<void()> &work)
{
    vesktest::CaptureFd out(1);
    work();
    // Each navigation posts the next one; a scenario is a few steps long.
    for (int round = 0; round < 20; ++round)
        drainEvents();
    return out.text();
}

QByteArray HistoryTest::openA(const QStringList &steps)
{
    setSteps(steps);
    return printing([] { openView(flowUri(QStringLiteral("h/A.xml"))); });
}

QString HistoryTest::text(Node *node, const char *name)
{
    if (!node)
        return QStringLiteral("<no node>");
    const variant value = node->getProperty(QLatin1String(name));
    if (value.type() & (VARIANT_TYPE_NULL | VARIANT_TYPE_INVALID))
        return QStringLiteral("<null>");
    return value.toString();
}

} // namespace playertest
