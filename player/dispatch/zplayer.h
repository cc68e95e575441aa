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
//   0x4b6  the link to the peer process has ended with the status in mSerial: the
//          event loop ends and the process exits with that status
//
// Made once, by the Player's constructor; it outlives the player (which tells it when
// it goes) until the process ends. Events that come after the player went are
// dropped; a tag handed over for disposal is still deleted. It also turns hardware
// keys into the context methods of their names (handleHardKeys; see
// player/hardkeys.h).
//
// The link to the peer process (only with -m, allowXm; see peerlink.cpp): ZPlayer is
// also the link's message thread. It makes the player's in-pipe "x2z-<pid>" in the
// peer directory (core/peerpaths.h), reports "started" to the peer's state pipe
// "xm" and waits for the answer, then receives requests (up to 100 ms in select,
// then a 100 ms pause, in a loop) and posts each to the GUI thread: "foreground" as
// the script "player.foreground()" (0x44d), any other method as a native call of the
// player (0x4b3); the GUI thread sends the reply to the request's reply pipe. When
// the peer has kept its end closed for more than 4 seconds the link stops: "closed"
// is reported without waiting, then again waiting for the answer, and the process
// ends with 0, or 1 when a report failed. The thread never ends the process itself:
// it posts 0x4b6 and the GUI thread leaves the event loop.
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

#include <pthread.h>

class Player;
class QByteArray;
class ZPlayerEvent;
class variant;

class ZPlayer : public QThread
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

    // Stops the link to the peer process: "closed" is reported without waiting and
    // the message loop ends after its current wait. Any thread; once.
    void stop();
    // The same from the thread that ends the process: the loop is told to end, the
    // message thread woken (SIGUSR1) and waited for, at most 2000 ms; it then just
    // returns.
    void stopfromdifferentthread();

    // One frame from the in-pipe (message thread): an empty body (the peer has gone)
    // stops the link; a request is posted to the GUI thread; a body that cannot be
    // decoded is logged and dropped.
    void processreceive(const char *channel, QByteArray &body);
    // Sends the state report "_playerLf" (pid, state, player id, first, second) to
    // the peer, waiting for its answer unless noWait. False without the link, or
    // when the report failed (then the link ends with status 1).
    bool reportState(const QString &state, bool noWait, const variant &first, const variant &second);
    // "reportState" (state, first, second; at least three arguments) answers whether
    // it was reported; "exit" stops the link; any other name answers VARIANT_INVALID.
    variant callNative(const QString &name, int argc, variant *args);
    // Sends "print" "ping" to the peer without waiting; a failure stops the link.
    void pingXm();
    // Part of the interface; they do nothing.
    void queueStateReport(const QString &state, const variant &first, const variant &second);
    void processdelayed();

    // The exit status that the link ended with (0 until it ends).
    static int linkExitStatus() { return sLinkExitStatus; }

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
    // The peer link's message loop runs while this is set (both threads write it).
    static std::atomic<bool> receiving;

protected:
    // The message thread.
    void run() override;

private:
    void startLink();
    void runLink();
    // Asks the GUI thread to end the event loop with the status (the first request
    // counts; none while the process is ending from outside).
    void endLink(int status);
    // The GUI thread's side of 0x4b6.
    void linkEnded(int status);
    static QString statePipe();

    void dispatch(ZPlayerEvent *event, int type);
    void disposeTag(ZPlayerEvent *event);
    // A disposal that comes after the player went: the tag is deleted all the same.
    void dropTag(QEvent *event, int type);
    void evalScript(ZPlayerEvent *event);
    void runNativeCall(ZPlayerEvent *event);
    void changeSkin(ZPlayerEvent *event);
    // 0x4b1 and 0x4b2 to the current main widget.
    void passToMainWidget(QEvent *event, int type);
    // Sends a reply when the event asks for one; false when sending failed (the
    // failure is handled: logged, link stopped, top main widget deleted).
    bool reply(ZPlayerEvent *event, const variant &value);
    void dropQueuedEvents();
    static void logDroppedAfterStop(int type);
    // Sends a reply over the peer link; throws Exception when it cannot.
    void sendReply(const ZPlayerEvent *event, const variant &value);
    // Fills the key map from the named hardware keys (hardkeys.cpp).
    void initKeyMap();

    Player *mPlayer;        // not owned
    int mPid = 0;
    QString mInChannel;     // "/tmp/x2z-<pid>" with the peer link on, else null
    QMap<int, QString> mKeyMap;
    int mGcKeyIndex = 0;

    // The message thread, while it is inside run (guarded by mThreadMutex).
    QMutex mThreadMutex;
    pthread_t mThreadId{};
    bool mThreadRunning = false;
    bool mLinkStopped = false; // while dropQueuedEvents runs (GUI thread only)
    std::atomic<bool> mStoppedFromOutside{false};
    std::atomic<bool> mLinkEnded{false};
    static std::atomic<int> sLinkExitStatus;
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
