#pragma once
// The data source "mainmenu": the phone's installed applications and folders for the
// main-menu documents, and the channel through which another process brings the main
// menu up or closes it.
//
// From the moment it exists (the player registers it at start-up) it listens on the
// QCop channel "XM_MainMenuChannel"; messages are compared exactly and their data
// is ignored:
//   "SHOWMAINMENU"   brings the player to the front; when a view other than the main
//                    menu (id "MainMenu") is current, also opens
//                    "view:flows/mainmenu/Mainmenu.xml" (no new flow)
//   "HIDEMAINMENU"   the end key to the current view
//   anything else    ignored
//
// Its root, MainMenuRootNode, and with it the application registry, is made on the
// first getRootNode (any path).
//
//   qcop-send XM_MainMenuChannel SHOWMAINMENU
//
// GUI thread only.
#include "datasources/frame/datasourceframe.h"

#include <QByteArray>
#include <QObject>

class QCopChannel;

class MainMenuDataSource : public QObject,
                           public FramedDataSource<MainMenuDataSource, RootPath::Ignored>
{
    Q_OBJECT

public:
    MainMenuDataSource();
    ~MainMenuDataSource() override;

    static Node *makeRoot();

    // The channel's name and the document that "SHOWMAINMENU" opens.
    static const char *const cChannel;
    static const char *const cMainMenuUri;

public slots:
    // A message of the channel.
    void slotAMMainMenu(const QByteArray &message, const QByteArray &data);

private:
    QCopChannel *mChannel = nullptr; // owned
};

using MainMenuDataSourceModule = DataSourceModule<MainMenuDataSource>;
