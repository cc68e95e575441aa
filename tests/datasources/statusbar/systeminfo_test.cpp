// The system information node and its status nodes: what scripts read, what the
// platform's signals, polls and the "headerregister" messages post, and the road
// of a posted update to the script method "handle".
#include "datasources/statusbar/batteryproperties.h"
#include "datasources/statusbar/headerstatusproperties.h"
#include "datasources/statusbar/inputproperties.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"
#include "datasources/statusbar/umaproperties.h"

#include "capture.h"
#include "phonemsgreceiver.h"
#include "player_test_support.h"
#include "statusbar_support.h"
#include "zheader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

using statusbartest::PostedUpdates;
using statusbartest::ScopedPhoneState;
using statusbartest::Update;

using SystemInfo = playertest::PlayerTest;

// A fresh system information node, held for one test.
struct FreshNode
{
    FreshNode() : holder(static_cast<Node *>(new SystemInfoNode)) {}
    SystemInfoNode *info() const { return static_cast<SystemInfoNode *>(holder.nodeValue()); }
    // Its status property nodes, to tell their updates from those of other nodes.
    QSet<Node *> children() const
    {
        QSet<Node *> nodes;
        // The network node has its own tests.
        for (int id : {19, 500, 25, 22, 23, 35, 45, 20, 17, 30, 502, 7})
            nodes.insert(info()->child(id));
        return nodes;
    }
    variant holder;
};

QByteArray registerData(qint8 status, qint32 numStatus, const std::vector<std::pair<qint8, QString>> &records)
{
    ZHeader::AppStatusInfo_S info;
    info.status = status;
    info.numStatus = numStatus;
    info.priority = 2;
    for (const auto &record : records) {
        ZHeader::AppStatus_S entry;
        entry.status = record.first;
        for (int i = 0; i < 4; ++i)
            entry.strResID[i] = record.second + QString::number(i + 1);
        info.records.append(entry);
    }
    return ZHeader::registerMessage(info);
}

void statusChange(SystemInfoNode *info, int type, int status)
{
    info->slotHandleAppUpdates(ZHeader::APP_STATUSCHANGE_MSG, ZHeader::statusChangeMessage(type, status));
}

TEST_F(SystemInfo, NamesConstantsAndMethods)
{
    FreshNode fresh;
    SystemInfoNode *info = fresh.info();
    const struct
    {
        const char *name;
        int id;
    } children[] = {{"battery", 19},       {"charger", 500},         {"network", 501},         {"messages", 25},
                    {"bluetooth", 22},     {"notification", 23},     {"speaker", 35},          {"uma", 45},
                    {"instantmessaging", 20}, {"voicerecognition", 17}, {"usb", 30},           {"input", 502},
                    {"wifi", 7}};
    for (const auto &c : children) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info->getSupportedTypes(QString::fromLatin1(c.name)), unsigned(VARIANT_TYPE_NODE));
        const variant child = info->getNativeProperty(QString::fromLatin1(c.name));
        ASSERT_NE(child.nodeValue(), nullptr);
        EXPECT_EQ(child.nodeValue(), info->child(c.id));
        EXPECT_EQ(info->statusChild(c.id) != nullptr, c.id != 501);
    }
    const struct
    {
        const char *name;
        int value;
    } constants[] = {{"AIRPLANE", 0}, {"ROAMING", 1},     {"SIGNAL", 2}, {"CSDCALL", 3},   {"VOICECALL", 4},
                     {"WIFI", 7},     {"GPRS", 8},        {"EDGE", 9},   {"THREEG", 11},   {"UMA", 45},
                     {"VR", 17},      {"BATTERY", 19},    {"IM", 20},    {"BT", 22},       {"NOTIFY", 23},
                     {"MESSAGE", 25}, {"WIFISIGNAL", 29}, {"USB", 30},   {"SPEAKER", 35},  {"EMAIL", 40},
                     {"CHARGER", 500}, {"INPUT", 502}};
    for (const auto &c : constants) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(info->getSupportedTypes(QString::fromLatin1(c.name)), unsigned(VARIANT_TYPE_INT));
        EXPECT_EQ(info->getNativeProperty(QString::fromLatin1(c.name)), variant(c.value));
    }
    for (const char *method : {"initMainHeader", "clearJSNodes"})
        EXPECT_EQ(info->getSupportedTypes(QString::fromLatin1(method)), unsigned(VARIANT_TYPE_METHOD)) << method;
    for (const char *other : {"Battery", "battery ", "", "network2", "handle"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(info->getSupportedTypes(QString::fromLatin1(other)), unsigned(VARIANT_TYPE_INVALID));
        EXPECT_EQ(info->getNativeProperty(QString::fromLatin1(other)).type(), VARIANT_TYPE_INVALID);
    }
    EXPECT_EQ(info->callNative(QStringLiteral("other"), 0, nullptr).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(info->getChildCount(), 13);
    EXPECT_EQ(info->getChild(0).type(), VARIANT_TYPE_NULL);
    // Writes are ignored.
    info->setNativeProperty(QStringLiteral("BATTERY"), variant(3));
    EXPECT_EQ(info->getNativeProperty(QStringLiteral("BATTERY")), variant(19));

    // Every status node: "AppPropertiesNode", a leaf without children.
    for (int id : {19, 500, 25, 22, 23, 35, 45, 20, 17, 30, 502, 7}) {
        SCOPED_TRACE(id);
        AppPropertiesNode *node = info->statusChild(id);
        EXPECT_EQ(node->getName(), QStringLiteral("AppPropertiesNode"));
        EXPECT_TRUE(node->isLeaf());
        EXPECT_EQ(node->getChildCount(), 0);
        EXPECT_EQ(node->getSupportedTypes(QStringLiteral("status")), unsigned(VARIANT_TYPE_INT));
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("nothing")).type(), VARIANT_TYPE_INVALID);
    }
}

TEST_F(SystemInfo, FreshValuesAreTheStartValues)
{
    FreshNode fresh;
    const struct
    {
        int id;
        const char *property;
        int value;
    } cases[] = {{19, "capacity", -1}, {19, "status", 255}, {500, "status", 255}, {25, "status", -1},
                 {22, "status", -1},   {23, "status", 1},   {35, "status", 0},    {45, "status", 0},
                 {20, "status", -1},   {17, "status", -1},  {30, "status", -1},   {502, "status", -1},
                 {7, "status", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(fresh.info()->child(c.id)->getNativeProperty(QString::fromLatin1(c.property)), variant(c.value));
    }
}

// One row: the phone state, what happens, the updates posted (about this node's
// children), in order.
struct Row
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> state;
    std::function<void(SystemInfoNode *)> action;
    QList<Update> posted;
};

PHONE_AsyncMsgReceiver *receiver()
{
    return SystemInfoNode::phoneMsgReceiver();
}

TEST_F(SystemInfo, SignalsPollsAndMessagesPostTheirUpdates)
{
    const Row rows[] = {
        {"initMainHeader on a phone in its default state", {},
         [](SystemInfoNode *info) {
             // Notification starts at 1, is reset to -1 and polled as 1: posted.
             EXPECT_EQ(info->child(23)->getNativeProperty(QStringLiteral("status")), variant(1));
             info->callNative(QStringLiteral("initMainHeader"), 0, nullptr);
         },
         // Speaker (reset 0, polled 0) and UMA (feature clear) post nothing.
         {{19, 100, ""}, {500, 1, ""}, {20, 0, ""}, {22, 0, ""}, {7, 0, ""}, {30, 0, ""}, {25, 0, ""}, {23, 1, ""},
          {17, 1, ""}}},
        {"status change 25/3, twice", {},
         [](SystemInfoNode *info) {
             statusChange(info, 25, 3);
             statusChange(info, 25, 3);
         },
         {{25, 3, ""}}},
        {"status change 22 polls Bluetooth: on with two connections", {{"bluetooth.status", "1"}, {"bluetooth.connections", "2"}},
         [](SystemInfoNode *info) { statusChange(info, 22, 9); }, {{22, 3, ""}}},
        {"Bluetooth on without connections", {{"bluetooth.status", "1"}},
         [](SystemInfoNode *info) { statusChange(info, 22, 0); }, {{22, 1, ""}}},
        {"Bluetooth 2 stays, an unknown answer is off", {{"bluetooth.status", "2"}},
         [](SystemInfoNode *info) {
             info->statusChild(22)->checkAndUpdateAppPropStatus();
             PhoneState::instance()->setValue(QStringLiteral("bluetooth.status"), QStringLiteral("7"));
             info->statusChild(22)->checkAndUpdateAppPropStatus();
             info->statusChild(22)->updateAppPropertyStatus(-5); // below 0: not taken
         },
         {{22, 2, ""}, {22, 0, ""}}},
        {"a register message of instant messaging names the next update's icon", {},
         [](SystemInfoNode *info) {
             info->slotHandleAppUpdates(ZHeader::APP_REGISTER_MSG,
                                        registerData(20, 2, {{1, QStringLiteral("first")}, {2, QStringLiteral("im")}}));
             statusChange(info, 20, 1);
         },
         {{20, 1, "im4"}}},
        {"a register message with one record keeps the icon", {},
         [](SystemInfoNode *info) {
             info->slotHandleAppUpdates(ZHeader::APP_REGISTER_MSG, registerData(20, 1, {{1, QStringLiteral("one")}}));
             statusChange(info, 20, 1);
         },
         {{20, 1, ""}}},
        {"a register message of another status changes nothing", {},
         [](SystemInfoNode *info) {
             info->slotHandleAppUpdates(ZHeader::APP_REGISTER_MSG,
                                        registerData(25, 2, {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}}));
             statusChange(info, 20, 1);
         },
         {{20, 1, ""}}},
        {"status changes for the network node, unknown ids and unknown messages change nothing", {},
         [](SystemInfoNode *info) {
             statusChange(info, 501, 1);
             statusChange(info, 999, 1);
             statusChange(info, -1, 1);
             info->slotHandleAppUpdates("APP_OTHER_MSG", ZHeader::statusChangeMessage(25, 1));
         },
         {}},
        {"a status change for the input node", {}, [](SystemInfoNode *info) { statusChange(info, 502, 3); },
         {{502, 3, ""}}},
        {"battery: capacity signal 80, then a status signal", {},
         [](SystemInfoNode *info) {
             emit receiver()->signalBatteryCapacity(80);
             emit receiver()->signalBatteryStatus(TAPI_BATTERY_STATUS_E(2));
             emit receiver()->signalBatteryStatus(TAPI_BATTERY_STATUS_E(2));
             EXPECT_EQ(info->child(19)->getNativeProperty(QStringLiteral("capacity")), variant(80));
             EXPECT_EQ(info->child(19)->getNativeProperty(QStringLiteral("status")), variant(2));
         },
         {{19, 80, ""}, {19, 80, ""}}},
        {"battery: a poll while the platform does not know the battery", {{"battery.status", "255"}},
         [](SystemInfoNode *info) { info->statusChild(19)->checkAndUpdateAppPropStatus(); }, {}},
        {"charger: a poll of a connected charger stores 0, a signal its own value", {{"battery.charging", "true"}},
         [](SystemInfoNode *info) {
             info->statusChild(500)->checkAndUpdateAppPropStatus();
             EXPECT_EQ(info->child(500)->getNativeProperty(QStringLiteral("status")), variant(0));
             emit receiver()->signalChargeStatus(TAPI_CHARGER_STATUS_E(1));
         },
         {{500, 0, ""}, {500, 1, ""}}},
        {"header values are polled as they are", {{"header.35", "2"}, {"header.25", "4"}, {"header.17", "0"}},
         [](SystemInfoNode *info) {
             for (int id : {35, 25, 17, 30})
                 info->statusChild(id)->checkAndUpdateAppPropStatus();
         },
         {{35, 2, ""}, {25, 4, ""}, {17, 0, ""}, {30, 0, ""}}},
        {"Wi-Fi: camp and connection signals poll", {{"wifi.connecting", "1"}, {"wifi.camp", "1"}},
         [](SystemInfoNode *) {
             emit receiver()->signalWifiCampStatus();
             PhoneState::instance()->setValue(QStringLiteral("wifi.connecting"), QStringLiteral("0"));
             emit receiver()->signalWifiConnectionInProgress();
         },
         {{7, 3, ""}, {7, 0, ""}}},
        {"input: a written status posts, a written text does not", {},
         [](SystemInfoNode *info) {
             Node *input = info->child(502);
             input->setNativeProperty(QStringLiteral("status"), variant(4));
             input->setNativeProperty(QStringLiteral("newword"), variant(QStringLiteral("word")));
             EXPECT_EQ(input->getNativeProperty(QStringLiteral("newword")).toString(), QStringLiteral("word"));
         },
         {{502, 4, ""}}},
        {"UMA with its feature clear ignores messages, signals and polls", {},
         [](SystemInfoNode *info) {
             statusChange(info, 45, 1);
             emit receiver()->signalDisplayUMAIcon(1);
             info->statusChild(45)->updateAppPropertyStatus(1);
             EXPECT_EQ(info->child(45)->getNativeProperty(QStringLiteral("status")), variant(0));
         },
         {}},
        {"UMA with its feature set polls the network",
         {{"setup.flexbits", "205,2414"}, {"network.matype", "3"}, {"network.regstate", "5"}},
         [](SystemInfoNode *info) {
             statusChange(info, 45, 0); // the status is not used: the network is asked
             PhoneState::instance()->setValue(QStringLiteral("network.regstate"), QStringLiteral("4"));
             emit receiver()->signalDisplayUMAIcon(7);
         },
         {{45, 1, ""}, {45, 0, ""}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScopedPhoneState state;
        state.set(row.state);
        playertest::drainEvents();
        FreshNode fresh;
        {
            PostedUpdates posted(fresh.children());
            row.action(fresh.info());
            playertest::drainEvents();
            EXPECT_EQ(posted.mUpdates, row.posted);
        }
    }
    // What putting the phone state back made other nodes post.
    playertest::drainEvents();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
}

TEST_F(SystemInfo, MalformedRegisterMessagesChangeNothing)
{
    const QByteArray good = registerData(20, 2, {{1, QStringLiteral("a")}, {2, QStringLiteral("good")}});
    QByteArray hugeText = registerData(20, 2, {});
    // A record whose first text claims 0xFFFFFFFE bytes.
    hugeText += char(1);
    hugeText += QByteArray("\xff\xff\xff\xfe", 4);
    QByteArray oddText = registerData(20, 2, {});
    oddText += char(1);
    oddText += QByteArray("\x00\x00\x00\x03" "abc", 7);
    const struct
    {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut in the head", good.left(5)},
        {"cut in the second record", good.left(good.size() - 1)},
        {"numStatus 0", registerData(20, 0, {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}})},
        {"numStatus negative", registerData(20, -5, {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}})},
        {"numStatus huge, one record", registerData(20, 0x7fffffff, {{1, QStringLiteral("a")}})},
        {"a text longer than the data", hugeText},
        {"a text of an odd length", oddText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FreshNode fresh;
        auto *im = dynamic_cast<InstantMessagingProperties *>(fresh.info()->child(20));
        ASSERT_NE(im, nullptr);
        im->setIcon(QStringLiteral("before"));
        PostedUpdates posted(fresh.children());
        fresh.info()->slotHandleAppUpdates(ZHeader::APP_REGISTER_MSG, c.data);
        playertest::drainEvents();
        EXPECT_EQ(im->icon(), QStringLiteral("before"));
        EXPECT_EQ(im->getNativeProperty(QStringLiteral("status")), variant(-1));
        EXPECT_TRUE(posted.mUpdates.isEmpty());
    }
    // A huge count with two complete records: the records are there, the icon taken.
    FreshNode fresh;
    fresh.info()->slotHandleAppUpdates(
        ZHeader::APP_REGISTER_MSG, registerData(20, 0x7fffffff, {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}}));
    EXPECT_EQ(dynamic_cast<InstantMessagingProperties *>(fresh.info()->child(20))->icon(), QStringLiteral("b4"));
    // A status change cut short.
    PostedUpdates posted(fresh.children());
    fresh.info()->slotHandleAppUpdates(ZHeader::APP_STATUSCHANGE_MSG, ZHeader::statusChangeMessage(25, 3).left(7));
    playertest::drainEvents();
    EXPECT_TRUE(posted.mUpdates.isEmpty());
}

TEST_F(SystemInfo, AnUpdateHoldsItsNodeUntilItIsHandledOnEitherRoad)
{
    FreshNode fresh;
    Node *messages = fresh.info()->child(25);
    const int before = messages->getRefCount();
    for (bool withWindow : {true, false}) {
        SCOPED_TRACE(withWindow);
        std::unique_ptr<playertest::CurrentView> view;
        if (withWindow)
            view = std::make_unique<playertest::CurrentView>();
        statusChange(fresh.info(), 25, withWindow ? 1 : 2);
        EXPECT_EQ(StatusBarEventData::liveCount(), 1);
        EXPECT_EQ(messages->getRefCount(), before + 1);
        playertest::drainEvents();
        EXPECT_EQ(StatusBarEventData::liveCount(), 0);
        EXPECT_EQ(messages->getRefCount(), before);
    }
    // The update outlives the node's holder: the node goes with the update.
    auto *input = new InputProperties;
    variant holder(static_cast<Node *>(input));
    input->updateAppPropertyStatus(1);
    holder = VARIANT_NULL;
    EXPECT_EQ(input->getRefCount(), 1);
    playertest::drainEvents();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
}

#ifndef QT_NO_DEBUG
// An update holds a reference on its node, whose count is not atomic: posting from
// another thread is a programming error, stopped in debug builds.
TEST_F(SystemInfo, PostingOutsideTheGuiThreadStopsADebugBuild)
{
    EXPECT_DEATH(
        {
            std::thread poster([] { SystemInfoNode::postUIEvent(25, 1, nullptr); });
            poster.join();
        },
        "outside the GUI thread");
}
#endif

// The script road, on the process's "statusbar" root.
class SystemInfoScripts : public playertest::PlayerTest
{
protected:
    void TearDown() override
    {
        playertest::eval(QStringLiteral("statusbar.systeminfo.clearJSNodes();"));
        playertest::PlayerTest::TearDown();
    }

    QByteArray runUpdates(const std::function<void(SystemInfoNode *)> &updates)
    {
        const variant info = playertest::eval(QStringLiteral("statusbar.systeminfo"));
        auto *node = dynamic_cast<SystemInfoNode *>(info.nodeValue());
        EXPECT_NE(node, nullptr);
        if (!node)
            return QByteArray();
        vesktest::CaptureFd out(1);
        updates(node);
        playertest::drainEvents();
        return out.text();
    }
};

TEST_F(SystemInfoScripts, HandleRunsWithTypeValueAndIconUntilTheNodesAreCleared)
{
    playertest::CurrentView view;
    EXPECT_EQ(playertest::eval(QStringLiteral("statusbar.systeminfo.BATTERY")), variant(19));
    EXPECT_EQ(playertest::eval(QStringLiteral("typeof statusbar.systeminfo.Battery")).toString(),
              QStringLiteral("undefined"));
    playertest::eval(QStringLiteral(
        "statusbar.systeminfo.messages.handle = function (type, value, icon) {"
        "  println('messages ' + type + ' ' + value + ' [' + icon + ']'); };"
        "statusbar.systeminfo.instantmessaging.handle = function (type, value, icon) {"
        "  println('im ' + type + ' ' + value + ' [' + icon + ']'); };"));
    QByteArray text = runUpdates([](SystemInfoNode *info) {
        info->statusChild(25)->reset();
        info->statusChild(25)->updateAppPropertyStatus(3);
        auto *im = dynamic_cast<InstantMessagingProperties *>(info->child(20));
        im->setIcon(QStringLiteral("chat.png"));
        im->reset();
        im->updateAppPropertyStatus(1);
    });
    EXPECT_TRUE(text.contains("messages 25 3 []\n")) << text.constData();
    EXPECT_TRUE(text.contains("im 20 1 [chat.png]\n")) << text.constData();

    // Cleared: no handle runs, and the payloads are still freed.
    playertest::eval(QStringLiteral("statusbar.systeminfo.clearJSNodes();"));
    text = runUpdates([](SystemInfoNode *info) { info->statusChild(25)->updateAppPropertyStatus(4); });
    EXPECT_FALSE(text.contains("messages")) << text.constData();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
    EXPECT_EQ(playertest::eval(QStringLiteral("typeof statusbar.systeminfo.messages.handle")).toString(),
              QStringLiteral("undefined"));

    // Set again, it runs again.
    playertest::eval(QStringLiteral("statusbar.systeminfo.messages.handle = function (type, value) {"
                                    "  println('again ' + type + ' ' + value); };"));
    text = runUpdates([](SystemInfoNode *info) { info->statusChild(25)->updateAppPropertyStatus(5); });
    EXPECT_TRUE(text.contains("again 25 5\n")) << text.constData();
    runUpdates([](SystemInfoNode *info) {
        info->statusChild(25)->reset();
        dynamic_cast<InstantMessagingProperties *>(info->child(20))->setIcon(QString());
        info->statusChild(20)->reset();
    });
}

TEST_F(SystemInfoScripts, ScriptsReadTheBatteryThroughTheTree)
{
    ScopedPhoneState state;
    state.set(QStringLiteral("battery.level"), QStringLiteral("42"));
    playertest::eval(QStringLiteral("statusbar.systeminfo.initMainHeader();"));
    playertest::drainEvents();
    EXPECT_EQ(playertest::eval(QStringLiteral("statusbar.systeminfo.battery.capacity")), variant(42));
    EXPECT_EQ(playertest::eval(QStringLiteral("statusbar.systeminfo.battery.status")), variant(0));
}

} // namespace
