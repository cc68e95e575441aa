#pragma once
// The player's application object: the platform's ZApplication specialised for the
// player. Its event loop is the process's (Player::execute).
//
// It listens on the platform's system channel "PYM/System" so that nothing is drawn
// while the display is off:
//   "LCDOff"                         stops the frame timer of the current view's
//                                    window (Player::suspendUI(true))
//   "LCDOn", "DPL_BKLGT_RESTORED"    starts it again (Player::suspendUI(false))
// Each only when it changes the display state: a repeated "LCDOff", or "LCDOn" while
// the display is on, is ignored. Messages are compared exactly; their data is not
// read; every other message is ignored.
//
// And it turns the platform's notifications into player actions:
//   slotLanguageChange   the repeatable player event "languageChanged" (only with
//                        the peer link off: the peer process handles it otherwise)
//   slotThemeChange      the same with "themeChanged"
//   slotReturnToIdle     the end key to the current view, when there is one
//   slotQuickQuit        the same
//   slotShutdown         Player::kill: the player stops (without the peer link the
//                        process ends at once, with status 0)
//   slotRaise            Player::zorder(true): the player comes to the front
//
// Made by the player's constructor, which owns it; GUI thread only.
#include "platform/zapplication/zapplication.h"

#include <QByteArray>

class Player;
class QCopChannel;

class PlayerZApplication : public ZApplication
{
    Q_OBJECT

public:
    // argc must outlive the application (Qt keeps a reference to it).
    PlayerZApplication(Player *owner, int &argc, char **argv);
    ~PlayerZApplication() override;

    // True from an accepted "LCDOff" until the next accepted "LCDOn" or
    // "DPL_BKLGT_RESTORED".
    bool isDisplayOff() const { return mDisplayOff; }

    // The channel's name.
    static const char *const cSystemChannel;

public slots:
    // A message of the system channel; the data is not read.
    void slotSystemMessageIn(const QByteArray &message, const QByteArray &data);

    void slotShutdown() override;
    void slotQuickQuit() override;
    void slotRaise() override;
    void slotLanguageChange() override;
    void slotThemeChange() override;
    void slotReturnToIdle(int reason) override;

private:
    // Posts the named repeatable player event unless the peer link is on.
    void postRepeatable(const char *name);

    Player *mOwner;                       // not owned
    QCopChannel *mChannel = nullptr;      // owned
    bool mDisplayOff = false;
};
