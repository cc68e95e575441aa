#include "player/app/playerzapplication.h"

#include "player/player.h"
#include "player/dispatch/zplayer.h"

#include "core/variant.h"
#include "platform/qcop/qcopchannel.h"

const char *const PlayerZApplication::cSystemChannel = "PYM/System";

PlayerZApplication::PlayerZApplication(Player *owner, int &argc, char **argv)
    : ZApplication(argc, argv), mOwner(owner)
{
    mChannel = new QCopChannel(QString::fromLatin1(cSystemChannel));
    connect(mChannel, &QCopChannel::received, this, &PlayerZApplication::slotSystemMessageIn);
}

PlayerZApplication::~PlayerZApplication()
{
    mOwner = nullptr;
    delete mChannel;
    mChannel = nullptr;
}

void PlayerZApplication::slotSystemMessageIn(const QByteArray &message, const QByteArray &)
{
    if (!mOwner)
        return;
    // Whole messages only: "LCDOff" with anything after it is another message.
    if (!mDisplayOff) {
        if (message == "LCDOff") {
            mOwner->suspendUI(true);
            mDisplayOff = true;
        }
        return;
    }
    if (message == "LCDOn" || message == "DPL_BKLGT_RESTORED") {
        mOwner->suspendUI(false);
        mDisplayOff = false;
    }
}

void PlayerZApplication::postRepeatable(const char *name)
{
    if (!mOwner || ZPlayer::allowXm)
        return;
    variant argument{QString::fromLatin1(name)};
    mOwner->postRepeatableEvent(1, &argument);
}

void PlayerZApplication::slotLanguageChange()
{
    postRepeatable("languageChanged");
}

void PlayerZApplication::slotThemeChange()
{
    postRepeatable("themeChanged");
}

void PlayerZApplication::slotReturnToIdle(int)
{
    // The end key reaches the current view only; without one nothing happens.
    if (mOwner && mOwner->getView())
        mOwner->endKey();
}

void PlayerZApplication::slotQuickQuit()
{
    slotReturnToIdle(0);
}

void PlayerZApplication::slotShutdown()
{
    if (mOwner)
        mOwner->kill();
}

void PlayerZApplication::slotRaise()
{
    if (mOwner)
        mOwner->zorder(true);
}
