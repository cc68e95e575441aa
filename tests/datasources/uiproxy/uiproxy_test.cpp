// "uiproxy": the root's keys (a new launcher for "launch", any other data source's
// root by name), the launcher's two methods and what they ask of the application
// manager's launcher, and the source's path rule.
#include "datasources/uiproxy/applicationlaunchnode.h"
#include "datasources/uiproxy/uiproxydatasource.h"
#include "datasources/uiproxy/uirootnode.h"

#include "appregistrymodel.h"
#include "capture.h"
#include "core/datasource.h"
#include "core/datasourcemanager.h"
#include "phonestate.h"
#include "player_test_support.h"
#include "recorded_calls.h"

#include <QDir>
#include <QFile>

#include <link.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two applications: "calculator" touches a file when it starts, "clock" has no
// command.
QByteArray registryWithCommand(const QString &startedFile)
{
    return QByteArrayLiteral(R"({"root": "root", "objects": [
  {"uid": "root", "type": 1, "names": "Main menu", "entries": ["calculator", "clock", "tools"]},
  {"uid": "calculator", "type": 2, "folder": "root", "names": "Calculator", "exec": "/usr/bin/touch )") +
           startedFile.toUtf8() + QByteArrayLiteral(R"("},
  {"uid": "clock", "type": 2, "folder": "root", "names": "Clock"},
  {"uid": "tools", "type": 1, "folder": "root", "names": "Tools", "entries": []}
]})");
}

// Children of this process that ended and that nobody waited for.
int zombieChildren()
{
    int zombies = 0;
    const QString self = QString::number(getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QByteArray stat = vesktest::readFile(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        // "pid (name) state ppid ...": the name may hold blanks, so read after ")".
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1] == self.toLatin1())
            ++zombies;
    }
    return zombies;
}

// The shared objects loaded into the process.
int loadedObjects()
{
    int count = 0;
    dl_iterate_phdr([](dl_phdr_info *, size_t, void *data) { return ++*static_cast<int *>(data), 0; }, &count);
    return count;
}

class UIProxy : public playertest::PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        mSource = new UIProxyDataSource;
        mSource->addRef();
        mRootHolder = mSource->getRootNode(QString());
        mRoot = mRootHolder.nodeValue();
        mStarted = mCalls.scratch().path() + QStringLiteral("/started");
        AppRegistryModel::instance()->loadBytes(registryWithCommand(mStarted));
    }
    void TearDown() override
    {
        AppRegistryModel::instance()->loadBytes(QByteArray());
        PhoneState::instance()->setValue(QStringLiteral("browser.loadurl"), QStringLiteral("0"));
        qunsetenv("VESK_BROWSER");
        mRootHolder = variant();
        mSource->release();
        PlayerTest::TearDown();
    }

    // A new launcher node, held by the variant.
    variant launcher() { return mRoot->getNativeProperty(QStringLiteral("launch")); }

    // The lines of the launcher in the platform record.
    QList<QByteArray> launches() const
    {
        QList<QByteArray> lines;
        for (const QByteArray &line : mCalls.lines()) {
            if (line.startsWith("AM_LauncherClient::"))
                lines.append(line);
        }
        return lines;
    }

    RecordedCalls mCalls;
    UIProxyDataSource *mSource = nullptr;
    variant mRootHolder;
    Node *mRoot = nullptr;
    QString mStarted;
};

TEST_F(UIProxy, TheRootAnswersNodesAndTheLaunchKeyGivesANewLauncherOnEveryRead)
{
    ASSERT_NE(mRoot, nullptr);
    EXPECT_EQ(mRoot->getName(), QStringLiteral("UIProxy Root"));
    for (const char *name : {"launch", "statusbar", "anything", ""})
        EXPECT_EQ(mRoot->getSupportedTypes(QLatin1String(name)), unsigned(VARIANT_TYPE_NODE)) << name;
    EXPECT_EQ(mRoot->callNative(QStringLiteral("launch"), 0, nullptr).type(), VARIANT_TYPE_INVALID);
    EXPECT_FALSE(mRoot->setNativeProperty(QStringLiteral("launch"), variant(1)));
    EXPECT_EQ(mRoot->getChildCount(), 0);

    const variant first = launcher();
    const variant second = launcher();
    ASSERT_NE(first.nodeValue(), nullptr);
    ASSERT_NE(second.nodeValue(), nullptr);
    EXPECT_NE(first.nodeValue(), second.nodeValue());
    EXPECT_EQ(first.nodeValue()->getName(), QStringLiteral("ApplicationLaunchNode"));
    // The script's value holds the only reference.
    EXPECT_EQ(first.nodeValue()->getRefCount(), 1);
}

TEST_F(UIProxy, TheLauncherTellsItsMethodsAndLogsEveryName)
{
    const variant holder = launcher();
    Node *node = holder.nodeValue();
    vesktest::CaptureFd out(1);
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("Application")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("Browser")), unsigned(VARIANT_TYPE_METHOD));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("application")), 1u);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("Application")).type(), VARIANT_TYPE_INVALID);
    EXPECT_FALSE(node->setNativeProperty(QStringLiteral("x"), variant(1)));
    const QByteArray text = out.text();
    EXPECT_TRUE(vesktest::inOrder(text, {"key valueApplication\n", "key valueBrowser\n", "key valueapplication\n"}))
        << text.constData();
}

TEST_F(UIProxy, ApplicationAndBrowserTakeExactlyOneString)
{
    struct Case
    {
        const char *method;
        std::vector<variant> arguments;
        int type;         // of the answer
        bool value;       // a boolean answer's value
        const char *line; // printed, "" for nothing in particular
    };
    const Case cases[] = {
        {"Application", {variant(7)}, VARIANT_TYPE_INVALID, false, "Unknown action Application\n"},
        {"Application", {}, VARIANT_TYPE_INVALID, false, "Unknown action Application\n"},
        {"Application", {variant(QStringLiteral("clock")), variant(QStringLiteral("x"))}, VARIANT_TYPE_INVALID,
         false, "Unknown action Application\n"},
        {"Browser", {variant(true)}, VARIANT_TYPE_INVALID, false, "Unknown action Browser\n"},
        {"Open", {variant(QStringLiteral("clock"))}, VARIANT_TYPE_INVALID, false, "Unknown action Open\n"},
        {"Application", {variant(QString())}, VARIANT_TYPE_BOOL, false, "action valueApplication\n"},
        {"Browser", {variant(QString())}, VARIANT_TYPE_BOOL, false, "action valueBrowser\n"},
        {"Application", {variant(QStringLiteral("clock"))}, VARIANT_TYPE_BOOL, true, "Launching Application: clock\n"},
        // The launcher's answer plays no part.
        {"Application", {variant(QStringLiteral("nowhere"))}, VARIANT_TYPE_BOOL, true,
         "Launching Application: nowhere\n"},
        {"Browser", {variant(QStringLiteral("http://x/"))}, VARIANT_TYPE_BOOL, true, "Launching Browser: http://x/\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method + (c.arguments.empty() ? QString() : c.arguments.front().toString()).toStdString());
        const variant holder = launcher();
        std::vector<variant> arguments = c.arguments;
        vesktest::CaptureFd out(1);
        const variant answer = holder.nodeValue()->callNative(QLatin1String(c.method), int(arguments.size()),
                                                              arguments.empty() ? nullptr : arguments.data());
        EXPECT_EQ(answer.type(), c.type);
        if (c.type == VARIANT_TYPE_BOOL) {
            EXPECT_EQ(answer.boolValue(), c.value);
        }
        const QByteArray text = out.text();
        EXPECT_TRUE(text.contains(c.line)) << text.constData();
    }
    // Only the calls with a non-empty string reached the launcher.
    EXPECT_EQ(launches(), (QList<QByteArray>{"AM_LauncherClient::launchAppObject clock",
                                             "AM_LauncherClient::launchAppObject nowhere",
                                             "AM_LauncherClient::loadURL http://x/ 0"}));
}

TEST_F(UIProxy, ApplicationStartsTheRegistrysCommand)
{
    const variant holder = launcher();
    variant uid(QStringLiteral("calculator"));
    const variant answer = holder.nodeValue()->callNative(QStringLiteral("Application"), 1, &uid);
    EXPECT_TRUE(answer.boolValue());
    EXPECT_TRUE(vesktest::waitFor([this] { return QFile::exists(mStarted); }, 20000));
    EXPECT_EQ(launches(), QList<QByteArray>{"AM_LauncherClient::launchAppObject calculator"});
    // The player neither waited for the command nor is left with a child to reap.
    EXPECT_EQ(zombieChildren(), 0);
}

TEST_F(UIProxy, BrowserIsTrueExactlyWhenTheLauncherAnswersZero)
{
    struct Case
    {
        const char *code; // "browser.loadurl" of the phone state
        bool answer;
    };
    for (const Case c : {Case{"0", true}, Case{"5", false}, Case{"-1", false}, Case{"0", true}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(PhoneState::instance()->setValue(QStringLiteral("browser.loadurl"), QLatin1String(c.code)));
        const variant holder = launcher();
        variant url(QStringLiteral("http://example.org/"));
        EXPECT_EQ(holder.nodeValue()->callNative(QStringLiteral("Browser"), 1, &url).boolValue(), c.answer);
    }
    EXPECT_EQ(launches(), (QList<QByteArray>{"AM_LauncherClient::loadURL http://example.org/ 0",
                                             "AM_LauncherClient::loadURL http://example.org/ 5",
                                             "AM_LauncherClient::loadURL http://example.org/ -1",
                                             "AM_LauncherClient::loadURL http://example.org/ 0"}));
}

TEST_F(UIProxy, TheBrowserProgramGetsTheUrlAsItsOneArgument)
{
    // /usr/bin/touch makes the file the URL names: the URL arrived as one argument.
    const QString page = mCalls.scratch().path() + QStringLiteral("/a page; rm -rf x");
    qputenv("VESK_BROWSER", "/usr/bin/touch");
    const variant holder = launcher();
    variant url(page);
    EXPECT_TRUE(holder.nodeValue()->callNative(QStringLiteral("Browser"), 1, &url).boolValue());
    EXPECT_TRUE(vesktest::waitFor([&page] { return QFile::exists(page); }, 20000));

    // A browser that cannot start is a failed load.
    qputenv("VESK_BROWSER", "/nonexistent/browser");
    EXPECT_FALSE(holder.nodeValue()->callNative(QStringLiteral("Browser"), 1, &url).boolValue());
}

// A script's text never becomes an option of the program started: touch would take
// "--version" (or "-t...") as an option and answer without touching anything.
TEST_F(UIProxy, AUrlOrCommandWordBeginningWithADashIsRefused)
{
    qputenv("VESK_BROWSER", "/usr/bin/touch");
    const QString dashed = QStringLiteral("--version");
    const variant holder = launcher();
    variant url(dashed);
    vesktest::CaptureFd err(2);
    EXPECT_FALSE(holder.nodeValue()->callNative(QStringLiteral("Browser"), 1, &url).boolValue());
    EXPECT_TRUE(err.text().contains("refused: --version")) << err.text().constData();

    AppRegistryModel::instance()->loadBytes(registryWithCommand(QStringLiteral("-d@0")));
    variant uid(QStringLiteral("calculator"));
    // The launcher's answer plays no part in Application's: the refusal is in the log.
    holder.nodeValue()->callNative(QStringLiteral("Application"), 1, &uid);
    EXPECT_TRUE(err.text().contains("the command of calculator has the option -d@0; refused")) << err.text().constData();
    EXPECT_EQ(launches(), (QList<QByteArray>{"AM_LauncherClient::loadURL --version 4",
                                             "AM_LauncherClient::launchAppObject calculator"}));
}

TEST_F(UIProxy, OtherKeysAnswerTheRootOfTheDataSourceOfThatName)
{
    // The key "uiproxy" answers the registered source's root: that root itself.
    DataSource *uiproxy = DataSourceManager::getDataSource(QStringLiteral("uiproxy"));
    ASSERT_NE(uiproxy, nullptr);
    const variant registeredRoot = uiproxy->getRootNode(QString());
    ASSERT_NE(registeredRoot.nodeValue(), nullptr);
    EXPECT_EQ(registeredRoot.nodeValue()->getNativeProperty(QStringLiteral("uiproxy")).nodeValue(),
              registeredRoot.nodeValue());
    DataSource *statusbar = DataSourceManager::getDataSource(QStringLiteral("statusbar"));
    ASSERT_NE(statusbar, nullptr);
    EXPECT_EQ(mRoot->getNativeProperty(QStringLiteral("statusbar")).nodeValue(),
              statusbar->getRootNode(QString()).nodeValue());

    // Names that are no data source, or that the loader refuses to make a module
    // file name of, open nothing.
    for (const char *key : {"nosuchmodule", "../x", ".hidden", "a/b", ""}) {
        SCOPED_TRACE(key);
        const int loaded = loadedObjects();
        vesktest::CaptureFd out(1);
        EXPECT_EQ(mRoot->getNativeProperty(QLatin1String(key)).type(), VARIANT_TYPE_INVALID);
        EXPECT_EQ(loadedObjects(), loaded);
        const QByteArray text = out.text();
        EXPECT_TRUE(text.contains(QByteArray("No root node for data model ") + key + '\n')) << text.constData();
        EXPECT_FALSE(DataSourceManager::registeredNames().contains(QLatin1String(key)));
    }
}

TEST_F(UIProxy, TheSourceMakesOneRootForTheEmptyPathOnly)
{
    auto *source = new UIProxyDataSource;
    source->addRef();
    vesktest::CaptureFd out(1);
    EXPECT_EQ(source->getRootNode(QStringLiteral("x")).type(), VARIANT_TYPE_NULL);
    EXPECT_FALSE(source->hasRoot());
    const variant first = source->getRootNode(QString());
    const variant second = source->getRootNode(QString());
    EXPECT_EQ(first.nodeValue(), second.nodeValue());
    const QByteArray text = out.text();
    EXPECT_TRUE(vesktest::inOrder(text, {"getRootNode is called with path x\n", "Path not empty : x\n",
                                         "getRootNode is called with path \n", "creating a new UIRootNode",
                                         "getRootNode is called with path \n"}))
        << text.constData();
    EXPECT_EQ(text.count("creating a new UIRootNode"), 1) << text.constData();
    source->release();
}

TEST_F(UIProxy, ScriptsLaunchThroughThePlayersUiproxy)
{
    // As the main menu's documents do: the launcher of the registered source.
    const variant answer = playertest::eval(QStringLiteral("uiproxy.launch.Application('clock')"));
    EXPECT_EQ(answer.type(), VARIANT_TYPE_BOOL);
    EXPECT_TRUE(answer.boolValue());
    EXPECT_EQ(launches(), QList<QByteArray>{"AM_LauncherClient::launchAppObject clock"});
}

} // namespace
