#pragma once
// The custom events that carry work to "zPlayer", the player's event target in the
// GUI thread, and their type numbers.
//
// Any thread may post one: allocate it with new, fill it and hand it to
// postToZPlayer (or QCoreApplication::postEvent with zPlayer as the receiver); from
// then on Qt owns it and ZPlayer::event carries it out in the GUI thread.
//
//   auto *event = new ZPlayerEvent(EvalScriptEventType, QStringLiteral("println('hi')"),
//                                  player->getContextId());
//   postToZPlayer(event);
//
// An event that the player posts itself has a null name (unless its type needs
// one), no reply channel, the serial -2 and the player's current context id.
#include "player/handlers/dataevent.h"

#include "core/variant.h"
#include "core/veskuri.h"

#include <QEvent>
#include <QString>

struct StatusBarEventData;

// The types of the work posted to zPlayer. HandlerEventType (0x4b2, a deferred
// handler run) is declared with DataEvent.
constexpr int DisposeTagEventType = 0x44c;       // 1100: dispose and delete the Tag in mData
constexpr int EvalScriptEventType = 0x44d;       // 1101: evaluate the script text mName
constexpr int PostedEventType = 0x44e;           // 1102: run the posted player event mName
constexpr int DeleteMainWidgetEventType = 0x44f; // 1103: delete the top main widget
constexpr int HrefEventType = 0x450;             // 1104: execute the href of a ZUriPlayerEvent
constexpr int StatusBarEventType = 0x4b1;        // 1201: a status-bar update for the main widget
constexpr int CallNativeEventType = 0x4b3;       // 1203: a native call of the peer process
constexpr int SkinChangeEventType = 0x4b4;       // 1204: the current skin is now mName
constexpr int RewindEventType = 0x4b5;           // 1205: go back to the first view
constexpr int LinkEndedEventType = 0x4b6;        // 1206: the peer link ended; mSerial: exit status

// Whether ZPlayer::event carries out events of this type itself.
bool isZPlayerEventType(int type);

class ZPlayerEvent : public QEvent
{
public:
    // An event as the player posts it: the serial -2, no reply channel.
    explicit ZPlayerEvent(int type, const QString &name = QString(), int contextId = 0);
    // Frees an argument array that the action did not take over.
    ~ZPlayerEvent() override;
    ZPlayerEvent(const ZPlayerEvent &) = delete;
    ZPlayerEvent &operator=(const ZPlayerEvent &) = delete;

    // The name, script text or skin name, by type.
    QString mName;
    // The Tag of DisposeTagEventType; not owned by the event.
    void *mData = nullptr;
    // The arguments of a native call: an array made with new variant[mArgc] (or by
    // the message layer, with one entry more). The event owns it and frees it, with
    // the buffers of its raw-bytes values, whether it is carried out or not.
    int mArgc = 0;
    variant *mArgs = nullptr;
    // The pipe that a result goes to; null or empty when no reply is wanted.
    QString mReplyChannel;
    // The serial number of the request being answered; -2 for the player's own events.
    int mSerial = -2;
    // The context under which the action runs (0: the current flow's batch).
    int mContextId = 0;
};

// An href to execute (HrefEventType).
class ZUriPlayerEvent : public ZPlayerEvent
{
public:
    ZUriPlayerEvent(const VeskUri &uri, bool startFlow, int contextId);
    ~ZUriPlayerEvent() override;

    bool mStartFlow;
    VeskUri mUri;
};

// A status-bar update (StatusBarEventType) on its way to the main widget. The event
// owns its record until a receiver takes it, so a record that is never delivered
// (no main widget, or the widget went away first) is freed with the event.
class StatusBarEvent : public DataEvent
{
public:
    explicit StatusBarEvent(StatusBarEventData *data);
    ~StatusBarEvent() override;
    StatusBarEvent(const StatusBarEvent &) = delete;
    StatusBarEvent &operator=(const StatusBarEvent &) = delete;

    StatusBarEventData *statusData() const { return static_cast<StatusBarEventData *>(data()); }
    // Hands the record over; the event no longer frees it.
    StatusBarEventData *takeData();

private:
    bool mOwnsData = true;
};

// The custom event of type 5678 that the player sends to its modal windows, top
// first, when it goes to the background. A window that clears mPropagate ends the
// walk.
class ZReturnIdleEvent : public QEvent
{
public:
    static constexpr int kType = 5678;
    static constexpr int kCode = -5000;

    ZReturnIdleEvent() : QEvent(QEvent::Type(kType)) {}

    int mCode = kCode;
    bool mPropagate = true;
};
