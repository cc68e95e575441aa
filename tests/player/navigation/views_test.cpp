// Opening documents as views: the first view and its flow, the navigation policy,
// the view context and the caller's call parameters, expectations, the error
// document, documents that do not open, views that ask for another document while
// they are initialised, views that leave the history, imports, windows, marking views
// dirty, and views opened while the player is in the background.
#include "navigation/views_support.h"

#include "capture.h"
#include "errorlogtail.h"

#include "player/document/dombuilder.h"
#include "player/document/tagnode.h"
#include "core/veskuri.h"
#include "core/viewinfonode.h"
#include "platform/zapplication/zapplication.h"
#include "ui/core/mainwidget.h"
#include "ui/tags/viewtag.h"
#include "platform/files/outsidefile.h"

#include <QDateTime>
#include <QDir>

using namespace playertest;
using vesktest::inOrder;

namespace {

class ViewOpeningTest : public ViewsTest
{
};

Node *lastContext(Player *player)
{
    MemNode *history = player->getViewHistory();
    return history->getChild(history->getChildCount() - 1).nodeValue();
}

QString text(Node *node, const char *name)
{
    return node ? node->getNativeProperty(QLatin1String(name)).toString() : QStringLiteral("<none>");
}

} // namespace

TEST_F(ViewOpeningTest, TheFirstViewStartsAFlowInTheFlowContextThePlayerWasBuiltWith)
{
    Node *builtWith = mPlayer->getFlowContext();
    bool opened = false;
    const QByteArray out = openPrinting(flowUri("t/Home.xml"), false, &opened);
    ASSERT_TRUE(opened) << out.constData();
    EXPECT_TRUE(mPlayer->scriptsLoaded());
    EXPECT_TRUE(inOrder(out, {"init Home\n", "show Home\n"})) << out.constData();
    EXPECT_EQ(currentViewId(), "Home");

    // One flow, in the constructor's context, which names itself as the next one.
    ASSERT_EQ(mPlayer->getFlowHistory()->getChildCount(), 1);
    EXPECT_EQ(mPlayer->getFlowContext(), builtWith);
    EXPECT_EQ(mPlayer->getFlowHistory()->getChild(0).nodeValue(), builtWith);
    EXPECT_EQ(builtWith->getNativeProperty("_nextView").nodeValue(), builtWith);
    EXPECT_EQ(text(builtWith, "flowName"), flowUri("t/Home.xml"));
    EXPECT_EQ(builtWith->getNativeProperty("batch"), variant(mPlayer->getContextId()));
    EXPECT_EQ(mPlayer->getNativeProperty("flowName").text(), flowUri("t/Home.xml"));

    // The view context, last in the history and current.
    ASSERT_EQ(mPlayer->getViewHistory()->getChildCount(), 1);
    Node *context = mPlayer->getViewContext();
    EXPECT_EQ(context, lastContext(mPlayer));
    EXPECT_EQ(context->getName(), "vc");
    EXPECT_EQ(text(context, "viewId"), "Home");
    EXPECT_EQ(text(context, "flowName"), flowUri("t/Home.xml"));
    EXPECT_EQ(text(context, "viewUri"), flowUri("t/Home.xml"));
    const variant node = mPlayer->getView()->getNodeV();
    EXPECT_EQ(context->getNativeProperty("Home"), node);
    EXPECT_EQ(context->getNativeProperty("tags"), node);
    EXPECT_NE(dynamic_cast<ViewInfoNode *>(context->getNativeProperty("_info").nodeValue()), nullptr);
    // Scripts see it as "view" and the player's "view".
    EXPECT_EQ(eval("view.viewId").text(), "Home");
    EXPECT_EQ(mPlayer->getNativeProperty("view"), node);
    EXPECT_EQ(mPlayer->getHrefType(), Player::HrefNone);
}

TEST_F(ViewOpeningTest, TheNavigationPolicyAdmitsByFlowAndPublicFlag)
{
    const struct
    {
        const char *currentFlow, *targetFlow, *targetPublic;
        int policy;
    } rules[] = {
        {"t", "", "", 0},        {"t", "", "true", 0},     {"t", "t", "", 1},
        {"t", "t", "true", 1},   {"t", "u", "true", 2},    {"", "u", "true", 2},
        {"t", "u", "True", 0},   {"t", "u", "", 0},        {"", "", "true", 0},
        {"", "u", "", 0},
    };
    for (const auto &r : rules) {
        // The current view's own public flag is never looked at.
        for (const char *currentPublic : {"", "true", "false"}) {
            EXPECT_EQ(Player::navPolicy(r.currentFlow, currentPublic, r.targetFlow, r.targetPublic),
                      r.policy)
                << r.currentFlow << " -> " << r.targetFlow << " public " << r.targetPublic;
        }
    }
}

TEST_F(ViewOpeningTest, DocumentsOpenedFromAViewAreAdmittedByTheirFlowAndPublicFlag)
{
    // Opened while Home (flow "t", public) is current, without asking for a new flow.
    const struct
    {
        const char *document;
        bool admitted;
        int flows;
    } cases[] = {
        {"t/Legacy.xml", true, 1},      // neither flow nor public: the current flow
        {"t/PublicOnly.xml", false, 1}, // public without a flow
        {"t/Second.xml", true, 1},      // the same flow
        {"t/Home.xml", true, 1},        // the same flow, even though public
        {"other/Start.xml", true, 2},   // another flow, public: a new flow
        {"other/Closed.xml", false, 1}, // another flow, "True" is not "true"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document);
        resetNavigation();
        ASSERT_TRUE(openView(flowUri("t/Home.xml")));
        Tag *home = mPlayer->getView();
        const int probes = liveProbes();
        bool opened = false;
        const QByteArray out = openPrinting(flowUri(c.document), false, &opened);
        EXPECT_EQ(opened, c.admitted) << out.constData();
        EXPECT_EQ(mPlayer->getFlowHistory()->getChildCount(), c.flows);
        if (c.admitted) {
            EXPECT_NE(mPlayer->getView(), home);
            EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 2);
        } else {
            // Nothing changed, nothing of the refused document ran, and its tree is gone.
            EXPECT_EQ(mPlayer->getView(), home);
            EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 1);
            EXPECT_FALSE(out.contains("init ")) << out.constData();
            EXPECT_EQ(liveProbes(), probes);
        }
    }
}

TEST_F(ViewOpeningTest, ANewFlowRecordsItsNameAndBecomesCurrentAfterTheCallersParameters)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    Node *callerFlow = mPlayer->getFlowContext();
    Node *callerContext = mPlayer->getViewContext();
    // The caller's parameter text sees the calling flow, whose "_nextView" already
    // names the new one.
    eval("view._call_params = 'view._nextView.seenFlow = flow.flowName;"
         " view._nextView.nextFlow = flow._nextView.flowName;'");
    const QByteArray out = openPrinting(flowUri("other/Start.xml"));
    EXPECT_TRUE(out.contains("show Start flow=" + flowUri("other/Start.xml").toLatin1()))
        << out.constData();
    Node *flow = mPlayer->getFlowContext();
    ASSERT_NE(flow, callerFlow);
    EXPECT_EQ(callerFlow->getNativeProperty("_nextView").nodeValue(), flow);
    EXPECT_EQ(mPlayer->getFlowHistory()->getChildCount(), 2);
    EXPECT_EQ(text(mPlayer->getViewContext(), "seenFlow"), flowUri("t/Home.xml"));
    EXPECT_EQ(text(mPlayer->getViewContext(), "nextFlow"), flowUri("other/Start.xml"));
    EXPECT_EQ(text(mPlayer->getViewContext(), "flowName"), flowUri("other/Start.xml"));
    EXPECT_EQ(callerContext->getNativeProperty("_nextView").nodeValue(), mPlayer->getViewContext());
}

TEST_F(ViewOpeningTest, TheCallersParametersReachTheNewViewAndStayWithTheCaller)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    Node *home = mPlayer->getViewContext();
    eval("view._call_params = 'view._nextView.x = 42;'");
    QByteArray out = openPrinting(flowUri("t/Second.xml"));
    EXPECT_TRUE(out.contains("init Second x=42\n")) << out.constData();
    EXPECT_EQ(mPlayer->getViewContext()->getNativeProperty("x"), variant(42));
    EXPECT_EQ(home->getNativeProperty("_nextView").nodeValue(), mPlayer->getViewContext());
    EXPECT_EQ(text(home, "_call_params"), "view._nextView.x = 42;");
}

TEST_F(ViewOpeningTest, AContextPreparedForTheNextViewIsAdoptedWithoutGrowingTheHistory)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    // What a native href leaves behind: the callee's context, already in the history.
    auto *prepared = new MemNode(QStringLiteral("vc"));
    const variant held(static_cast<Node *>(prepared));
    prepared->setNativeProperty(QStringLiteral("x"), variant(7));
    mPlayer->append(mPlayer->getViewHistory(), held);
    mPlayer->getViewContext()->setNativeProperty(QStringLiteral("_nextView"), held);
    const QByteArray out = openPrinting(flowUri("t/Second.xml"));
    EXPECT_TRUE(out.contains("init Second x=7\n")) << out.constData();
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 2);
    EXPECT_EQ(mPlayer->getViewContext(), prepared);
    EXPECT_EQ(text(prepared, "viewId"), "Second");
}

TEST_F(ViewOpeningTest, AViewMissingAnExpectedPropertyIsNotShownAndLeavesNoTrace)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    Tag *home = mPlayer->getView();
    Node *homeContext = mPlayer->getViewContext();
    Node *homeFlow = mPlayer->getFlowContext();
    const int probes = liveProbes();

    // Only x is passed; y is missing. Asked for as a new flow too, which is undone.
    eval("view._call_params = 'view._nextView.x = 1;'");
    bool opened = true;
    QByteArray out = openPrinting(flowUri("t/Expects.xml"), true, &opened);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(out.contains("Expects Property y. Value is NULL")) << out.constData();
    EXPECT_TRUE(out.contains("init Expects\n")) << out.constData();
    EXPECT_FALSE(out.contains("show Expects")) << out.constData();
    EXPECT_EQ(mPlayer->getView(), home);
    EXPECT_EQ(mPlayer->getViewContext(), homeContext);
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 1);
    EXPECT_EQ(homeContext->getNativeProperty("_nextView"), VARIANT_NULL);
    EXPECT_EQ(mPlayer->getFlowContext(), homeFlow);
    EXPECT_EQ(mPlayer->getFlowHistory()->getChildCount(), 1);
    EXPECT_EQ(mPlayer->getNativeProperty("flowName").text(), flowUri("t/Home.xml"));
    EXPECT_EQ(liveProbes(), probes);

    // Both passed, y as null: a property that is there with the null value passes.
    eval("view._call_params = 'view._nextView.x = 1; view._nextView.y = null;'");
    out = openPrinting(flowUri("t/Expects.xml"), false, &opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(out.contains("show Expects\n")) << out.constData();
    EXPECT_EQ(currentViewId(), "Expects");
}

TEST_F(ViewOpeningTest, AFirstViewRefusedByItsExpectationsLeavesThePlayerAsBuilt)
{
    Node *builtWith = mPlayer->getFlowContext();
    bool opened = true;
    const QByteArray out = openPrinting(flowUri("t/Expects.xml"), false, &opened);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(out.contains("Expects Property x. Value is NULL")) << out.constData();
    EXPECT_EQ(mPlayer->getView(), nullptr);
    EXPECT_EQ(mPlayer->getViewContext(), nullptr);
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 0);
    EXPECT_EQ(mPlayer->getFlowHistory()->getChildCount(), 0);
    EXPECT_EQ(mPlayer->getFlowContext(), builtWith);
    EXPECT_EQ(builtWith->getNativeProperty("_nextView"), VARIANT_NULL);
    EXPECT_EQ(mPlayer->getNativeProperty("flowName"), VARIANT_NULL);
}

TEST_F(ViewOpeningTest, ADocumentThatDoesNotParseIsReplacedByTheErrorDocument)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    const QString broken = QDir::current().canonicalPath() + "/vesk/flows/t/Broken.xml";
    bool opened = false;
    const QByteArray out = openPrinting(flowUri("t/Broken.xml"), false, &opened);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(out.contains("error document for " + broken.toLatin1() + "\n")) << out.constData();
    EXPECT_TRUE(out.contains("show error\n")) << out.constData();
    EXPECT_EQ(currentViewId(), "error");
    EXPECT_EQ(mPlayer->getNativeProperty("uri").text(), broken);
    // The error view stands where the broken document was asked for.
    auto *view = dynamic_cast<View *>(mPlayer->getView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDocumentUri().mUri, flowUri("t/Broken.xml"));
    EXPECT_EQ(text(mPlayer->getViewContext(), "viewUri"), flowUri("t/Broken.xml"));
}

TEST_F(ViewOpeningTest, DocumentsThatDoNotOpenLeaveTheCurrentViewAndDropTheHeldKeys)
{
    const QString outside = QStringLiteral("file:") + viewFixture("vesk/demo.xml");
    const struct
    {
        QString uri;
        const char *log; // null: refused without a word, its view never initialised
    } cases[] = {
        {flowUri("t/NoSuchDocument.xml"),
         "Document /vesk/flows/t/NoSuchDocument.xml doesn't resolve to a valid path."},
        {outside, "is outside of known docroots"},
        {flowUri("t/NotAView.xml"), "has no view at its root"},
        {flowUri("t/PublicOnly.xml"), nullptr}, // refused by the navigation policy
    };
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    Tag *home = mPlayer->getView();
    const int probes = liveProbes();
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.uri));
        mPlayer->setHrefType(Player::HrefDocument);
        bool opened = true;
        const QByteArray out = openPrinting(c.uri, false, &opened);
        EXPECT_FALSE(opened);
        if (c.log) {
            EXPECT_TRUE(out.contains(c.log)) << out.constData();
        } else {
            EXPECT_FALSE(out.contains("init ")) << out.constData();
        }
        EXPECT_EQ(mPlayer->getView(), home);
        EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 1);
        EXPECT_EQ(mPlayer->getHrefType(), Player::HrefNone);
        EXPECT_EQ(liveProbes(), probes);
    }
    // The outside file, named for what it is.
    const QByteArray out = openPrinting(outside);
    EXPECT_TRUE(out.contains("URI: " + viewFixture("vesk/demo.xml").toLatin1() + ", File: "))
        << out.constData();
}

TEST_F(ViewOpeningTest, AViewThatAsksForAnotherDocumentWhileInitialisedIsNeverShown)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    QByteArray out;
    {
        vesktest::CaptureFd capture(1);
        ASSERT_TRUE(openView(flowUri("t/InitHref.xml")));
        // Current, not shown: the posted document replaces it.
        EXPECT_EQ(currentViewId(), "InitHref");
        EXPECT_FALSE(PlayerTestPeer::hrefTimeSet(mPlayer));
        drainEvents();
        out = capture.text();
    }
    EXPECT_FALSE(out.contains("show InitHref")) << out.constData();
    EXPECT_TRUE(out.contains("show Legacy\n")) << out.constData();
    EXPECT_EQ(currentViewId(), "Legacy");
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 3);
}

TEST_F(ViewOpeningTest, AViewNotKeptInTheHistoryLeavesItWhenTheNextViewOpens)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    Node *home = mPlayer->getViewContext();
    ASSERT_TRUE(openView(flowUri("t/Transient.xml")));
    auto *transient = dynamic_cast<ViewTag *>(mPlayer->getView());
    ASSERT_NE(transient, nullptr);
    ASSERT_TRUE(openView(flowUri("t/Second.xml")));
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 2);
    EXPECT_EQ(mPlayer->getViewHistory()->getChild(0).nodeValue(), home);
    EXPECT_EQ(text(mPlayer->getViewContext(), "viewId"), "Second");
    EXPECT_EQ(mPlayer->getViewContext(), lastContext(mPlayer));
    // Its window deletes it when it shows the next view.
    MainWidget *window = transient->getMainWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->queuedViewCount(), 1);
}

// A view's "timeout" takes the player back one view when it passes, as the view's
// exit does.
TEST_F(ViewOpeningTest, AViewsTimeoutAndItsExitGoBackOneView)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    ASSERT_TRUE(openView(flowUri("t/Timed.xml")));
    EXPECT_TRUE(vesktest::waitFor([] { return currentViewId() == QLatin1String("Home"); }, 30000))
        << "still at " << currentViewId().toStdString();
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 1);

    ASSERT_TRUE(openView(flowUri("t/Second.xml")));
    auto *second = dynamic_cast<ViewTag *>(mPlayer->getView());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTimer(), nullptr) << "no timeout, no timer";
    second->exit();
    drainEvents();
    EXPECT_EQ(currentViewId(), QStringLiteral("Home"));
    EXPECT_EQ(mPlayer->getViewHistory()->getChildCount(), 1);
}

TEST_F(ViewOpeningTest, ViewsShareTheFirstWindowAndBecomeItsView)
{
    ASSERT_EQ(MainWidget::instanceCount(), 0);
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    MainWidget *window = mPlayer->getMainWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MainWidget::instanceCount(), 1);
    EXPECT_EQ(window->getView(), mPlayer->getView());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(mPlayer->getApp()->mainWidget(), window);

    ASSERT_TRUE(openView(flowUri("t/Second.xml")));
    EXPECT_EQ(MainWidget::instanceCount(), 1);
    EXPECT_EQ(mPlayer->getMainWidget(), window);
    EXPECT_EQ(window->getView(), mPlayer->getView());
}

TEST_F(ViewOpeningTest, AViewImportsItsStyleSheetsAndScripts)
{
    // A script file runs once per process: this run imports a file of its own.
    renewFile(QDir::current().filePath(QStringLiteral("vesk/flows/t/imports.js")));
    ErrorLogTail errors;
    const QByteArray out = openPrinting(flowUri("t/Imports.xml"));
    EXPECT_TRUE(out.contains("init Imports hello from imports.js\n")) << out.constData();
    auto *view = dynamic_cast<View *>(mPlayer->getView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getBaseUri().mUri, flowUri("t"));
    EXPECT_EQ(view->scriptCount(), 1);
    Tag *title = view->findTag(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getAttribute(QStringLiteral("tone"), true), "bright");
    EXPECT_TRUE(errors.text().contains("Couldn't load CSS file " +
                                       flowUri("t/missing-sheet.css").toLatin1()))
        << errors.text().constData();
}

// A view switched back to reads none of its files that did not change (its
// document, its style sheets, its scripts: a script runs once), and is built
// afresh from its document: what the last show changed in its tags is gone.
TEST_F(ViewOpeningTest, AViewShownAgainReadsNoFileThatDidNotChangeAndStartsAsItsDocument)
{
    renewFile(QDir::current().filePath(QStringLiteral("vesk/flows/t/imports.js")));
    // Files copied just now are read every time: their times are too new to tell
    // a later change. These are dated back, as installed documents are.
    for (const char *name : {"Imports.xml", "imports.css", "imports.js", "Second.xml"}) {
        QFile file(QDir::current().filePath(QStringLiteral("vesk/flows/t/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << name;
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(openPrinting(flowUri("t/Imports.xml")).contains("init Imports hello from imports.js\n"));
    Tag *title = dynamic_cast<View *>(mPlayer->getView())->findTag(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    title->setAttribute(QStringLiteral("tone"), "changed by the last show");
    openPrinting(flowUri("t/Second.xml"));
    ASSERT_EQ(currentViewId(), QStringLiteral("Second"));
    const unsigned long opened = outsideFilesOpened();
    const unsigned long parsed = DOMBuilder::documentsParsed();
    EXPECT_TRUE(openPrinting(flowUri("t/Imports.xml")).contains("init Imports hello from imports.js\n"));
    EXPECT_EQ(outsideFilesOpened() - opened, 0ul);
    EXPECT_EQ(DOMBuilder::documentsParsed() - parsed, 0ul);
    auto *view = dynamic_cast<View *>(mPlayer->getView());
    ASSERT_NE(view, nullptr);
    title = view->findTag(QStringLiteral("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getAttribute(QStringLiteral("tone"), true), "bright");
}

TEST_F(ViewOpeningTest, MarkingViewsDirtyReachesTheCurrentViewAndEveryViewOfTheHistory)
{
    QList<UITag *> views;
    for (const char *document : {"t/Home.xml", "t/Second.xml", "t/Legacy.xml"}) {
        ASSERT_TRUE(openView(flowUri(document))) << document;
        auto *view = dynamic_cast<UITag *>(mPlayer->getView());
        ASSERT_NE(view, nullptr);
        view->clearDirty();
        views.append(view);
    }
    mPlayer->setViewDirty("skin");
    for (UITag *view : views)
        EXPECT_TRUE(view->isDirty()) << qPrintable(view->getAttribute(QStringLiteral("id"), false));
}

TEST_F(ViewOpeningTest, AViewOpenedInTheBackgroundIsHiddenUntilThePlayerComesToTheFront)
{
    ASSERT_TRUE(openView(flowUri("t/Home.xml")));
    mPlayer->zorder(false);
    MainWidget *window = mPlayer->getMainWidget();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());

    // Opened all the same, and current, but neither shown nor told so.
    bool opened = false;
    QByteArray out = openPrinting(flowUri("t/Second.xml"), false, &opened);
    EXPECT_TRUE(opened);
    EXPECT_EQ(currentViewId(), "Second");
    EXPECT_TRUE(out.contains("init Second")) << out.constData();
    EXPECT_FALSE(out.contains("show Second")) << out.constData();
    EXPECT_FALSE(window->isVisible());

    {
        vesktest::CaptureFd capture(1);
        mPlayer->zorder(true);
        out = capture.text();
    }
    EXPECT_TRUE(out.contains("show Second\n")) << out.constData();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(mPlayer->isForeground());
}
