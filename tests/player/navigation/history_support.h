#pragma once
// Shared by the tests of hrefs and of the history: the documents of the flows "h"
// and "q" (tests/fixtures/viewroot/flows/h, flows/q), driven by their scenario
// script, the "uiproxy" source with recording sources for the native URIs' groups
// (recording_source.h), and an "exit" context method that keeps the test process
// alive.
#include "navigation/views_support.h"

#include "capture.h"
#include "navigation/recording_source.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

// How gtest shows a QString in a failure message.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace playertest {

// Lines in the order given, each found after the one before (shared with the
// other test programs through capture.h).
using vesktest::inOrder;

// A clock for the href throttle that moves only when told.
struct ManualClock
{
    qint64 now = 1000;
};

class HistoryTest : public ViewsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the scenario's steps (the ids of the hrefs that the views' "show" handlers
    // follow, in order).
    static void setSteps(const QStringList &steps);
    // Runs the work, then the event loop until nothing is left to do; what was
    // printed meanwhile.
    static QByteArray printing(const std::function<void()> &work);
    // Opens A (with the steps given) and runs what follows; what was printed.
    QByteArray openA(const QStringList &steps);

    // The current view context, and a property of it as text.
    Node *viewContext() const { return mPlayer->getViewContext(); }
    static QString text(Node *node, const char *name);
    int historySize() const { return mPlayer->getViewHistory()->getChildCount(); }
    int flowCount() const { return mPlayer->getFlowHistory()->getChildCount(); }

    ManualClock mClock;
    // "demo", "a", "browser" and "_g1", the groups of the native URIs of the tests.
    std::unique_ptr<RecordingSources> mSources;
};

} // namespace playertest
