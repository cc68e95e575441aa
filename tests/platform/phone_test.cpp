// The phone-status layer: the getters and signals answered from the simulated phone
// state, and vesk-phonectl's header commands with the data they send.
#include "phonemsgreceiver.h"
#include "phonestate.h"
#include "phonestatus.h"
#include "zheader.h"

#include "phonestate_support.h"
#include "runtoend.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

class PhoneStatusTest : public PhoneStateFileTest
{
protected:
    static void set(const char *key, const char *value)
    {
        ASSERT_TRUE(PhoneState::instance()->setValue(QString::fromLatin1(key), QString::fromLatin1(value)));
    }

    // Runs vesk-phonectl; its exit code (-1 when it did not end normally).
    static int phonectl(const QStringList &arguments)
    {
        QProcess tool;
        if (!vesktest::runToEnd(tool, QStringLiteral(VESK_PHONECTL), arguments))
            return -1;
        return tool.exitCode();
    }
};

TEST_F(PhoneStatusTest, GettersAnswerFromThePhoneState)
{
    const struct
    {
        const char *name;
        const char *key;
        const char *value; // null: the default
        std::function<int()> getter;
        int expected;
    } cases[] = {
        {"battery level by default", nullptr, nullptr, UTIL_GetBatteryLevel, 100},
        {"battery level", "battery.level", "15", UTIL_GetBatteryLevel, 15},
        {"battery level that is no number", "battery.level", "full", UTIL_GetBatteryLevel, 100},
        {"battery status by default", nullptr, nullptr, UTIL_GetBatteryStatus, 0},
        {"battery status not known", "battery.status", "255", UTIL_GetBatteryStatus, 255},
        {"charger by default", nullptr, nullptr, UTIL_GetChargeStatus, 0},
        {"charger connected", "battery.charging", "true", UTIL_GetChargeStatus, 1},
        {"Bluetooth", "bluetooth.status", "2", UTIL_GetBtStatus, 2},
        {"Bluetooth connections", "bluetooth.connections", "3", UTIL_GetBtConnCount, 3},
        {"Wi-Fi connecting", "wifi.connecting", "1", UTIL_GetWifiConnectionInProgress, 1},
        {"Wi-Fi camp", "wifi.camp", "5", UTIL_GetWifiCampStatus, 5},
        {"header status by default", nullptr, nullptr, [] { return ZHeader::getStatusVal(25); }, -1},
        {"header status", "header.25", "4", [] { return ZHeader::getStatusVal(25); }, 4},
        {"header status of an id without a key", nullptr, nullptr, [] { return ZHeader::getStatusVal(99); }, -1},
        {"access type", "network.matype", "3",
         [] {
             int type = -7;
             return TAPI_NETWORK_GetMAType(&type) == 0 ? type : -100;
         },
         3},
        {"registration state", "network.regstate", "5",
         [] {
             int cs = -7, ps = -7;
             return TAPI_NETWORK_GetRegStates(&cs, &ps) == 0 ? ps : -100;
         },
         5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key)
            set(c.key, c.value);
        EXPECT_EQ(c.getter(), c.expected);
        if (c.key)
            set(c.key, qPrintable(PhoneState::defaultValue(QString::fromLatin1(c.key))));
    }
}

TEST_F(PhoneStatusTest, FeatureBits)
{
    const struct
    {
        const char *bits;
        int answer;
        bool value;
    } cases[] = {{"205", 1, false}, {"205,2414", 1, true}, {"2414", 1, true}, {"unreadable", 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bits);
        set("setup.flexbits", c.bits);
        bool value = true; // an unread bit leaves it as it was
        EXPECT_EQ(getFlexBit(2414, value), c.answer);
        EXPECT_EQ(value, c.value);
    }
    set("setup.flexbits", "205");
}

TEST_F(PhoneStatusTest, AChangedKeyEmitsItsSignal)
{
    PHONE_AsyncMsgReceiver *receiver = PHONE_AsyncMsgReceiver::instance();
    QStringList seen;
    QObject context;
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalBatteryCapacity, &context,
                     [&](UINT8 v) { seen << QStringLiteral("capacity %1").arg(v); });
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalBatteryStatus, &context,
                     [&](TAPI_BATTERY_STATUS_E v) { seen << QStringLiteral("battery %1").arg(int(v)); });
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalChargeStatus, &context,
                     [&](TAPI_CHARGER_STATUS_E v) { seen << QStringLiteral("charger %1").arg(int(v)); });
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalWifiCampStatus, &context,
                     [&] { seen << QStringLiteral("camp"); });
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalWifiConnectionInProgress, &context,
                     [&] { seen << QStringLiteral("connecting"); });
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalDisplayUMAIcon, &context,
                     [&](UINT8 v) { seen << QStringLiteral("uma %1").arg(v); });
    set("battery.level", "15");
    set("battery.status", "3");
    set("battery.charging", "true");
    set("wifi.camp", "1");
    set("wifi.connecting", "1");
    set("uma.icon", "1");
    set("bluetooth.status", "1"); // no signal
    set("battery.level", "15");   // unchanged: no signal
    EXPECT_EQ(seen, (QStringList{"capacity 15", "battery 3", "charger 0", "camp", "connecting", "uma 1"}));
    for (const char *key : {"battery.level", "battery.status", "battery.charging", "wifi.camp", "wifi.connecting",
                            "uma.icon", "bluetooth.status"})
        set(key, qPrintable(PhoneState::defaultValue(QString::fromLatin1(key))));
}

TEST_F(PhoneStatusTest, PhonectlSetReachesTheSignalOfAListeningProcess)
{
    PhoneState::instance()->listen();
    int capacity = -1;
    QObject context;
    QObject::connect(PHONE_AsyncMsgReceiver::instance(), &PHONE_AsyncMsgReceiver::signalBatteryCapacity, &context,
                     [&](UINT8 v) { capacity = v; });
    ASSERT_EQ(phonectl({"set", "battery.level", "15"}), 0);
    EXPECT_TRUE(vesktest::waitFor([&] { return capacity == 15; }, 30000));
}

TEST_F(PhoneStatusTest, PhonectlSendsTheHeaderMessages)
{
    QCopChannel channel(QString::fromLatin1(ZHeader::cChannel));
    Inbox inbox(channel);
    ASSERT_EQ(phonectl({"header-status", "25", "3"}), 0);
    ASSERT_EQ(phonectl({"header-register", "20", "7", "1:a,b,c,d", "2:e,f,g,chat.png"}), 0);
    ASSERT_TRUE(inbox.waitForCount(2));

    EXPECT_EQ(inbox.messages[0].first, QByteArray(ZHeader::APP_STATUSCHANGE_MSG));
    EXPECT_EQ(inbox.messages[0].second, QByteArray("\0\0\0\x19\0\0\0\x03", 8));
    ZHeader::AppStatusInfo_S info;
    info.status = 20;
    info.numStatus = 2;
    info.priority = 7;
    info.records = {{1, {"a", "b", "c", "d"}}, {2, {"e", "f", "g", "chat.png"}}};
    EXPECT_EQ(inbox.messages[1].first, QByteArray(ZHeader::APP_REGISTER_MSG));
    EXPECT_EQ(inbox.messages[1].second, ZHeader::registerMessage(info));
    // The head as the bytes go: status, numStatus, priority, then the first record.
    EXPECT_TRUE(inbox.messages[1].second.startsWith(QByteArray("\x14\0\0\0\x02\0\0\0\x07\x01\0\0\0\x02\0a", 16)));
    // header-status also stored the status.
    PhoneState::instance()->reload();
    EXPECT_EQ(ZHeader::getStatusVal(25), 3);

    // A status is one signed byte: a wider one would wrap (300 would send 44).
    for (const QStringList &wrong : {QStringList{"header-status", "25"}, QStringList{"header-status", "x", "1"},
                                     QStringList{"header-register", "20", "1", "1:a,b,c"},
                                     QStringList{"header-register", "20"}, QStringList{"header-register", "300", "1"},
                                     QStringList{"header-register", "-129", "1"},
                                     QStringList{"header-register", "20", "1", "256:a,b,c,d"},
                                     QStringList{"header-register", "abc", "1"},
                                     QStringList{"set", "battery.level", "abc"},
                                     QStringList{"set", "battery.level", "101"},
                                     QStringList{"set", "battery.charging", "maybe"}})
        EXPECT_EQ(phonectl(wrong), 2) << qPrintable(wrong.join(' '));
    PhoneState::instance()->reload();
    EXPECT_EQ(PhoneState::instance()->value(QStringLiteral("battery.level")), QStringLiteral("100"));
}

TEST_F(PhoneStatusTest, NetworkKeysEmitTheirSignals)
{
    PHONE_AsyncMsgReceiver *receiver = PHONE_AsyncMsgReceiver::instance();
    QStringList seen;
    QObject context;
    using R = PHONE_AsyncMsgReceiver;
    QObject::connect(receiver, &R::signalSignalQuality, &context,
                     [&](TAPI_NETWORK_SIGNAL_E v) { seen << QStringLiteral("signal %1").arg(int(v)); });
    QObject::connect(receiver, &R::signalSetRFModResult, &context,
                     [&](bool v) { seen << QStringLiteral("rf %1").arg(v); });
    QObject::connect(receiver, &R::signalRoamingState, &context,
                     [&](TAPI_NETWORK_ROAM_E v) { seen << QStringLiteral("roaming %1").arg(int(v)); });
    QObject::connect(receiver, &R::signalGprsAttached, &context,
                     [&](bool v) { seen << QStringLiteral("attached %1").arg(v); });
    QObject::connect(receiver, &R::signalMATypeChanged, &context, [&] { seen << QStringLiteral("type"); });
    const char *const keys[][2] = {{"network.signal", "3"}, {"network.rfmode", "1"}, {"network.roaming", "1"},
                                   {"gprs.attached", "2"},  {"network.matype", "2"}};
    for (const auto &key : keys)
        set(key[0], key[1]);
    EXPECT_EQ(seen, (QStringList{"signal 3", "rf 1", "roaming 1", "attached 1", "type"}));
    for (const auto &key : keys)
        set(key[0], qPrintable(PhoneState::defaultValue(QString::fromLatin1(key[0]))));
}

TEST_F(PhoneStatusTest, SignalsByName)
{
    PHONE_AsyncMsgReceiver *receiver = PHONE_AsyncMsgReceiver::instance();
    EXPECT_EQ(PHONE_AsyncMsgReceiver::signalNames().size(), 21);
    EXPECT_FALSE(receiver->emitByName(QStringLiteral("signalNothing"), 1));
    int bar = -1;
    QObject context;
    QObject::connect(receiver, &PHONE_AsyncMsgReceiver::signalWifiSignalBar, &context, [&](int v) { bar = v; });
    EXPECT_TRUE(receiver->emitByName(QStringLiteral("signalWifiSignalBar"), 2));
    EXPECT_EQ(bar, 2);
    // From another process, while listening (in this test's QCop folder).
    receiver->listen();
    ASSERT_EQ(phonectl({"signal", "signalWifiSignalBar", "4"}), 0);
    EXPECT_TRUE(vesktest::waitFor([&] { return bar == 4; }, 30000));
    receiver->stopListening();
    for (const QStringList &wrong : {QStringList{"signal", "signalNothing"}, QStringList{"signal"},
                                     QStringList{"signal", "signalWifiSignalBar", "x"}})
        EXPECT_EQ(phonectl(wrong), 2) << qPrintable(wrong.join(' '));
}

} // namespace
