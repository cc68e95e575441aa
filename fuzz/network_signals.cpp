// Sequences of the network signals, with the platform's answers changed between
// them, delivered to one network node and to the reference model of its rules
// (network_reference_model.h). Each input byte triple is an operation: an even
// first byte emits a signal (the second byte picks it, the third its argument),
// an odd one sets a getter's answer (the second byte picks the key, the third the
// value: -1 to 6, or a flag); a first byte of 2 modulo 4 then runs
// "initMainHeader". Besides "no
// memory error or leak" it checks, after every operation:
//   - the node posted exactly the (type, value) pairs the model posts, in order
//     (the model's notify rule never repeats a stored value);
//   - the node asked exactly the getters the model asks, in order, so no getter
//     is asked that its table row does not reach;
//   - every property reads as the model's value, and "gprsservice" reads false.
#include "datasources/statusbar/networkproperties.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/systeminfonode.h"

#include "network_reference_model.h"
#include "phonemsgreceiver.h"
#include "phonestatus.h"
#include "statusbar_fuzz_host.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using networkmodel::Model;

// The keys an answer operation picks from, in the order the seed corpus was made with.
const char *const kAnswers[] = {
    "network.rfmode", "network.signal", "network.roaming", "network.simstatus", "network.matype",
    "network.roaminginfo", "wifi.signal", "wifi.camp", "call.data", "call.voice", "gprs.feature",
    "gprs.activated", "gprs.attached", "gprs.egprsservice", "gprs.egprstransmit", "gprs.attachicon",
    "gprs.serviceicon"};

bool isFlagKey(const char *key)
{
    for (const networkmodel::FlagKey &flag : networkmodel::kFlagKeys) {
        if (QByteArray(key) == flag.key)
            return true;
    }
    return false;
}

void setPlatformAnswer(const char *key, int number, bool flag)
{
    setPhoneTestAnswer(QString::fromLatin1(key), isFlagKey(key) ? QString::fromLatin1(flag ? "true" : "false")
                                                                : QString::number(number));
}

// Gives the platform and the model the same answer for key.
void setAnswer(Model &model, const char *key, int number, bool flag)
{
    setPlatformAnswer(key, number, flag);
    if (!model.setAnswer(key, number, flag))
        std::abort();
}

// Every answer as the model starts, so that the scratch phone state plays no part.
void setStartingAnswers(const networkmodel::Answers &start)
{
    for (const networkmodel::IntKey &key : networkmodel::kIntKeys)
        setPlatformAnswer(key.key, start.*key.field, false);
    for (const networkmodel::FlagKey &key : networkmodel::kFlagKeys)
        setPlatformAnswer(key.key, 0, start.*key.field);
}

[[noreturn]] void fail(size_t operation, const char *what, const QString &expected, const QString &actual)
{
    std::fprintf(stderr, "network_signals: operation %zu: %s differ\n  model: %s\n  node:  %s\n", operation, what,
                 qPrintable(expected), qPrintable(actual));
    std::abort();
}

QString pairsText(const QList<QPair<int, int>> &pairs)
{
    QStringList parts;
    for (const auto &pair : pairs)
        parts << QStringLiteral("(%1, %2)").arg(pair.first).arg(pair.second);
    return parts.join(QLatin1Char(' '));
}

int read(Node *node, const char *property)
{
    return node->getNativeProperty(QString::fromLatin1(property)).intValue();
}

// Holds the node to the model for what happened since the last call.
void compare(size_t operation, NetworkProperties *node, Model &model, StatusBarFuzzHost &host)
{
    const QList<QPair<int, int>> posted = host.takeUpdates();
    QList<QPair<int, int>> expected;
    for (const auto &pair : model.posted)
        expected.append({pair.first, pair.second});
    model.posted.clear();
    if (posted != expected)
        fail(operation, "posted updates", pairsText(expected), pairsText(posted));

    const QStringList asked = askedPhoneGetters();
    QStringList expectedAsked;
    for (const std::string &getter : model.asked)
        expectedAsked << QString::fromStdString(getter);
    model.asked.clear();
    recordPhoneGetters(true); // starts afresh
    if (asked != expectedAsked)
        fail(operation, "getters asked", expectedAsked.join(QLatin1Char(' ')), asked.join(QLatin1Char(' ')));

    const struct
    {
        const char *property;
        int value;
    } values[] = {{"airplanemode", model.airplane},          {"signalquality", model.signal},
                  {"wifisignalquality", model.wifiSignal},    {"roamingstatus", model.roaming},
                  {"activecsdcallstatus", model.csdCall},     {"activevoicecallstatus", model.voiceCall},
                  {"gprsnetworkstate", model.gprs},           {"edgenetworkstate", model.edge}};
    for (const auto &value : values) {
        if (read(node, value.property) != value.value)
            fail(operation, value.property, QString::number(value.value), QString::number(read(node, value.property)));
    }
    if (!(node->getNativeProperty(QStringLiteral("gprsservice")) == variant(false)))
        fail(operation, "gprsservice", QStringLiteral("false"), QStringLiteral("not false"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static StatusBarFuzzHost host("network_signals");
    clearPhoneTestAnswers();
    const networkmodel::Answers start;
    setStartingAnswers(start);
    recordPhoneGetters(true);
    Model model(start);
    variant holder(static_cast<Node *>(new NetworkProperties));
    auto *node = static_cast<NetworkProperties *>(holder.nodeValue());
    PHONE_AsyncMsgReceiver *receiver = SystemInfoNode::phoneMsgReceiver();
    compare(0, node, model, host);
    size_t operation = 1;
    for (size_t at = 0; at + 1 < size; at += 3, ++operation) {
        const uint8_t op = data[at];
        const uint8_t pick = data[at + 1];
        const uint8_t value = at + 2 < size ? data[at + 2] : 0;
        if (op % 2 == 0) {
            const auto signal = networkmodel::Signal(pick % networkmodel::SignalCount);
            const int argument = networkmodel::argumentFor(signal, value);
            receiver->emitByName(QString::fromLatin1(networkmodel::kSignalNames[signal]), argument);
            model.deliver(signal, argument);
        } else {
            setAnswer(model, kAnswers[pick % (sizeof kAnswers / sizeof kAnswers[0])], int(value % 8) - 1,
                      value % 2 != 0);
        }
        compare(operation, node, model, host);
        if (op % 4 == 2) {
            node->initMainHeader();
            model.initMainHeader();
            compare(operation, node, model, host);
        }
    }
    recordPhoneGetters(false);
    clearPhoneTestAnswers();
    return 0;
}
