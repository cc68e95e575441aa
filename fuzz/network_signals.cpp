// Sequences of the network signals, with the platform's answers changed between
// them, delivered to one network node. Each input byte pair is an operation: an
// even first byte emits a signal (the second byte picks it and its argument from
// the following byte), an odd one sets a getter's answer. Besides "no memory error
// or leak" it checks, after every operation:
//   - no update repeats the value its field held (the signal quality that the
//     Wi-Fi camp rule posts as it is aside), and each field then reads as its last
//     update;
//   - the values are those the rules can give: flight mode 0 or 1, GPRS 0, 1, 4, 5
//     or 6 (always 4 on a 3G network), EDGE -1, 0, 1, 3 or 4, 3G -1 or 3;
//   - "gprsservice" reads false.
#include "datasources/statusbar/networkproperties.h"
#include "datasources/statusbar/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"

#include "phonemsgreceiver.h"
#include "phonestatus.h"
#include "statusbar_fuzz_host.h"

#include <QMap>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const char *const kSignals[] = {
    "signalSimCardStatus", "signalSetRFModResult", "signalSignalQuality", "signalWifiSignalBar",
    "signalWifiCampStatus", "signalWifiConnectionInProgress", "signalRoamingState", "signalCSDCallStatChanged",
    "signalVoiceCallStatChanged", "signalGprsService", "signalGprsActivated", "signalGprsAttached",
    "signalEgprsService", "signalEgprsTrans", "signalOpenGprsResult", "signalCloseGprsResult",
    "signalMATypeChanged"};

const char *const kAnswers[] = {
    "network.rfmode", "network.signal", "network.roaming", "network.simstatus", "network.matype",
    "network.roaminginfo", "wifi.signal", "wifi.camp", "call.data", "call.voice", "gprs.feature",
    "gprs.activated", "gprs.attached", "gprs.egprsservice", "gprs.egprstransmit", "gprs.attachicon",
    "gprs.serviceicon"};

// The property of each event type that has one.
const QMap<int, const char *> kProperties = {
    {0, "airplanemode"},        {1, "roamingstatus"},    {2, "signalquality"},   {3, "activecsdcallstatus"},
    {4, "activevoicecallstatus"}, {8, "gprsnetworkstate"}, {9, "edgenetworkstate"}, {29, "wifisignalquality"}};

int read(Node *node, const char *property)
{
    return node->getNativeProperty(QString::fromLatin1(property)).intValue();
}

void checkOperation(NetworkProperties *node, QMap<int, int> &stored, StatusBarFuzzHost &host)
{
    const QList<QPair<int, int>> updates = host.takeUpdates();
    int networkType = 0;
    TAPI_NETWORK_GetMAType(&networkType);
    for (const auto &update : updates) {
        const int type = update.first;
        const int value = update.second;
        switch (type) {
        case 0: check(value == 0 || value == 1); break;
        case 8: check(value == 0 || value == 1 || value == 4 || value == 5 || value == 6); break;
        case 9: check(value == -1 || value == 0 || value == 1 || value == 3 || value == 4); break;
        case 11: check(value == -1 || value == 3); break;
        default: break;
        }
        check(type != 8 || networkType != 2 || value == 4);
        // The camp rule posts the signal quality as it is, neither compared nor stored.
        if (type == 2)
            continue;
        check(value != stored.value(type, -1));
        stored[type] = value;
    }
    for (auto property = kProperties.constBegin(); property != kProperties.constEnd(); ++property) {
        if (property.key() != 2)
            check(read(node, property.value()) == stored.value(property.key(), -1));
        stored[property.key()] = read(node, property.value());
    }
    check(node->getNativeProperty(QStringLiteral("gprsservice")) == variant(false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static StatusBarFuzzHost host("network_signals");
    clearPhoneTestAnswers();
    variant holder(static_cast<Node *>(new NetworkProperties));
    auto *node = static_cast<NetworkProperties *>(holder.nodeValue());
    PHONE_AsyncMsgReceiver *receiver = SystemInfoNode::phoneMsgReceiver();
    QMap<int, int> stored;
    for (size_t at = 0; at + 1 < size; at += 3) {
        const uint8_t op = data[at];
        const uint8_t pick = data[at + 1];
        const uint8_t value = at + 2 < size ? data[at + 2] : 0;
        if (op % 2 == 0) {
            receiver->emitByName(QString::fromLatin1(kSignals[pick % (sizeof kSignals / sizeof kSignals[0])]),
                                 int(value % 8) - 1);
        } else {
            const char *key = kAnswers[pick % (sizeof kAnswers / sizeof kAnswers[0])];
            const bool flag = QByteArray(key).endsWith("icon") || QByteArray(key).endsWith("roaminginfo");
            setPhoneTestAnswer(QString::fromLatin1(key),
                               flag ? QString::fromLatin1(value % 2 ? "true" : "false")
                                    : QString::number(int(value % 8) - 1));
        }
        checkOperation(node, stored, host);
        if (op % 4 == 2) {
            // initMainHeader forgets these values, so that they post again.
            for (int type : {9, 1, 2, 29, 8})
                stored[type] = -1;
            node->initMainHeader();
            checkOperation(node, stored, host);
        }
    }
    clearPhoneTestAnswers();
    return 0;
}
