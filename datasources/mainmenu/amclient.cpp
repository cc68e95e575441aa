#include "datasources/mainmenu/amclient.h"

#include "player/player.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"

void AMClient::postScriptCall(const char *script)
{
    Player *player = Player::instance();
    postToZPlayer(new ZPlayerEvent(EvalScriptEventType, QString::fromLatin1(script),
                                   player ? player->batch() : 0));
}

void AMClient::slotCardPlugged(const QStringList &)
{
    postScriptCall("CH_MainMenu.signalCardPlugged()");
}

void AMClient::slotCardUnplugged(const QStringList &)
{
    postScriptCall("CH_MainMenu.signalCardUnplugged()");
}

void AMClient::slotAppObjectChangedHandle(const QString &, const QString &)
{
    postScriptCall("CH_MainMenu.signalAppAdded()");
}
