#pragma once
// The player's event target in the GUI thread, "zPlayer": every thread hands work to
// the GUI thread by posting a custom event to it (see player/zplayerevent.h), and
// ZPlayer::event carries the work out there, each action under a Contexter with the
// event's context id:
//
//   0x44c  dispose and delete the Tag in mData
//   0x44d  evaluate the script text mName (a reply, when asked for, is always null)
//   0x44e  run the posted player event mName
//   0x44f  delete the top main widget
//   0x450  execute the href of a ZUriPlayerEvent
//   0x4b1  a status-bar update, 0x4b2 a deferred handler run: passed on to the
//          current main widget; dropped (and the update's record freed) without one
//   0x4b3  a native call of the player for the peer process, with a reply
//   0x4b4  the current skin is mName: VeskUri's current skin, views marked dirty
//   0x4b5  rewind (under the current context, not the event's)
//
// An action that throws (Exception or std::exception) is logged at level 4 and the
// event loop goes on: an exception that crossed Qt's event loop would end the
// process.
//
// Made once, by the Player's constructor; it outlives the player (which tells it when
// it goes) until the process ends. Events that come after the player went are
// dropped; a tag handed over for disposal is still deleted. With the link to the peer process on, it also
// knows the player's in-pipe; the link's message thread joins it with the peer-link
// work. It also turns hardware keys into the context methods of their names
// (handleHardKeys; see player/hardkeys.h).
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class Player;
class ZPlayerEvent;
class variant;

class ZPlayer : public QObject
{
    Q_OBJECT

public:
    // Sends one reply to the peer process: to the request's reply pipe, from the
    // player's in-pipe, the value, the request's serial and batch. Throws Exception
    // when the reply cannot be delivered.
    using ReplySender = std::function<void(const QString &replyChannel, const QString &inChannel,
                                           const variant &value, int serial, int contextId)>;

    explicit ZPlayer(Player *player);
    ~ZPlayer() override;

    // Carries out the player's custom events; any other event goes to QObject.
    bool event(QEvent *event) override;

    // The player is going away: from now on events that need it are dropped.
    void playerGone() { mPlayer = nullptr; }
    Player *getPlayer() const { return mPlayer; }

    // Stops the link to the peer process (its message loop ends).
    void stop();
    // The same from the thread that ends the process: the loop is told to end and
    // its thread waited for.
    void stopfromdifferentthread();

    // How replies reach the peer process. Until the peer link installs its sender, a
    // reply is logged and dropped.
    static void setReplySender(ReplySender sender);

    const QString &getInChannel() const { return mInChannel; }

    // A key that no widget consumed (the player's key code): the context method of
    // its name runs; a code without a name goes no further. Watches for the key
    // sequence that forces a garbage collection.
    void handleHardKeys(int keyCode);
    // How many keys of FORCE_GC_KEYS have been matched in a row.
    int gcKeyIndex() const { return mGcKeyIndex; }
    // The key sequence 9, 1, #, 5.
    static const int FORCE_GC_KEYS[];
    static const int FORCE_GC_KEYS_SIZE;

    // Set by the command line: the link to the peer process is on; ending the last
    // flow does not end the process.
    static bool allowXm;
    static bool noExit;
    // The peer link's message loop runs while this is set.
    static bool receiving;

private:
    void dispatch(ZPlayerEvent *event, int type);
    void disposeTag(ZPlayerEvent *event);
    // A disposal that comes after the player went: the tag is deleted all the same.
    void dropTag(QEvent *event, int type);
    void evalScript(ZPlayerEvent *event);
    void callNative(ZPlayerEvent *event);
    void changeSkin(ZPlayerEvent *event);
    // 0x4b1 and 0x4b2 to the current main widget.
    void passToMainWidget(QEvent *event, int type);
    // Sends a reply when the event asks for one; false when sending failed (the
    // failure is handled: logged, link stopped, top main widget deleted).
    bool reply(ZPlayerEvent *event, const variant &value);
    // Fills the key map from the named hardware keys (hardkeys.cpp).
    void initKeyMap();

    Player *mPlayer;        // not owned
    int mPid = 0;
    QString mInChannel;     // "/tmp/x2z-<pid>" with the peer link on, else null
    QMap<int, QString> mKeyMap;
    int mGcKeyIndex = 0;
};

// The one event target; null until the player is built.
extern ZPlayer *zPlayer;

// Posts the event to zPlayer, from any thread; Qt then owns it. Without a zPlayer
// the event is logged and deleted.
void postToZPlayer(QEvent *event);

// Runs the action of a posted event of the type for the receiver (named in the log).
// Whatever the action throws is logged at level 4 and goes no further: an exception
// that crossed Qt's event loop would end the process. False when it threw.
bool runPostedAction(const char *receiver, int type, const std::function<void()> &action);
