#pragma once
// The "systeminfo" child of the "statusbar" root: the phone's status for the
// status-bar scripts, as thirteen status nodes and the numbers that tell their
// updates apart.
//
//   statusbar.systeminfo.battery            a status node (children by name only)
//   statusbar.systeminfo.BATTERY            19, the battery's event type
//   statusbar.systeminfo.battery.handle = function (type, value, icon) { ... }
//                                           called in the GUI thread on each update
//   statusbar.systeminfo.initMainHeader()   every polled node reset and polled
//   statusbar.systeminfo.clearJSNodes()     every node forgets its script object
//
// Children and ids: battery 19, charger 500, network 501, messages 25, bluetooth 22,
// notification 23, speaker 35, uma 45, instantmessaging 20, voicerecognition 17,
// usb 30, input 502, wifi 7. Constants: the event types (the first argument of
// "handle"); EMAIL (40) is posted by no node.
//
// A status node posts its update with postUIEvent as a StatusBarEvent (1201) to
// zPlayer, which hands it to the main widget, which calls the node's "handle".
//
// Applications change their status icons on the QCop channel "headerregister"
// (zheader.h): a status change goes to the status node of that id, a register
// message of instant messaging (20) gives that node its icon text.
//
// GUI thread only.
#include "core/node.h"

#include <QMap>
#include <QObject>
#include <QString>

class AppPropertiesNode;
class InputProperties;
class PHONE_AsyncMsgReceiver;
class QCopChannel;

class SystemInfoNode : public QObject, public Node
{
    Q_OBJECT

public:
    SystemInfoNode();
    ~SystemInfoNode() override;

    // A child's name: 256; a constant's name: 16; "initMainHeader" and
    // "clearJSNodes": 512; else 1.
    unsigned int getSupportedTypes(const QString &name) override;
    // A child's name: the child; a constant's name: its value; else VARIANT_INVALID.
    variant getNativeProperty(const QString &name) override;
    // Ignores the write.
    bool setNativeProperty(const QString &name, const variant &value) override;
    // "initMainHeader", "clearJSNodes": VARIANT_NULL; else VARIANT_INVALID.
    variant callNative(const QString &name, int argc, variant *argv) override;
    // The null string.
    QString getName() override;
    // 13.
    int getChildCount() override;
    // Children are reached by name only: VARIANT_NULL for every index.
    variant getChild(int index) override;
    virtual bool isLeaf();
    // The null string.
    virtual QString getType();

    // The child of that id; null for other ids.
    Node *child(int id) const;
    // The status property node of that id; null for other ids and the network node.
    AppPropertiesNode *statusChild(int id) const;
    InputProperties *input() const;

    // How many system information nodes exist right now.
    static int liveCount();

    // The platform's message receiver, shared by the status nodes.
    static PHONE_AsyncMsgReceiver *gpPhoneMsgReceiver;
    // gpPhoneMsgReceiver, fetched on first use.
    static PHONE_AsyncMsgReceiver *phoneMsgReceiver();

    // Posts a status-bar update about the node to zPlayer; the update holds a
    // reference on the node until it is handled. GUI thread only.
    static void postUIEvent(int eventType, int value, Node *node);
    static void postUIEvent(int eventType, int value, const QString &icon, Node *node);

public slots:
    // A message of the "headerregister" channel.
    void slotHandleAppUpdates(const QByteArray &message, const QByteArray &data);

private:
    void addChild(const char *name, int id, Node *node);
    void initMainHeader();
    void clearJSNodes();
    void handleRegister(const QByteArray &data);
    void handleStatusChange(const QByteArray &data);

    QMap<int, variant> mChildNodes; // one reference per child
    QMap<QString, int> mChildIds;
    QMap<QString, int> mConstants;
    QCopChannel *mHeaderChannel = nullptr; // a child QObject
};
