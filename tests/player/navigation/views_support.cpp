#include "navigation/views_support.h"

#include "capture.h"

#include "player/document/tagmaker.h"
#include "player/document/tagnode.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "ui/core/mainwidget.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace playertest {

namespace {

int &probeCount()
{
    static int count = 0;
    return count;
}

class ProbeTag : public Tag
{
public:
    ProbeTag() { ++probeCount(); }
    ~ProbeTag() override { --probeCount(); }
};

Tag *makeProbe()
{
    return new ProbeTag;
}

// The view tags that the contexts of the history name.
QSet<Tag *> viewsInHistory(Player *player)
{
    QSet<Tag *> views;
    MemNode *history = player->getViewHistory();
    for (int i = 0; i < history->getChildCount(); ++i) {
        Node *context = history->getChild(i).nodeValue();
        if (!context)
            continue;
        const QString id = context->getNativeProperty(QStringLiteral("viewId")).toString();
        auto *face = dynamic_cast<TagNode *>(context->getNativeProperty(id).nodeValue());
        if (face && face->getTag())
            views.insert(face->getTag());
    }
    return views;
}

} // namespace

QString viewFixture(const QString &name)
{
    return QStringLiteral(VESK_FIXTURE_ROOT "/") + name;
}

void installViewFixtures()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QString source = viewFixture(QStringLiteral("viewroot/flows"));
    const QDir target(QDir::current().filePath(QStringLiteral("vesk/flows")));
    QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString relative = QDir(source).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target.filePath(relative)).path());
        QFile::copy(file, target.filePath(relative));
    }
}

void renewFile(const QString &path)
{
    static int renewals = 0;
    const QString aside = path + QStringLiteral(".%1").arg(++renewals);
    ASSERT_TRUE(QFile::rename(path, aside)) << qPrintable(path);
    ASSERT_TRUE(QFile::copy(aside, path)) << qPrintable(path);
}

QString flowUri(const QString &relative)
{
    return QStringLiteral("local://vesk/flows/") + relative;
}

bool openView(const QString &uri, bool newFlow)
{
    VeskUri document(uri);
    return player()->view(document, newFlow);
}

QString currentViewId()
{
    Tag *view = player()->getView();
    return view ? view->getId() : QString();
}

void resetNavigation()
{
    Player *p = player();
    drainEvents();
    QSet<Tag *> views = viewsInHistory(p);
    if (p->getView())
        views.insert(p->getView());
    PlayerTestPeer::setView(p, nullptr);
    PlayerTestPeer::setViewContext(p, nullptr);
    p->getViewHistory()->clear();
    MemNode *flows = p->getFlowHistory();
    flows->clear();
    // A fresh first flow context, as the player is built with: what the scripts of
    // a test stored on the flow ("flow.endKey") goes with it.
    // The old one names itself as its next view's flow: break that loop first.
    if (Node *old = flows->getNativeProperty(QStringLiteral("fc")).nodeValue())
        old->setNativeProperty(QStringLiteral("_nextView"), VARIANT_NULL);
    const variant first(new MemNode(QStringLiteral("fc")));
    flows->setNativeProperty(QStringLiteral("fc"), first);
    PlayerTestPeer::setFlowContext(p, first);
    PlayerTestPeer::playerNode(p)->setNativeProperty(QStringLiteral("flowName"), VARIANT_NULL);
    PlayerTestPeer::clearHrefTime(p);
    PlayerTestPeer::setForeground(p, true);
    p->clearPostponedKeys();
    for (Tag *view : views)
        Tag::discard(view);
    // The windows take the views still queued for deletion with them.
    while (MainWidget::instanceCount() > 0)
        MainWidget::deleteInstance();
}

int liveProbes()
{
    return probeCount();
}

void registerProbeMaker()
{
    TagMaker::instance().registerMaker(QStringLiteral("probe"), makeProbe);
}

void ViewsTest::SetUp()
{
    PlayerTest::SetUp();
    installViewFixtures();
    registerProbeMaker();
    resetNavigation();
}

void ViewsTest::TearDown()
{
    resetNavigation();
    PlayerTest::TearDown();
}

QByteArray ViewsTest::openPrinting(const QString &uri, bool newFlow, bool *opened)
{
    vesktest::CaptureFd out(1);
    const bool result = openView(uri, newFlow);
    if (opened)
        *opened = result;
    drainEvents();
    return out.text();
}

} // namespace playertest
