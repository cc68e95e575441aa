#include "datasources/statusbar/systeminfonode.h"

#include "datasources/statusbar/batteryproperties.h"
#include "datasources/statusbar/bluetoothproperties.h"
#include "datasources/statusbar/chargerproperties.h"
#include "datasources/statusbar/headermessages.h"
#include "datasources/statusbar/headerstatusproperties.h"
#include "datasources/statusbar/inputproperties.h"
#include "datasources/statusbar/networkproperties.h"
#include "player/dispatch/statusbareventdata.h"
#include "datasources/statusbar/statusids.h"
#include "datasources/statusbar/umaproperties.h"
#include "datasources/statusbar/wifiproperties.h"

#include "core/aplogprintf.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

#include "phonemsgreceiver.h"
#include "qcopchannel.h"
#include "zheader.h"

#include <QCoreApplication>
#include <QThread>

namespace {

int gLiveNodes = 0;

struct Constant
{
    const char *name;
    int value;
};

const Constant kConstants[] = {
    {"AIRPLANE", StatusId::Airplane},
    {"ROAMING", StatusId::Roaming},
    {"SIGNAL", StatusId::Signal},
    {"CSDCALL", StatusId::CsdCall},
    {"VOICECALL", StatusId::VoiceCall},
    {"WIFI", StatusId::Wifi},
    {"GPRS", StatusId::Gprs},
    {"EDGE", StatusId::Edge},
    {"THREEG", StatusId::ThreeG},
    {"UMA", StatusId::Uma},
    {"VR", StatusId::VoiceRecognition},
    {"BATTERY", StatusId::Battery},
    {"IM", StatusId::InstantMessaging},
    {"BT", StatusId::Bluetooth},
    {"NOTIFY", StatusId::Notification},
    {"MESSAGE", StatusId::Messages},
    {"WIFISIGNAL", StatusId::WifiSignal},
    {"USB", StatusId::Usb},
    {"SPEAKER", StatusId::Speaker},
    {"EMAIL", StatusId::Email},
    {"CHARGER", StatusId::Charger},
    {"INPUT", StatusId::Input},
};

// The nodes that initMainHeader resets and polls, in its order.
const int kInitOrder[] = {StatusId::Battery,  StatusId::Charger, StatusId::InstantMessaging, StatusId::Bluetooth,
                          StatusId::Speaker,  StatusId::Wifi,    StatusId::Usb,              StatusId::Uma,
                          StatusId::Messages, StatusId::Notification, StatusId::VoiceRecognition};

// The status id whose register message carries an icon text.
constexpr int kInstantMessaging = StatusId::InstantMessaging;
// The status ids whose status-change message makes the node poll the platform.
constexpr int kUma = StatusId::Uma;
constexpr int kBluetooth = StatusId::Bluetooth;

// The record takes a reference on the node, and node counts are not atomic: only
// the GUI thread posts.
void postUpdate(int eventType, int value, const QString &icon, Node *node)
{
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "SystemInfoNode::postUIEvent", "called outside the GUI thread");
    postToZPlayer(new StatusBarEvent(new StatusBarEventData(eventType, value, icon, node)));
}

const QString kInitMainHeader = QStringLiteral("initMainHeader");
const QString kClearJSNodes = QStringLiteral("clearJSNodes");

} // namespace

PHONE_AsyncMsgReceiver *SystemInfoNode::gpPhoneMsgReceiver = nullptr;

SystemInfoNode::SystemInfoNode()
{
    addChild("battery", StatusId::Battery, static_cast<AppPropertiesNode *>(new BatteryProperties));
    addChild("charger", StatusId::Charger, static_cast<AppPropertiesNode *>(new ChargerProperties));
    addChild("network", StatusId::Network, static_cast<Node *>(new NetworkProperties));
    addChild("messages", StatusId::Messages, new MessagingProperties);
    addChild("bluetooth", StatusId::Bluetooth, new BluetoothProperties);
    addChild("notification", StatusId::Notification, new NotificationProperties);
    addChild("speaker", StatusId::Speaker, new SpeakerProperties);
    addChild("uma", StatusId::Uma, static_cast<AppPropertiesNode *>(new UMAProperties));
    addChild("instantmessaging", StatusId::InstantMessaging, new InstantMessagingProperties);
    addChild("voicerecognition", StatusId::VoiceRecognition, new VoiceRecognitionProperties);
    addChild("usb", StatusId::Usb, new USBProperties);
    addChild("input", StatusId::Input, new InputProperties);
    addChild("wifi", StatusId::Wifi, static_cast<AppPropertiesNode *>(new WifiProperties));
    for (const Constant &constant : kConstants)
        mConstants.insert(QString::fromLatin1(constant.name), constant.value);
    mHeaderChannel = new QCopChannel(QString::fromLatin1(ZHeader::cChannel), this);
    connect(mHeaderChannel, &QCopChannel::received, this, &SystemInfoNode::slotHandleAppUpdates);
    ++gLiveNodes;
}

SystemInfoNode::~SystemInfoNode()
{
    mChildNodes.clear();
    mChildIds.clear();
    mConstants.clear();
    --gLiveNodes;
}

void SystemInfoNode::addChild(const char *name, int id, Node *node)
{
    mChildNodes.insert(id, variant(node));
    mChildIds.insert(QString::fromLatin1(name), id);
}

unsigned int SystemInfoNode::getSupportedTypes(const QString &name)
{
    if (mChildIds.contains(name))
        return VARIANT_TYPE_NODE;
    if (mConstants.contains(name))
        return VARIANT_TYPE_INT;
    if (name == kInitMainHeader || name == kClearJSNodes)
        return VARIANT_TYPE_METHOD;
    return VARIANT_TYPE_INVALID;
}

variant SystemInfoNode::getNativeProperty(const QString &name)
{
    const auto id = mChildIds.constFind(name);
    if (id != mChildIds.constEnd())
        return mChildNodes.value(*id);
    const auto constant = mConstants.constFind(name);
    if (constant != mConstants.constEnd())
        return variant(*constant);
    return VARIANT_INVALID;
}

bool SystemInfoNode::setNativeProperty(const QString &, const variant &)
{
    return false;
}

variant SystemInfoNode::callNative(const QString &name, int, variant *)
{
    if (name == kInitMainHeader) {
        initMainHeader();
        return VARIANT_NULL;
    }
    if (name == kClearJSNodes) {
        clearJSNodes();
        return VARIANT_NULL;
    }
    return VARIANT_INVALID;
}

QString SystemInfoNode::getName()
{
    return QString();
}

int SystemInfoNode::getChildCount()
{
    return mChildNodes.size();
}

variant SystemInfoNode::getChild(int)
{
    return VARIANT_NULL;
}

bool SystemInfoNode::isLeaf()
{
    return true;
}

QString SystemInfoNode::getType()
{
    return QString();
}

Node *SystemInfoNode::child(int id) const
{
    return mChildNodes.value(id).nodeValue();
}

AppPropertiesNode *SystemInfoNode::statusChild(int id) const
{
    return dynamic_cast<AppPropertiesNode *>(child(id));
}

InputProperties *SystemInfoNode::input() const
{
    return dynamic_cast<InputProperties *>(child(InputProperties::kEventType));
}

int SystemInfoNode::liveCount()
{
    return gLiveNodes;
}

PHONE_AsyncMsgReceiver *SystemInfoNode::phoneMsgReceiver()
{
    if (!gpPhoneMsgReceiver) {
        gpPhoneMsgReceiver = PHONE_AsyncMsgReceiver::instance();
        // Signals sent by name from other processes (vesk-phonectl signal).
        gpPhoneMsgReceiver->listen();
    }
    return gpPhoneMsgReceiver;
}

void SystemInfoNode::initMainHeader()
{
    VLOG(8, "Initializing the main header\n");
    for (int id : kInitOrder) {
        if (AppPropertiesNode *node = statusChild(id)) {
            node->reset();
            node->checkAndUpdateAppPropStatus();
        }
    }
}

void SystemInfoNode::clearJSNodes()
{
    // In the order the children were made.
    for (const char *name : {"battery", "charger", "network", "messages", "bluetooth", "notification", "speaker",
                             "uma", "instantmessaging", "voicerecognition", "usb", "input", "wifi"}) {
        if (Node *node = child(mChildIds.value(QString::fromLatin1(name))))
            node->setPrivate(nullptr);
    }
}

void SystemInfoNode::postUIEvent(int eventType, int value, Node *node)
{
    postUpdate(eventType, value, QStringLiteral(""), node);
    VLOG(7, "postUIEvent : (done) eventType : %d eventValue %d\n", eventType, value);
}

void SystemInfoNode::postUIEvent(int eventType, int value, const QString &icon, Node *node)
{
    postUpdate(eventType, value, icon, node);
    VLOG(7, "postUIEvent : (done) eventType : %d eventValue : %d eventIcon : %s\n", eventType, value,
         qPrintable(icon));
}

void SystemInfoNode::slotHandleAppUpdates(const QByteArray &message, const QByteArray &data)
{
    if (message == ZHeader::APP_REGISTER_MSG)
        handleRegister(data);
    else if (message == ZHeader::APP_STATUSCHANGE_MSG)
        handleStatusChange(data);
}

// Mend: the count of records comes from another process. Nothing is sized from it;
// records are read while complete ones follow, and only a second record read whole
// gives the icon text, so a short or malformed message changes nothing.
void SystemInfoNode::handleRegister(const QByteArray &data)
{
    VLOG(7, "slotHandleAppUpdates : APP_REGISTER_MSG (%d bytes)\n", int(data.size()));
    QDataStream in(data);
    HeaderMessages::prepareStream(in);
    ZHeader::AppStatusInfo_S info;
    if (!HeaderMessages::readRegisterHead(in, info)) {
        VLOG(4, "slotHandleAppUpdates : a register message of %d bytes is too short; ignored\n", int(data.size()));
        return;
    }
    VLOG(7, "======>slotHandleAppUpdates :  status: %d  numStatus: %d priority: %d\n", int(info.status),
         int(info.numStatus), int(info.priority));
    if (info.numStatus <= 0 || info.status != kInstantMessaging)
        return;
    HeaderMessages::readRegisterRecords(in, info);
    for (int i = 0; i < info.records.size(); ++i) {
        for (const QString &text : info.records.at(i).strResID)
            VLOG(7, "*******AppStatus[%d]: status:%d   strResID: %s \n", i, int(info.records.at(i).status),
                 qPrintable(text));
    }
    if (info.records.size() < 2) {
        VLOG(5, "slotHandleAppUpdates : a register message with %d complete records; the icon is kept\n",
             int(info.records.size()));
        return;
    }
    if (auto *im = dynamic_cast<InstantMessagingProperties *>(child(kInstantMessaging)))
        im->setIcon(info.records.at(1).strResID[3]);
}

void SystemInfoNode::handleStatusChange(const QByteArray &data)
{
    int eventType = 0;
    int eventStatus = 0;
    if (!HeaderMessages::readStatusChange(data, eventType, eventStatus)) {
        VLOG(4, "slotHandleAppUpdates : a status-change message of %d bytes is too short; ignored\n",
             int(data.size()));
        return;
    }
    VLOG(7, "slotHandleAppUpdates : eventType : %d eventStatus %d\n", eventType, eventStatus);
    // Only status property nodes take a status: the network node and unknown ids
    // change nothing.
    AppPropertiesNode *node = statusChild(eventType);
    if (!node)
        return;
    if (eventType == kUma || eventType == kBluetooth)
        node->checkAndUpdateAppPropStatus();
    else
        node->updateAppPropertyStatus(eventStatus);
}
