#pragma once
// The real player at 240x320 over the demo's documents, as the benchmarks of whole
// product paths build it: the document root is a temporary folder that links the
// demo's files (with a config.ini of the benchmarks' own), the player is built
// (Player::getPlayer, which makes the application object) and the main menu is its
// first view.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class Player;

class PlayerScreen
{
public:
    // Extra files written into the document root: name, then content.
    explicit PlayerScreen(const QList<QPair<QString, QByteArray>> &extraFiles = {});

    Player *player() const { return mPlayer; }
    QString root() const { return mDir.path(); }

    // The scripts' lines would drown the report.
    static void quiet();
    // Runs what an href posted and the deletions the windows queued.
    static void settle();
    // The player's window made the active one again (a peer's window takes the
    // activation, and the canvas then lets its buffer go), so that it really draws.
    static void drawingWindow();
    // Back at the main menu, whatever was shown before.
    static void atMainMenu(Player *player);

private:
    QTemporaryDir mDir;
    Player *mPlayer = nullptr;
};
