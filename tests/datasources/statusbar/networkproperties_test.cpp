// The network node of "systeminfo": each signal against a simulated phone state,
// with the updates it posts and the platform getters it asks, in order.
#include "datasources/statusbar/networkproperties.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"

#include "network_reference_model.h"
#include "phonemsgreceiver.h"
#include "phonestatus.h"
#include "player_test_support.h"
#include "statusbar_support.h"

#include <gtest/gtest.h>

#include <QSignalBlocker>

#include <functional>
#include <random>
#include <optional>
#include <utility>
#include <vector>

namespace {

using statusbartest::PostedUpdates;
using statusbartest::ScopedPhoneState;
using statusbartest::Update;

using NetworkNode = playertest::PlayerTest;

// One row: the phone state (set before the node is made), what happens, the updates
// posted and, when given, the getters asked while it happened (such a row calls the
// node's slot itself: a signal would reach every network node of the process).
struct Row
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> state;
    std::function<void(NetworkProperties *)> action;
    QList<Update> posted;
    std::optional<QStringList> asked;
};

PHONE_AsyncMsgReceiver *receiver()
{
    return SystemInfoNode::phoneMsgReceiver();
}

// Changes the phone state without the signal the change would emit.
void setQuietly(const char *key, const char *value)
{
    QSignalBlocker quiet(receiver());
    PhoneState::instance()->setValue(QString::fromLatin1(key), QString::fromLatin1(value));
}

void runRows(const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScopedPhoneState state;
        state.set(row.state);
        playertest::drainEvents();
        variant holder(static_cast<Node *>(new NetworkProperties));
        auto *node = static_cast<NetworkProperties *>(holder.nodeValue());
        {
            PostedUpdates posted({node});
            recordPhoneGetters(true);
            row.action(node);
            const QStringList asked = askedPhoneGetters();
            recordPhoneGetters(false);
            playertest::drainEvents();
            EXPECT_EQ(posted.mUpdates, row.posted);
            if (row.asked) {
                EXPECT_EQ(asked, *row.asked);
            }
        }
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("gprsservice")), variant(false));
    }
    // What putting the phone state back made other nodes post.
    playertest::drainEvents();
    EXPECT_EQ(StatusBarEventData::liveCount(), 0);
}

const QStringList kGate{"UTIL_GetRFMode", "UTIL_GetGprsFeatureStatus"};
const QString kType = QStringLiteral("TAPI_NETWORK_GetMAType");

QStringList gate(const QStringList &then)
{
    return kGate + then;
}

TEST_F(NetworkNode, PropertiesAndTheirTypes)
{
    variant holder(static_cast<Node *>(new NetworkProperties));
    Node *node = holder.nodeValue();
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("airplanemode")), unsigned(VARIANT_TYPE_BOOL));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("airplanemode")), variant(-1));
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("gprsservice")), unsigned(VARIANT_TYPE_INT));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("gprsservice")), variant(false));
    for (const char *name : {"signalquality", "wifisignalquality", "roamingstatus", "activecsdcallstatus",
                             "activevoicecallstatus", "gprsnetworkstate", "edgenetworkstate"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(node->getSupportedTypes(QString::fromLatin1(name)), unsigned(VARIANT_TYPE_INT));
        EXPECT_EQ(node->getNativeProperty(QString::fromLatin1(name)), variant(-1));
    }
    EXPECT_EQ(node->getSupportedTypes(QStringLiteral("initMainHeader")), unsigned(VARIANT_TYPE_METHOD));
    for (const char *other : {"3gnetworkstate", "simstatus", "Signalquality", ""}) {
        EXPECT_EQ(node->getSupportedTypes(QString::fromLatin1(other)), unsigned(VARIANT_TYPE_INVALID)) << other;
        EXPECT_EQ(node->getNativeProperty(QString::fromLatin1(other)).type(), VARIANT_TYPE_INVALID) << other;
    }
    node->setNativeProperty(QStringLiteral("signalquality"), variant(3));
    EXPECT_EQ(node->getNativeProperty(QStringLiteral("signalquality")), variant(-1));
    EXPECT_EQ(node->callNative(QStringLiteral("other"), 0, nullptr).type(), VARIANT_TYPE_INVALID);
    EXPECT_TRUE(node->getName().isNull());
    EXPECT_EQ(node->getChildCount(), 0);
    EXPECT_EQ(node->getChild(0).type(), VARIANT_TYPE_NULL);
}

TEST_F(NetworkNode, GprsActivatedTable)
{
    const auto activated = [](bool flag) { return [flag](NetworkProperties *n) { n->updateGprsActivated(flag); }; };
    const QString egprs = QStringLiteral("UTIL_GetEgprsServiceStatus");
    const QString attach = QStringLiteral("UTIL_GetGprsAttachStatus");
    const QString attachIcon = QStringLiteral("PHONE_isGprsAttachIconOn");
    const QString serviceIcon = QStringLiteral("PHONE_isGprsSvrIconOn");
    const QString feature = QStringLiteral("UTIL_GetGprsFeatureStatus");
    runRows({
        {"activated, EGPRS service", {{"gprs.egprsservice", "1"}}, activated(true), {{0, 0, ""}, {8, 4, ""}, {9, 1, ""}},
         gate({egprs, kType})},
        {"activated, no EGPRS service", {}, activated(true), {{0, 0, ""}, {8, 1, ""}}, gate({egprs, kType})},
        {"attached, attach icon off", {{"gprs.attached", "1"}}, activated(false), {{0, 0, ""}, {8, 4, ""}},
         gate({attach, attachIcon, kType})},
        {"attached, attach icon on, EGPRS service",
         {{"gprs.attached", "1"}, {"gprs.attachicon", "true"}, {"gprs.egprsservice", "1"}}, activated(false),
         {{0, 0, ""}, {8, 4, ""}, {9, 0, ""}}, gate({attach, attachIcon, egprs, kType})},
        {"attached, attach icon on, no EGPRS service", {{"gprs.attached", "1"}, {"gprs.attachicon", "true"}},
         activated(false), {{0, 0, ""}, {8, 0, ""}}, gate({attach, attachIcon, egprs, kType})},
        {"not attached, service icon off", {}, activated(false), {{0, 0, ""}, {8, 4, ""}},
         gate({attach, serviceIcon, kType})},
        {"not attached, service icon on, EGPRS service", {{"gprs.serviceicon", "true"}, {"gprs.egprsservice", "1"}},
         activated(false), {{0, 0, ""}, {8, 4, ""}, {9, 4, ""}}, gate({attach, serviceIcon, egprs, kType})},
        {"not attached, service icon on, GPRS feature 0", {{"gprs.serviceicon", "true"}}, activated(false),
         {{0, 0, ""}, {8, 6, ""}}, gate({attach, serviceIcon, egprs, feature, kType})},
        {"not attached, service icon on, another GPRS feature", {{"gprs.serviceicon", "true"}, {"gprs.feature", "2"}},
         activated(false), {{0, 0, ""}, {8, 4, ""}}, gate({attach, serviceIcon, egprs, feature, kType})},
    });
}

TEST_F(NetworkNode, GprsAttachedTable)
{
    const auto attached = [](bool flag) { return [flag](NetworkProperties *n) { n->updateGprsAttached(flag); }; };
    const QString egprs = QStringLiteral("UTIL_GetEgprsServiceStatus");
    const QString attachIcon = QStringLiteral("PHONE_isGprsAttachIconOn");
    const QString transmit = QStringLiteral("UTIL_GetEgprsTransStatus");
    const QString activated = QStringLiteral("UTIL_GetGprsActivatedStatus");
    runRows({
        {"attached, attach icon off", {}, attached(true), {{0, 0, ""}, {8, 4, ""}}, gate({attachIcon, kType})},
        {"attached, attach icon on, EGPRS service", {{"gprs.attachicon", "true"}, {"gprs.egprsservice", "1"}},
         attached(true), {{0, 0, ""}, {8, 4, ""}, {9, 0, ""}}, gate({attachIcon, egprs, kType})},
        {"attached, attach icon on, no EGPRS service", {{"gprs.attachicon", "true"}}, attached(true),
         {{0, 0, ""}, {8, 0, ""}}, gate({attachIcon, egprs, kType})},
        {"not attached, EGPRS transmitting", {{"gprs.egprstransmit", "1"}}, attached(false),
         {{0, 0, ""}, {8, 4, ""}, {9, 3, ""}}, gate({transmit, kType})},
        // Kept values are passed again: from the start values, nothing posts for them.
        {"not attached, activated, EGPRS service", {{"gprs.activated", "1"}, {"gprs.egprsservice", "1"}},
         attached(false), {{0, 0, ""}, {9, 1, ""}}, gate({transmit, activated, egprs, kType})},
        {"not attached, activated, no EGPRS service", {{"gprs.activated", "1"}}, attached(false),
         {{0, 0, ""}, {8, 1, ""}}, gate({transmit, activated, egprs, kType})},
        {"not attached, not activated, EGPRS service", {{"gprs.egprsservice", "1"}}, attached(false),
         {{0, 0, ""}, {9, 0, ""}}, gate({transmit, activated, egprs, kType})},
        {"not attached, not activated, no EGPRS service", {}, attached(false), {{0, 0, ""}, {8, 5, ""}},
         gate({transmit, activated, egprs, kType})},
        {"kept values are those stored", {{"gprs.egprstransmit", "1"}, {"gprs.egprsservice", "0"}},
         [](NetworkProperties *n) {
             n->updateGprsAttached(false); // 4 and 3
             setQuietly("gprs.egprstransmit", "0");
             setQuietly("gprs.egprsservice", "1");
             n->updateGprsAttached(false); // kept 4, 0
         },
         {{0, 0, ""}, {8, 4, ""}, {9, 3, ""}, {9, 0, ""}},
         std::nullopt},
    });
}

TEST_F(NetworkNode, TheGateAndTheSlots)
{
    runRows({
        {"signal quality 3, SIM ready, RF mode 0; again", {},
         [](NetworkProperties *) {
             emit receiver()->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(3));
             emit receiver()->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(3));
         },
         {{0, 0, ""}, {2, 3, ""}, {1, 0, ""}}, std::nullopt},
        {"signal quality while roaming", {{"network.roaming", "1"}},
         [](NetworkProperties *n) { n->updateSignalQuality(3); },
         {{0, 0, ""}, {2, 3, ""}, {1, 1, ""}},
         QStringList{"UTIL_GetRFMode", "UTIL_GetRoamStatus", "PHONE_AsyncMsgReceiver::isRoamingInfoOn"}},
        {"signal quality while roaming is not shown", {{"network.roaming", "1"}, {"network.roaminginfo", "false"}},
         [](NetworkProperties *) { emit receiver()->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(3)); },
         {{0, 0, ""}, {2, 3, ""}, {1, 0, ""}}, std::nullopt},
        {"signal quality without a ready SIM", {{"network.simstatus", "1"}},
         [](NetworkProperties *) { emit receiver()->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(3)); },
         {{2, 0, ""}, {8, 4, ""}, {1, 0, ""}}, std::nullopt},
        {"a SIM status signal is only stored", {{"network.simstatus", "1"}},
         [](NetworkProperties *) {
             emit receiver()->signalSimCardStatus(TAPI_SIM_STATUS_E(3));
             emit receiver()->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(2));
         },
         {{0, 0, ""}, {2, 2, ""}, {1, 0, ""}}, std::nullopt},
        {"flight mode: GPRS and EDGE signals", {{"network.rfmode", "1"}},
         [](NetworkProperties *) {
             emit receiver()->signalGprsActivated(true);
             emit receiver()->signalGprsAttached(true);
             emit receiver()->signalGprsService(true);
             emit receiver()->signalEgprsService(false);
             emit receiver()->signalEgprsTrans(true);
             emit receiver()->signalSignalQuality(TAPI_NETWORK_SIGNAL_E(4));
         },
         {{0, 1, ""}, {8, 4, ""}}, std::nullopt},
        {"a 3G network forces GPRS 4", {{"network.matype", "2"}},
         [](NetworkProperties *n) {
             n->updateGprsActivated(true); // picks 1
             n->updateGprsAttached(false); // picks 5
             n->updateMAType();
         },
         {{0, 0, ""}, {8, 4, ""}, {11, 3, ""}}, std::nullopt},
        {"the RF mode result, open, with RF mode 0 and GPRS feature 1", {{"gprs.feature", "1"}},
         [](NetworkProperties *n) { n->updateRFModResult(true); },
         {{1, 0, ""}, {2, 5, ""}, {8, 4, ""}, {0, 0, ""}},
         QStringList{"UTIL_GetRFMode", "UTIL_GetRoamStatus", "PHONE_AsyncMsgReceiver::isRoamingInfoOn",
                     "UTIL_GetSignalQuality", "UTIL_GetGprsFeatureStatus", "TAPI_NETWORK_GetMAType",
                     "TAPI_NETWORK_GetMAType"}},
        {"the RF mode result, closed, in flight mode", {{"network.rfmode", "1"}},
         [](NetworkProperties *n) { n->updateRFModResult(false); }, {}, QStringList{"UTIL_GetRFMode"}},
        {"the RF mode result, open, in flight mode", {{"network.rfmode", "1"}},
         [](NetworkProperties *n) { n->updateRFModResult(true); }, {{8, 4, ""}, {2, 0, ""}}, std::nullopt},
        {"the RF mode signal runs both slots", {},
         [](NetworkProperties *) { emit receiver()->signalSetRFModResult(true); },
         // airplane on; then the result: roaming, signal, the GPRS table (its gate turns
         // airplane off), the 3G state and airplane off (both unchanged)
         {{0, 1, ""}, {1, 0, ""}, {2, 5, ""}, {0, 0, ""}, {8, 4, ""}}, std::nullopt},
        {"Wi-Fi bar while not camped; camp status while not camped, twice", {},
         [](NetworkProperties *) {
             emit receiver()->signalWifiSignalBar(3);
             emit receiver()->signalWifiCampStatus();
             emit receiver()->signalWifiCampStatus();
         },
         {{29, 0, ""}, {2, 5, ""}, {2, 5, ""}}, std::nullopt},
        {"Wi-Fi bar while camped", {{"wifi.camp", "1"}, {"wifi.signal", "2"}},
         [](NetworkProperties *) {
             emit receiver()->signalWifiSignalBar(3);
             emit receiver()->signalWifiConnectionInProgress();
         },
         {{29, 3, ""}, {29, 2, ""}, {2, 5, ""}}, std::nullopt},
        {"calls", {{"call.data", "2"}, {"call.voice", "1"}},
         [](NetworkProperties *) {
             emit receiver()->signalCSDCallStatChanged();
             emit receiver()->signalVoiceCallStatChanged();
             emit receiver()->signalVoiceCallStatChanged();
         },
         {{3, 2, ""}, {4, 1, ""}}, std::nullopt},
        {"roaming state re-reads the signal quality", {{"network.signal", "2"}},
         [](NetworkProperties *) { emit receiver()->signalRoamingState(TAPI_NETWORK_ROAM_E(1)); },
         {{0, 0, ""}, {2, 2, ""}, {1, 0, ""}}, std::nullopt},
        {"GPRS service on and off", {{"network.roaming", "1"}},
         [](NetworkProperties *n) {
             n->updateGprsService(true);
             n->updateEgprsService(false);
         },
         // the gate, activated (not: service icon off, 4), attached (not: 5), roaming
         {{0, 0, ""}, {8, 4, ""}, {8, 5, ""}, {1, 1, ""}, {8, 4, ""}, {8, 5, ""}, {1, 0, ""}}, std::nullopt},
        {"EGPRS transmit on, then off", {},
         [](NetworkProperties *n) {
             n->updateEgprsTransmit(true);
             n->updateEgprsTransmit(false);
         },
         {{0, 0, ""}, {8, 4, ""}, {9, 3, ""}, {9, -1, ""}}, std::nullopt},
        {"opening and closing a GPRS context", {{"gprs.activated", "1"}},
         [](NetworkProperties *n) {
             n->updateOpenGprsResult(TAPI_RESULT_E(1)); // failed: nothing
             n->updateOpenGprsResult(TAPI_RESULT_SUCCESS);
             n->updateCloseGprsResult(TAPI_RESULT_E(5)); // failed: nothing
             n->updateCloseGprsResult(TAPI_RESULT_SUCCESS);
         },
         {{0, 0, ""}, {8, 1, ""}, {8, 4, ""}}, std::nullopt},
        {"the network type", {{"network.matype", "2"}},
         [](NetworkProperties *) {
             emit receiver()->signalMATypeChanged();
             PhoneState::instance()->setValue(QStringLiteral("network.matype"), QStringLiteral("1"));
         },
         {{11, 3, ""}, {11, -1, ""}}, std::nullopt},
        {"initMainHeader on a phone in its default state", {},
         [](NetworkProperties *n) { EXPECT_EQ(n->callNative(QStringLiteral("initMainHeader"), 0, nullptr).type(),
                                              VARIANT_TYPE_NULL); },
         {{0, 0, ""}, {2, 5, ""}, {1, 0, ""}, {3, 0, ""}, {4, 0, ""}, {8, 4, ""}, {8, 5, ""}}, std::nullopt},
    });
}

TEST_F(NetworkNode, InitMainHeaderPostsAgainWhatItForgot)
{
    variant holder(static_cast<Node *>(new NetworkProperties));
    auto *node = static_cast<NetworkProperties *>(holder.nodeValue());
    node->initMainHeader();
    playertest::drainEvents();
    PostedUpdates posted({node});
    node->initMainHeader();
    playertest::drainEvents();
    // Signal, roaming and GPRS were forgotten; airplane mode and the calls were not.
    EXPECT_EQ(posted.mUpdates, (QList<Update>{{2, 5, ""}, {1, 0, ""}, {8, 4, ""}, {8, 5, ""}}));
}

TEST_F(NetworkNode, ScriptsReachTheNetworkNode)
{
    EXPECT_EQ(playertest::eval(QStringLiteral("typeof statusbar.systeminfo.network.initMainHeader")).toString(),
              QStringLiteral("function"));
    EXPECT_EQ(playertest::eval(QStringLiteral("String(statusbar.systeminfo.network.gprsservice)")).toString(),
              QStringLiteral("false"));
}

// The slot a signal reaches (both, for the RF-mode result), called directly: a
// signal would reach every network node of the process.
void deliver(NetworkProperties *node, networkmodel::Signal signal, int argument)
{
    using namespace networkmodel;
    const bool flag = argument != 0;
    switch (signal) {
    case SimCardStatus: node->updateSimStatus(TAPI_SIM_STATUS_E(argument)); break;
    case SetRFModResult:
        node->updateAirplaneModeState(flag);
        node->updateRFModResult(flag);
        break;
    case SignalQuality: node->updateSignalQuality(argument); break;
    case WifiSignalBar: node->updateWifiSignalQuality(argument); break;
    case WifiCampStatus:
    case WifiConnectionInProgress: node->updateWifiSignalQualityFromUtil(); break;
    case RoamingState: node->updateRoamingState(TAPI_NETWORK_ROAM_E(argument)); break;
    case CSDCallStatChanged: node->updateCSDCallStatChanged(); break;
    case VoiceCallStatChanged: node->updateVoiceCallStatChanged(); break;
    case GprsService: node->updateGprsService(flag); break;
    case GprsActivated: node->updateGprsActivated(flag); break;
    case GprsAttached: node->updateGprsAttached(flag); break;
    case EgprsService: node->updateEgprsService(flag); break;
    case EgprsTrans: node->updateEgprsTransmit(flag); break;
    case OpenGprsResult: node->updateOpenGprsResult(TAPI_RESULT_E(argument)); break;
    case CloseGprsResult: node->updateCloseGprsResult(TAPI_RESULT_E(argument)); break;
    case MATypeChanged: node->updateMAType(); break;
    case SignalCount: break;
    }
}

// A recorded pseudo-random sequence of answers, signals and "initMainHeader"
// calls, each held to the reference model of the rules: the updates posted and
// the getters asked, in order, and the values read afterwards.
TEST_F(NetworkNode, FollowsTheReferenceModelOfItsRules)
{
    using namespace networkmodel;
    const Answers start;
    for (const IntKey &key : kIntKeys)
        setPhoneTestAnswer(QString::fromLatin1(key.key), QString::number(start.*key.field));
    for (const FlagKey &key : kFlagKeys)
        setPhoneTestAnswer(QString::fromLatin1(key.key), QString::fromLatin1(start.*key.field ? "true" : "false"));
    recordPhoneGetters(true);
    Model model(start);
    variant holder(static_cast<Node *>(new NetworkProperties));
    auto *node = static_cast<NetworkProperties *>(holder.nodeValue());
    PostedUpdates posted({node});
    std::minstd_rand random(71); // the same sequence on every run
    for (int operation = 0; operation < 3000 && !HasFailure(); ++operation) {
        SCOPED_TRACE(operation);
        const unsigned choice = unsigned(random() % 40);
        const unsigned byte = unsigned(random());
        const int value = int(byte % 8) - 1;
        if (choice < 17) {
            const IntKey *ints = kIntKeys;
            const size_t intCount = sizeof kIntKeys / sizeof kIntKeys[0];
            if (choice < intCount) {
                setPhoneTestAnswer(QString::fromLatin1(ints[choice].key), QString::number(value));
                model.setAnswer(ints[choice].key, value, false);
            } else {
                const FlagKey &key = kFlagKeys[(choice - intCount) % (sizeof kFlagKeys / sizeof kFlagKeys[0])];
                setPhoneTestAnswer(QString::fromLatin1(key.key), QString::fromLatin1(value % 2 ? "true" : "false"));
                model.setAnswer(key.key, 0, value % 2 != 0);
            }
        } else if (choice < 17 + SignalCount) {
            const auto signal = Signal(choice - 17);
            deliver(node, signal, argumentFor(signal, byte));
            model.deliver(signal, argumentFor(signal, byte));
        } else {
            node->initMainHeader();
            model.initMainHeader();
        }
        playertest::drainEvents();
        QList<Update> expected;
        for (const auto &pair : model.posted)
            expected.append(Update{pair.first, pair.second, QString()});
        model.posted.clear();
        EXPECT_EQ(posted.mUpdates, expected);
        posted.mUpdates.clear();
        QStringList expectedAsked;
        for (const std::string &getter : model.asked)
            expectedAsked << QString::fromStdString(getter);
        model.asked.clear();
        EXPECT_EQ(askedPhoneGetters(), expectedAsked);
        recordPhoneGetters(true);
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("gprsnetworkstate")), variant(model.gprs));
        EXPECT_EQ(node->getNativeProperty(QStringLiteral("edgenetworkstate")), variant(model.edge));
    }
    recordPhoneGetters(false);
    clearPhoneTestAnswers();
}

} // namespace
