#pragma once
// Shared by the tests of views, flows and keys: the test document root's flows in
// the player's vesk root, opening documents, and putting the navigation state back
// between tests.
#include "player_test_support.h"

#include <QByteArray>
#include <QString>

namespace playertest {

// The path of a file under tests/fixtures.
QString viewFixture(const QString &name);

// Copies tests/fixtures/viewroot/flows into ./vesk/flows (the process's vesk root)
// once per process.
void installViewFixtures();

// Replaces the file with a copy of itself, a new file to the script facade, which
// runs a script file once per process and knows files by their inode. The earlier
// ones are kept aside, so that no later copy gets an inode already run.
void renewFile(const QString &path);

// "local://vesk/flows/" + relative.
QString flowUri(const QString &relative);

// Opens the document as Player::view does for an href.
bool openView(const QString &uri, bool newFlow = false);

// The id of the player's current view; empty without one.
QString currentViewId();

// Forgets every view, context, flow and window the player holds, as after start-up,
// the first flow context made anew (the default scripts stay loaded).
void resetNavigation();

// Counts the live tags of the element "probe" that the fixture documents hold.
int liveProbes();
// Registers the "probe" maker (once).
void registerProbeMaker();

// Test fixture: the documents are in place and the navigation state is fresh before
// and after each test.
class ViewsTest : public PlayerTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the document and runs what it posted; what was printed meanwhile.
    QByteArray openPrinting(const QString &uri, bool newFlow = false, bool *opened = nullptr);
};

} // namespace playertest
