// The main menu's action node ("ui" of the root): its dispatch and refusals, the
// actions on a Java application through the Java services, the mail, Bluetooth
// and composer services, and "hasLongPYMUI" around a move.
#include "mainmenu_fixture.h"

#include "core/aplogprintf.h"
#include "datasources/mainmenu/mainmenuuinode.h"
#include "javaservices.h"
#include "platformrecord.h"
#include "recorded_calls.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const char *const kActions[] = {"Delete", "CopyToBluetooth", "CopyToMessage", "CopyToEmail",
                                "MoveToCard", "MoveToPhone", "MoveToMSIM"};

class MainMenuActions : public mainmenutest::MainMenuFixture
{
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        useJavaStore();
        writePlatformFile("/java/chess.jar", "package");
        // A flow context of this test's own, so that "hasLongPYMUI" stays here.
        if (Node *flow = mPlayer->getFlowContext())
            mSavedFlow = variant(flow);
        mFlow = variant(static_cast<Node *>(new MemNode(QStringLiteral("fc"))));
        PlayerTestPeer::setFlowContext(mPlayer, mFlow);
    }
    void TearDown() override
    {
        PlayerTestPeer::setFlowContext(mPlayer, mSavedFlow);
        for (const char *key : {"services.composer", "services.mail", "bluetooth.on"})
            PhoneState::instance()->setValue(QString::fromLatin1(key), PhoneState::defaultValue(QString::fromLatin1(key)));
        MainMenuFixture::TearDown();
    }
    // Makes the call of Java id 4 answer that code (any earlier failure goes).
    void failChess(const char *call, int code) { patch(4, {{"fail", QJsonObject{{QString::fromLatin1(call), code}}}}); }
    static variant act(const char *action, const variant &uid)
    {
        MainMenuUINode node;
        variant argument = uid;
        return node.callNative(QString::fromLatin1(action), 1, &argument);
    }
    static variant act(const char *action, const char *uid) { return act(action, variant(QString::fromLatin1(uid))); }
    variant hasLongPYMUI() const { return mFlow.nodeValue()->getNativeProperty(QStringLiteral("hasLongPYMUI")); }

    variant mSavedFlow;
    variant mFlow;
};

TEST_F(MainMenuActions, TheNodeHasSevenMethodsAndNothingElse)
{
    const variant holder = makeRoot();
    const variant ui = holder.nodeValue()->getNativeProperty(QStringLiteral("ui"));
    ASSERT_NE(ui.nodeValue(), nullptr);
    Node *node = ui.nodeValue();
    EXPECT_EQ(node->getName(), "MainMenuUINode");
    EXPECT_EQ(node->getMetaNode(), nullptr);
    for (const char *action : kActions)
        EXPECT_EQ(node->getSupportedTypes(QString::fromLatin1(action)), 512u) << action;
    for (const char *other : {"delete", "moveToCard", "", "ui"})
        EXPECT_EQ(node->getSupportedTypes(QString::fromLatin1(other)), 1u) << other;
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("Delete")), VARIANT_INVALID);
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("x")), VARIANT_INVALID);
    EXPECT_FALSE(node->setNativeProperty(QStringLiteral("x"), variant(1)));
    EXPECT_EQ(node->getChildCount(), 0);
    EXPECT_EQ(node->getChild(0), VARIANT_NULL);
    // A new node for every read.
    EXPECT_NE(holder.nodeValue()->getNativeProperty(QStringLiteral("ui")).nodeValue(), node);
}

TEST_F(MainMenuActions, WrongCallsAnswerInvalidWithoutAPlatformCall)
{
    RecordedCalls calls;
    const int before = javaServiceCalls();
    variant two[] = {variant(QStringLiteral("chess")), variant(QStringLiteral("chess"))};
    variant number(4);
    variant empty(QStringLiteral(""));
    variant null;
    MainMenuUINode node;
    const struct
    {
        const char *label;
        int argc;
        variant *argv;
    } cases[] = {{"no argument", 0, nullptr}, {"two", 2, two}, {"an integer", 1, &number},
                 {"the empty string", 1, &empty}, {"null", 1, &null}};
    for (const auto &c : cases) {
        for (const char *action : kActions) {
            SCOPED_TRACE(std::string(c.label) + " to " + action);
            EXPECT_EQ(node.callNative(QString::fromLatin1(action), c.argc, c.argv), VARIANT_INVALID);
        }
    }
    EXPECT_EQ(javaServiceCalls(), before);
    EXPECT_TRUE(calls.lines().isEmpty());

    vesktest::CaptureFd out(1);
    EXPECT_EQ(act("delete", "chess"), VARIANT_INVALID);
    EXPECT_TRUE(out.text().contains("Unknown action delete")) << out.text().constData();
    EXPECT_EQ(act("MoveToMSIM", "chess"), VARIANT_FALSE);
    EXPECT_EQ(act("MoveToMSIM", "anything"), VARIANT_FALSE);
    EXPECT_EQ(javaServiceCalls(), before);
}

TEST_F(MainMenuActions, WhatIsNoJavaApplicationAnswersFalseQuietly)
{
    AM_RegistryObject::Fields fields;
    fields.names = QStringLiteral("Java without id");
    fields.appType = 1;
    fields.category = 3;
    fields.javaId = -2;
    ASSERT_EQ(AppRegistryModel::instance()->addObject(QStringLiteral("noid"), fields, QStringLiteral("root"), -1), 0);
    RecordedCalls calls;
    const int before = javaServiceCalls();
    for (const char *uid : {"games", "msg", "noid", "nosuch"}) {
        for (const char *action : kActions) {
            SCOPED_TRACE(std::string(uid) + " " + action);
            vesktest::CaptureFd out(1);
            EXPECT_EQ(act(action, uid), VARIANT_FALSE);
            EXPECT_FALSE(out.text().contains(VESK_LOG_TAG)) << out.text().constData();
        }
    }
    EXPECT_EQ(javaServiceCalls(), before);
    EXPECT_TRUE(calls.lines().isEmpty());
    EXPECT_EQ(hasLongPYMUI(), VARIANT_NULL);
}

TEST_F(MainMenuActions, TheLookupsOwnConnectionsAnswerAsTheSharedRegistry)
{
    MainMenuUINode node;
    for (const char *uid : {"chess", "msg", "games", "sudoku", "nosuch"}) {
        SCOPED_TRACE(uid);
        AM_RegistryObject *object = RegistryFactory::getRegistry()->getRegistryObject(QString::fromLatin1(uid));
        const bool application = object && !object->isFolder();
        EXPECT_EQ(node.getJavaID(QString::fromLatin1(uid)), application ? object->getJavaId() : -1);
        EXPECT_EQ(node.getDevice(QString::fromLatin1(uid)), application ? int(object->getDevice()) : -1);
    }
    EXPECT_NE(MainMenuUINode::javaIdRegistry(), RegistryFactory::getRegistry());
    EXPECT_NE(MainMenuUINode::javaIdRegistry(), MainMenuUINode::deviceRegistry());
    EXPECT_EQ(MainMenuUINode::javaIdRegistry(), MainMenuUINode::javaIdRegistry());
    vesktest::CaptureFd out(1);
    EXPECT_EQ(node.getJavaID(QString()), -1);
    EXPECT_EQ(node.getDevice(QString()), -1);
    EXPECT_EQ(out.text().count("invalid appUid "), 2) << out.text().constData();
}

TEST_F(MainMenuActions, DeleteUninstallsThroughThePackageManager)
{
    failChess("uninstall", 0);
    {
        vesktest::CaptureFd out(1);
        EXPECT_EQ(act("Delete", "chess"), VARIANT_FALSE);
        EXPECT_TRUE(out.text().contains("appUid chess deletion failed")) << out.text().constData();
    }
    EXPECT_NE(AppRegistryModel::instance()->object(QStringLiteral("chess")), nullptr);

    useJavaStore();
    QStringList removed;
    QObject listener;
    QObject::connect(RegistryFactory::getRegistry(), &AM_AppRegistry::signalAppObjectRemoved, &listener,
                     [&](const QString &uid, const QString &) { removed << uid; });
    RecordedCalls calls;
    EXPECT_EQ(act("Delete", "chess"), VARIANT_TRUE);
    ASSERT_FALSE(calls.lines().isEmpty());
    EXPECT_EQ(calls.lines().first(), "J2ME_JAID_PackageManager::uninstall 4");
    EXPECT_EQ(AppRegistryModel::instance()->object(QStringLiteral("chess")), nullptr);
    EXPECT_EQ(removed, QStringList{"chess"});
    // Gone: a second delete finds no Java application.
    EXPECT_EQ(act("Delete", "chess"), VARIANT_FALSE);
}

TEST_F(MainMenuActions, AMoveHoldsHasLongPYMUIWhileThePlatformWorks)
{
    QList<variant> seen;
    const PlatformRecordObserver previous = setPlatformRecordObserver([&](const QByteArray &line) {
        if (line.startsWith("J2ME_JAID_PackageManager::moveJavaApp"))
            seen << hasLongPYMUI();
    });
    const struct
    {
        const char *action;
        const char *fail; // null: the move is made
        bool moved;
        int device;       // the registry's device afterwards
        const char *line; // the log line, or null
    } cases[] = {
        {"MoveToCard", "moveJavaApp", false, 2, "appUid chess failed to be moved"},
        {"MoveToPhone", "moveJavaApp", false, 2, "appUid chess move failed"},
        {"MoveToPhone", nullptr, true, 1, nullptr},
        {"MoveToPhone", nullptr, true, 1, nullptr}, // already there: the platform's answer
        {"MoveToCard", nullptr, true, 2, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.fail ? " refused" : ""));
        if (c.fail)
            failChess(c.fail, 0);
        else
            failChess("none", 0);
        seen.clear();
        vesktest::CaptureFd out(1);
        EXPECT_EQ(act(c.action, "chess"), variant(c.moved));
        EXPECT_EQ(seen, QList<variant>{VARIANT_TRUE});
        EXPECT_EQ(hasLongPYMUI(), VARIANT_FALSE);
        EXPECT_EQ(int(AppRegistryModel::instance()->object(QStringLiteral("chess"))->getDevice()), c.device);
        if (c.line) {
            EXPECT_TRUE(out.text().contains(c.line)) << out.text().constData();
        }
    }
    setPlatformRecordObserver(previous);
}

TEST_F(MainMenuActions, SendingAnswersWhatTheServiceAnswered)
{
    const QByteArray jar = (mPhone.path() + QStringLiteral("/java/chess.jar")).toUtf8();
    const struct
    {
        const char *action;
        const char *key; // phone state, or null
        const char *value;
        bool removeJar;  // the package file is gone
        bool noPackage;  // the services make no package
        bool sent;
        const char *line; // log line, or null
        QByteArray record;
    } cases[] = {
        {"CopyToBluetooth", "bluetooth.on", "false", false, false, false, "SHARE_Tool::shareByBt call failed",
         "SHARE_Tool::shareByBt " + jar + " 0"},
        {"CopyToBluetooth", "bluetooth.on", "true", false, false, true, nullptr, "SHARE_Tool::shareByBt " + jar + " 0"},
        {"CopyToBluetooth", nullptr, nullptr, false, true, false, "J2ME_JAID_ToIBPJar call failed", QByteArray()},
        {"CopyToEmail", "services.mail", "true", false, false, true, nullptr, "EMAIL_SendMail::sendMail " + jar + " 0"},
        // The mail service refuses: no longer reported as sent.
        {"CopyToEmail", "services.mail", "false", false, false, false, nullptr, "EMAIL_SendMail::sendMail " + jar + " 0"},
        {"CopyToEmail", "services.mail", "true", true, false, false, nullptr, "EMAIL_SendMail::sendMail " + jar + " 0"},
        {"CopyToEmail", nullptr, nullptr, false, true, false, "J2ME_JAID_ToIBPJar call failed", QByteArray()},
        {"CopyToMessage", "services.composer", "true", false, false, true, nullptr,
         "AM_ActionData::invoke SendMMSSMS Files=" + jar + " Compose=yes"},
        // The composer is not there: no longer reported as sent.
        {"CopyToMessage", "services.composer", "false", false, false, false, nullptr,
         "AM_ActionData::invoke SendMMSSMS Files=" + jar + " Compose=yes"},
        {"CopyToMessage", nullptr, nullptr, false, true, false, "J2ME_JAID_ToIBPJar call failed", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + (c.key ? c.key : "no package") + " " + (c.value ? c.value : ""));
        if (c.key)
            PhoneState::instance()->setValue(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        failChess(c.noPackage ? "ToIBPJar" : "none", 5);
        if (c.removeJar)
            QFile::remove(QString::fromUtf8(jar));
        RecordedCalls calls;
        vesktest::CaptureFd out(1);
        EXPECT_EQ(act(c.action, "chess"), variant(c.sent));
        const QList<QByteArray> lines = calls.lines();
        EXPECT_EQ(lines, c.record.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{c.record});
        if (c.line) {
            EXPECT_TRUE(out.text().contains(c.line)) << out.text().constData();
        }
        writePlatformFile("/java/chess.jar", "package");
    }
}

} // namespace
