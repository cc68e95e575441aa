#include "datasources/mainmenu/amclient.h"

#include "amappregistry.h"
#include "datasources/mainmenu/mainmenurootnode.h"
#include "datasources/mainmenu/registryfactory.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "player/player.h"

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

void AMClient::slotAppObjectChangedHandle(const QString &uid, const QString &folderUid)
{
    if (folderUid == mRoot->getNativeProperty(QStringLiteral("uid")).text()) {
        postScriptCall("CH_MainMenu.signalAppAdded()");
        return;
    }
    slotAppObjectChanged(uid, folderUid);
}

void AMClient::slotAppObjectChanged(const QString &, const QString &folderUid)
{
    mRoot->markFolderDirty(folderUid);
}

void AMClient::slotRegistryObjectMoved(const QString &, const QString &srcFolderUid,
                                       const QString &destFolderUid)
{
    mRoot->markFolderDirty(srcFolderUid);
    mRoot->markFolderDirty(destFolderUid);
}

void AMClient::slotRegistryObjectUpdated(const QString &uid)
{
    AM_RegistryObject *object = RegistryFactory::getRegistry()->getRegistryObject(uid);
    AM_RegistryObject *folder = object ? object->getContainingFolder() : nullptr;
    if (folder)
        mRoot->markFolderDirty(folder->getUid());
}
