#include "datasources/mainmenu/mainmenudatasource.h"

#include "core/aplogprintf.h"
#include "core/veskuri.h"
#include "datasources/mainmenu/mainmenurootnode.h"
#include "platform/qcop/qcopchannel.h"
#include "player/player.h"
#include "player/document/tag.h"

const char *const MainMenuDataSource::cChannel = "XM_MainMenuChannel";
const char *const MainMenuDataSource::cMainMenuUri = "view:flows/mainmenu/Mainmenu.xml";

namespace {

// The id of the main menu's own view.
const QString kMainMenuViewId = QStringLiteral("MainMenu");

} // namespace

MainMenuDataSource::MainMenuDataSource()
{
    mChannel = new QCopChannel(QString::fromLatin1(cChannel));
    if (!mChannel) {
        VLOG(8, "Failed to Create the QCopChannel");
        return;
    }
    connect(mChannel, &QCopChannel::received, this, &MainMenuDataSource::slotAMMainMenu);
}

Node *MainMenuDataSource::makeRoot()
{
    return new MainMenuRootNode;
}

MainMenuDataSource::~MainMenuDataSource()
{
    if (mChannel)
        disconnect(mChannel, nullptr, this, nullptr);
    delete mChannel;
    mChannel = nullptr;
}

void MainMenuDataSource::slotAMMainMenu(const QByteArray &message, const QByteArray &)
{
    Player *player = Player::instance();
    if (!player) {
        VLOG(5, "Main menu message \"%s\" before the player exists; ignored\n", message.constData());
        return;
    }
    if (message == "SHOWMAINMENU") {
        // The zorder clears the pending-href time, so the href below is never
        // throttled.
        player->zorder(true);
        Tag *view = player->getView();
        if (view && view->getId() != kMainMenuViewId)
            player->hrefUri(VeskUri(QString::fromLatin1(cMainMenuUri)), false);
    } else if (message == "HIDEMAINMENU") {
        player->endKey();
    }
}
