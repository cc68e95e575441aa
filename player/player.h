#pragma once
// The one object that plays VESK documents.
//
// The player is a script-visible node: scripts reach it as the root of the data
// source "player" (the global name "player") and call
//   player.href(uri, startFlow, ...)        navigate (posted, runs later)
//   player.postEvent(name, args...)         run the context method name(args...) later
//   player.postRepeatableEvent(name, ...)   the same, again whenever an earlier view
//                                           comes back
//   player.rewind()                         go back to the first view (posted)
// and the native commands foreground, background, kill, pause, resume and
// loadString. Its properties: "view" (the current view's node), "playerid", "uri"
// (the document that last failed to parse), and whatever its property node holds:
// "defaultEvents", "systemEvents", "flowHistory", "viewHistory", "flowName".
//
// It owns the process's application object, makes the ZPlayer ("zPlayer") through
// which every other thread hands work to the GUI thread, and holds the navigation
// state: the current view, the flow and view contexts with their histories, the
// posted events and the pending href.
//
// Built once, by the "player" data source, when Player::getPlayer first asks for it;
// torn down at exit by Player::destroyPlayer. GUI thread only.
#include "core/node.h"
#include "core/variant.h"

#include <QString>

#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>

class MainWidget;
class MemNode;
class PlayerEvent;
class PlayerLink;
class QWidget;
class SkinChangeListenerNode;
class Tag;
class VeskUri;
class ZApplication;
class ZScript;
struct ZScriptContext;

// The argument count and vector handed to the application object: one empty
// argument, so that the application never sees the real command line.
extern int zargc;
extern char *zargv[];

class Player : public Node
{
public:
    // What kind of href is under way; keys are held back while one is.
    enum HrefType { HrefNone = 0, HrefDocument = 1, HrefNative = 2 };

    // Milliseconds on a clock that never goes back (its zero is arbitrary): what the
    // href throttle measures with.
    using MonotonicClock = std::function<qint64()>;
    // A request within this many milliseconds of a pending one is dropped.
    static constexpr qint64 kHrefThrottleMs = 2000;

    // The one player, built on the first call (with the data sources it needs and
    // the "player" data source). The caller gets no reference. Throws Exception
    // "Invalid script context" when there is no script engine.
    static Player *getPlayer();
    // The player when it exists, without building one.
    static Player *instance();
    // Exit-time teardown: stops the ZPlayer's thread and drops the data source's
    // reference, so that the player goes (and with it the script context) unless
    // native code still holds it.
    static void destroyPlayer();

    ~Player() override;

    // ---- the node interface ----

    // Member-table names: 512; "playerid" 16; "uri" 128; every other name 512.
    unsigned int getSupportedTypes(const QString &name) override;
    // "view", "playerid", "uri"; other names as the player's property node answers.
    variant getNativeProperty(const QString &name) override;
    // The member table, then the native commands; VARIANT_INVALID for the rest.
    variant callNative(const QString &name, int argc, variant *argv) override;
    // The player identifier's text.
    QString getName() override;
    // Always 1: the current view.
    int getChildCount() override;
    // Index 0: the current view's node (null before the first view); else null.
    variant getChild(int index) override;

    // The "batch" of the current flow context, 0 without one.
    int batch();
    // The list method "append" / "remove" of the parent with the child.
    void append(Node *parent, Node *child);
    void append(Node *parent, const variant &child);
    void remove(Node *parent, Node *child);

    // ---- script methods (the member table) ----

    variant href(int argc, variant *argv);
    variant postEvent_(int argc, variant *argv);
    variant postRepeatableEvent(int argc, variant *argv);
    variant rewindPlayer(int argc, variant *argv);

    // ---- posted events and context methods ----

    // Records the event (argument 0 its name) and posts its run to zPlayer.
    variant postPlayerEvent(bool repeatable, int argc, variant *argv);
    // The first answer of the system-events node, the view context, the flow
    // context and the default-events node; invalid when none answers.
    variant executeContextMethod(const QString &name, int argc, variant *argv);
    // Runs the posted event of that name, when it is still recorded.
    void executeEvent(const QString &name);
    // A key that no widget consumed, to the context methods of its name.
    void handleHardKeys(int keyCode);
    // The end key to the current view.
    void endKey();
    // Stops (true) or restarts (false) the frame timer of the current view's window.
    void suspendUI(bool suspend);
    // Runs the event loop again and again while the player runs; -1 without an
    // application object or when the player stopped already.
    int execute();

    // ---- views and flows ----

    // Opens the document as the new current view; false when no view was made (or
    // the view was refused by its expectations and undone).
    bool view(VeskUri &uri, bool newFlow);
    // Resolves, parses and admits the document (newFlow may become true); null
    // when it refuses, with the parsed tree freed.
    Tag *createView(VeskUri &uri, bool &newFlow);
    // The root tag of the document, else of the error document; null when both fail.
    Tag *parse(const QString &path);
    // 0 not admitted, 1 same flow, 2 new flow (the current public flag is not used).
    static int navPolicy(const QString &currentFlow, const QString &currentPublic,
                         const QString &targetFlow, const QString &targetPublic);
    // The flow context of a new flow, already in the flow history.
    Node *pushNewFlowContext(const VeskUri &uri);
    // Makes or adopts the view's context, fills it, runs the caller's call
    // parameters and makes it the current view context.
    void setupNewViewContext(Tag *view, VeskUri &uri);
    // False when a property that the view expects is missing from the view context.
    bool checkExpects(Tag *view);
    // Initialises and shows the view. False for a null view and for a view that its
    // expectations refuse (it is then neither shown nor current).
    bool showView(Tag *view);
    // Makes the view current (null: the current one), replays the repeatable
    // events and shows it, raising its window when asked.
    void show(Tag *view, bool raise);
    // Shows and raises the window when given, runs the current view's "show"
    // handler and clears the href state.
    void show_(QWidget *widget);
    // Lowers and hides the current view's window and hides the view.
    void hide();
    // Brings the current view to the front (true) or hides it (false).
    void zorder(bool foreground);
    // Marks the current view and the views of the history dirty for the reason.
    void setViewDirty(const char *reason) const;
    // The current view's script method "refresh": a visible view rebuilds its widgets
    // when they are dirty and draws them again.
    void refreshView() const;
    // The handle of the script file that the URI names (null when it names none or
    // the file ran before); its identifier through id, when given.
    void *loadScriptUri(const VeskUri &uri, unsigned long *id);
    // "local://vesk/defaultEvents.js", then "local://vesk/systemEvents.js".
    void loadDefaultScripts();
    // The current view's window, null without one.
    MainWidget *getMainWidget();
    void setHrefType(HrefType type);
    bool isHrefLoading() const { return mHrefType != HrefNone; }
    void replayPostponedKeys();
    void clearPostponedKeys();

    // ---- history and return ----

    // Steps back one view: the current view's "fini" handlers, its context leaves
    // the history (and its flow, when the previous view is of another one), the
    // previous context's return-value text runs, and its view is shown again. At the
    // first view of the history the flow ends instead.
    void back();
    // Shows the view of the context again (or hands over to the native return of its
    // "_returnContext"); false when the context names no view.
    bool finish(Node *context);
    // Ends the current flow: back to the last view of an older flow, with the return
    // values of every context left; with no older flow, the player ends (unless
    // ZPlayer::noExit) after dropping every view but the first.
    void endFlow();
    // Drops the current flow context; false when fewer than two flows exist.
    bool popFlow();
    // Runs the context's "_return_params" text.
    void updateReturnValues(Node *context);
    // Calls the "_exitHandler" of the current view context's "_returnContext" with
    // that return context; true when it answered. The return context is forgotten
    // either way.
    bool doReturnToNative();
    // Goes back until one view context is left.
    void rewind();
    // Gives up the current view: posted for disposal, taken out of its window.
    void trashview();
    // Stops the player: the event loop is not entered again and the current view is
    // given up; without the peer link the process ends at once (the loader thread
    // stopped and joined first), with it the top window goes from the event queue.
    // Called while a script runs, it waits (killLater) until the script has returned:
    // the process's end tears the script engine down.
    void kill();
    // The native command "kill": the player is killed from the event queue, after
    // the script (or request) that asked for it has returned. Ending the process
    // beneath a running script would tear the script engine down under it.
    void killLater();
    // Asks the context method "exit" whether to stop; stops when nothing answers.
    void exit();

    // ---- hrefs ----

    // The navigation gate: a request while another one, posted at most
    // kHrefThrottleMs earlier, is still pending is dropped; otherwise the request is
    // stamped, keys are held back, and event 0x450 is posted to zPlayer.
    void hrefUri(const VeskUri &uri, bool startFlow);
    // Runs a request by its scheme: documents open (with the parameters of the href
    // tag, when given), "nav" goes back or ends the flow, "native" calls "uiproxy",
    // "exit" asks the scripts whether to stop.
    void executeHref(VeskUri &uri, bool startFlow, Tag *href);
    void processNavURI(const VeskUri &uri);
    // "native://a/b" becomes the script call "uiproxy.a.b(IN)", its value assigned to
    // the OUT target, from the view context's native parameter texts. A path that is
    // not identifiers separated by "/" is refused ("Unexpected URI").
    void processNativeURI(const VeskUri &uri);
    // The native part of player.href(uri, startFlow, returnContext, params...): a view
    // context for the callee with the IN values, and the caller's return-value text
    // and return context.
    void setupNativeHref(int argc, variant *argv);
    // "_call_native" of the current view context.
    void setCallNative(bool called);
    bool getCallNative();
    // Starts a program from a command line ("program arg arg ..."), split at spaces,
    // as a grandchild of the process, so that it is no child of the player; waits only
    // for the short-lived child. Nothing of the player runs in the child processes.
    static void launchApplication(const QString &commandLine);
    // Replaces the throttle's clock (tests); a null clock restores the monotonic one.
    void setHrefClock(MonotonicClock clock);

    // ---- state that the rest of the player reads ----

    ZApplication *getApp() const { return mApp; }
    Tag *getView() const { return mView; }
    Node *getViewContext() const { return mVc; }
    Node *getFlowContext() const { return mFc.nodeValue(); }
    MemNode *getViewHistory() const { return mViewHistory; }
    MemNode *getFlowHistory() const { return mFlowHistory; }
    MemNode *getDefaultEvents() const { return mDefaultEvents; }
    MemNode *getSystemEvents() const { return mSystemEvents; }
    int getContextId() const { return mContextId; }
    // Where the context under which work runs is kept (the Contexter writes it).
    int *contextIdSlot() { return &mContextId; }
    bool isRunning() const { return mRunning; }
    // Ends the player's event loop for good (the link to the peer process has ended).
    void stopPlaying();
    bool isForeground() const { return mForeground; }
    HrefType getHrefType() const { return mHrefType; }
    int postedEventCount() const { return int(mPostedEvents.size()); }
    bool scriptsLoaded() const { return mScriptsLoaded; }

    // The player identifier: the start document's text unless set otherwise.
    static variant mPlayerId;
    // The member table: href, postEvent, postRepeatableEvent, rewind.
    static MetaBase::MetaNode &metaPlayer();

private:
    friend class PlayerSource;
    friend class PlayerTestPeer;

    // Only the "player" data source builds the player.
    Player();

    // The native commands of callNative; VARIANT_INVALID for any other name.
    variant callNativeCommand(const QString &name, int argc);
    // Sends the return-to-idle event to the modal windows, top first.
    void returnModalWindowsToIdle();
    // Posts a player event of the type to zPlayer under the current context id.
    void postOwnEvent(int type, const QString &name = QString());
    // Undoes a construction that cannot go on.
    void abandonConstruction();
    void clearHrefTime() { mHrefPending = false; }
    bool hrefTimeSet() const { return mHrefPending; }
    // The view tag that a view context names through its "viewId"; null for none.
    static Tag *viewOfContext(Node *context);
    // Drops the contexts at the end of the view history that come after the current
    // one and have no view (made for a native href whose target opened no view), so
    // that going back starts from the current view's context.
    void dropTrailingViewlessContexts();
    // Undoes what view() did for a view that its expectations refused: its context
    // and a flow started for it leave the histories, the previous contexts become
    // current again and the tree is freed.
    void abandonView(Tag *view, Node *previousVc, const variant &previousFc,
                     const variant &pushedFlow, const variant &previousFlowName);
    // Clears the "_nextView" links of the history contexts (the first flow's context
    // names itself), so that the contexts go with the player.
    void releaseNavigationLinks();
    // Disposes and deletes every view the player still has (current, in the history,
    // handed over for disposal) and its windows, while the application object exists.
    void releaseViews();
    // Lets go of the views, the player's nodes and the flow context: everything of the
    // player's that holds script objects or runs the skins' own script engines.
    void releaseScriptHolders();

    ZApplication *mApp = nullptr;                 // owned
    bool mRunning = true;
    MonotonicClock mHrefClock;                    // null: the system's monotonic clock
    qint64 mHrefTime = 0;                         // when the pending href was posted
    bool mHrefPending = false;
    HrefType mHrefType = HrefNone;
    Tag *mView = nullptr;                         // the current view; not owned
    MemNode *mPlayerNode = nullptr;               // one reference
    MemNode *mFlowHistory = nullptr;              // held by mPlayerNode's properties
    MemNode *mViewHistory = nullptr;              // held by mPlayerNode's properties
    MemNode *mDefaultEvents = nullptr;            // held by mPlayerNode's properties
    variant mFc;                                  // the current flow context
    Node *mVc = nullptr;                          // the current view context; not referenced
    MemNode *mSystemEvents = nullptr;             // held by mPlayerNode's properties
    bool mForeground = true;
    std::map<QString, std::unique_ptr<PlayerEvent>> mPostedEvents;
    // The most records mPostedEvents held since the allocator was last trimmed.
    int mPostedEventsPeak = 0;
    SkinChangeListenerNode *mSkinListener = nullptr; // one reference
    ZScriptContext *mScriptContext = nullptr;
    ZScript *mScript = nullptr;
    int mContextId = 0;
    bool mScriptsLoaded = false;
    QString mUri;
    std::unique_ptr<PlayerLink> mLink;            // how the document model reaches us
};
