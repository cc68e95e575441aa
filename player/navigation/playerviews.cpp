// Opening a document as the current view: resolving and parsing it, the navigation
// policy that admits it into the current flow or a new one, the flow and view
// contexts with the caller's call parameters, the view's expectations, and its
// initialisation and showing.
#include "player/player.h"

#include "player/document/dombuilder.h"
#include "player/document/scripthandle.h"
#include "player/document/tag.h"
#include "player/document/tagnode.h"
#include "player/document/vocabulary.h"
#include "player/dispatch/zplayer.h"
#include "player/dispatch/zplayerevent.h"
#include "ui/core/mainwidget.h"
#include "ui/tags/viewtag.h"

#include "core/aplogprintf.h"
#include "core/memnode.h"
#include "core/veskuri.h"
#include "core/viewinfonode.h"
#include "zscript/scripting.h"

#include <QCoreApplication>
#include <QList>

namespace {

const QString kErrorDocument = QStringLiteral("local://vesk/flows/common/error.xml");
const QString kTags = QStringLiteral("tags");
const QString kInfo = QStringLiteral("_info");
const QString kBatch = QStringLiteral("batch");
const QString kFlowContextName = QStringLiteral("fc");
const QString kViewContextName = QStringLiteral("vc");

bool holdsNode(const variant &value)
{
    return value.nodeValue() != nullptr;
}

// A parameter text of a context, run as one script in the global script context.
// Its errors are the script engine's to report.
void runParameterText(const QString &text)
{
    variant result;
    ScriptHandle script(Scripting::getScripting()->loadAndEvalScript(text, text.length(), result,
                                                                     QString(), 0));
}

// Whether the context has the property: stored natively (even as null), or set on
// its script object to a value.
bool contextHas(Node *context, const QString &name)
{
    if (auto *memory = dynamic_cast<MemNode *>(context)) {
        if (memory->getProperties().contains(name))
            return true;
    }
    return !context->getProperty(name).isEmpty();
}

} // namespace

bool Player::view(VeskUri &uri, bool newFlow)
{
    // Before the first document is parsed, so that they are there for its scripts.
    if (!mScriptsLoaded) {
        loadDefaultScripts();
        mScriptsLoaded = true;
    }

    bool startFlow = newFlow;
    Tag *view = createView(uri, startFlow);
    if (!view)
        return false;

    const variant previousFlowName = mPlayerNode->getNativeProperty(TAG_FLOWURI);
    variant pushedFlow;
    if (startFlow) {
        VLOG(8, "Start Flow %s called\n", qPrintable(uri.getPath()));
        mPlayerNode->setNativeProperty(TAG_FLOWURI, variant(uri.mUri));
        pushedFlow = variant(pushNewFlowContext(uri));
    }
    VLOG(8, "Flow Uri: %s\n", qPrintable(mPlayerNode->getNativeProperty(TAG_FLOWURI).toString()));

    Node *previousVc = mVc;
    setupNewViewContext(view, uri);
    // Only now: while the caller's parameters ran, "flow" still named the calling
    // flow, whose "_nextView" already names the new one.
    const variant previousFc = mFc;
    if (holdsNode(pushedFlow))
        mFc = pushedFlow;
    VLOG(8, "RegrTest Created View: %s.  %d views on stack\n", qPrintable(uri.getPath()),
         mViewHistory->getChildCount());

    if (showView(view))
        return true;
    abandonView(view, previousVc, previousFc, pushedFlow, previousFlowName);
    return false;
}

Tag *Player::createView(VeskUri &uri, bool &newFlow)
{
    VLOG(8, "Player::createView:  view=%s\n", qPrintable(uri.getPath()));
    const QString path = uri.getRealLocalPath();
    if (path.isEmpty()) {
        VLOG(4, "Document %s doesn't resolve to a valid path.\n", qPrintable(uri.getPath()));
        clearPostponedKeys();
        return nullptr;
    }
    if (uri.mScheme == VeskUri::SchemeFile && !VeskUri::checkDocRoot(uri)) {
        VLOG(4, "URI: %s, File: %s is outside of known docroots\n", qPrintable(uri.getPath()),
             qPrintable(path));
        clearPostponedKeys();
        return nullptr;
    }

    Tag *root = parse(path);
    if (!root) {
        clearPostponedKeys();
        return nullptr;
    }
    // Everything after this point treats the root as a view: its window, its
    // document URI, its deletion.
    auto *view = dynamic_cast<View *>(root);
    if (!view) {
        VLOG(4, "Document %s has no view at its root; not opened.\n", qPrintable(uri.getPath()));
        Tag::discard(root);
        clearPostponedKeys();
        return nullptr;
    }

    if (!mView || newFlow) {
        newFlow = true;
    } else {
        const int policy = navPolicy(mView->getAttribute(ATTR_FLOW, true),
                                     mView->getAttribute(ATTR_PUBLIC, true),
                                     root->getAttribute(ATTR_FLOW, true),
                                     root->getAttribute(ATTR_PUBLIC, true));
        if (policy == 1) {
            VLOG(8, "Navigation allowed, but NO FLOW is required in this case\n");
        } else if (policy == 2) {
            VLOG(8, "Navigation allowed, but a NEW FLOW is requied in this case\n");
            newFlow = true;
        } else if (root->getAttribute(ATTR_PUBLIC, true).isEmpty() &&
                   root->getAttribute(ATTR_FLOW, true).isEmpty()) {
            VLOG(8, "Navigation allowed, legacy view\n");
        } else {
            VLOG(8, "NO navigation allowed in this case\n");
            Tag::discard(root);
            clearPostponedKeys();
            return nullptr;
        }
    }

    view->setDocumentUri(uri);
    return root;
}

Tag *Player::parse(const QString &path)
{
    if (Tag *root = DOMBuilder::makeDOM(path))
        return root;
    mUri = path;
    const QString errorPath = VeskUri(kErrorDocument).getRealLocalPath();
    if (errorPath.isEmpty()) {
        VLOG(4, "Document %s doesn't resolve to a valid path.\n", qPrintable(kErrorDocument));
        return nullptr;
    }
    return DOMBuilder::makeDOM(errorPath);
}

int Player::navPolicy(const QString &currentFlow, const QString &, const QString &targetFlow,
                      const QString &targetPublic)
{
    if (targetFlow.isEmpty())
        return 0;
    if (!currentFlow.isEmpty() && currentFlow == targetFlow)
        return 1;
    if (targetPublic == ENUM_TRUE)
        return 2;
    return 0;
}

Node *Player::pushNewFlowContext(const VeskUri &uri)
{
    Node *previous = mFc.nodeValue();
    // The first flow runs in the context that the player was built with.
    variant flow;
    if (mFlowHistory->getChildCount() == 0)
        flow = mFlowHistory->getNativeProperty(kFlowContextName);
    if (!holdsNode(flow))
        flow = variant(new MemNode(kFlowContextName));
    Node *context = flow.nodeValue();

    if (previous)
        previous->setNativeProperty(VC_NEXT_VIEW, flow);
    context->setNativeProperty(TAG_FLOWURI, variant(uri.mUri));
    append(mFlowHistory, flow);
    context->setNativeProperty(kBatch, variant(mContextId));
    VLOG(8, "Flow %s History Count=%d r#%d\n", qPrintable(uri.getPath()),
         mFlowHistory->getChildCount(), mContextId);
    return context;
}

void Player::setupNewViewContext(Tag *view, VeskUri &uri)
{
    Node *previous = mVc;
    variant context;
    if (previous) {
        // A native href prepared the callee's context already (it is in the history).
        context = previous->getNativeProperty(VC_NEXT_VIEW);
    }
    if (!holdsNode(context)) {
        context = variant(new MemNode(kViewContextName));
        append(mViewHistory, context);
    }
    if (previous)
        previous->setNativeProperty(VC_NEXT_VIEW, context);

    Node *next = context.nodeValue();
    const QString viewId = view->getAttribute(ATTR_ID, true);
    next->setNativeProperty(VC_VIEWID, variant(viewId));
    next->setNativeProperty(TAG_FLOWURI, mPlayerNode->getNativeProperty(TAG_FLOWURI));
    next->setNativeProperty(VC_VIEWURI, variant(uri.mUri));
    const variant node = view->getNodeV();
    next->setNativeProperty(viewId, node);
    next->setNativeProperty(kTags, node);
    next->setNativeProperty(kInfo, variant(static_cast<Node *>(new ViewInfoNode)));

    // mVc is still the caller's context, so view._nextView in the text names the new
    // one. The text stays with the caller and runs again for its next view.
    if (previous) {
        const variant params = previous->getNativeProperty(VC_CALL_PARAMS);
        if (params.type() == VARIANT_TYPE_STRING && !params.text().isNull()) {
            runParameterText(params.text());
            VLOG(8, "Player::view::set params [%s] done\n", qPrintable(params.text()));
        }
    }
    mVc = next;
}

bool Player::checkExpects(Tag *view)
{
    VLOG_ENTRY("Player::checkExpects");
    Tag *meta = view->findChildTag(TAG_META);
    Tag *expects = meta ? meta->findChildTag(TAG_EXPECTS) : nullptr;
    if (!expects)
        return true;
    const QByteArray propertyElement = TAG_PROPERTY.toLatin1();
    for (Tag *property : expects->findChildTags(propertyElement.constData())) {
        const QString name = property->getAttribute(ATTR_NAME, true);
        if (!mVc || !contextHas(mVc, name)) {
            VLOG(4, "Expects Property %s. Value is NULL\n", qPrintable(name));
            return false;
        }
        VLOG(8, "Expects Property Name: %s, Property Value: %s\n", qPrintable(name),
             qPrintable(mVc->getProperty(name).toString()));
    }
    return true;
}

bool Player::showView(Tag *view)
{
    if (!view)
        return false;
    clearHrefTime();
    Tag *previous = mView;

    view->init();
    view->prepareToRun();
    setHrefType(HrefNone);

    // Its initialisation asked for another document: that one replaces it.
    if (hrefTimeSet()) {
        mView = view;
        clearHrefTime();
        replayPostponedKeys();
        return true;
    }

    if (!checkExpects(view))
        return false;
    show(view, true);

    if (previous && previous->getAttribute(ATTR_IN_HISTORY, true) == ENUM_FALSE) {
        const int count = mViewHistory->getChildCount();
        if (count >= 2) {
            remove(mViewHistory, mViewHistory->getChild(count - 2).nodeValue());
            mVc = mViewHistory->getChild(mViewHistory->getChildCount() - 1).nodeValue();
        }
        ViewTag::markForDeletion(dynamic_cast<ViewTag *>(previous));
    }
    return true;
}

void Player::abandonView(Tag *view, Node *previousVc, const variant &previousFc,
                         const variant &pushedFlow, const variant &previousFlowName)
{
    if (mVc)
        remove(mViewHistory, mVc);
    mVc = previousVc;
    if (mVc)
        mVc->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);

    if (Node *flow = pushedFlow.nodeValue()) {
        remove(mFlowHistory, flow);
        // Also unties the first flow's context, which names itself.
        if (Node *older = previousFc.nodeValue())
            older->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
        mPlayerNode->setNativeProperty(TAG_FLOWURI, previousFlowName);
    }
    mFc = previousFc;
    Tag::discard(view);
    clearPostponedKeys();
}

void Player::releaseNavigationLinks()
{
    for (MemNode *history : {mFlowHistory, mViewHistory}) {
        if (!history)
            continue;
        for (int i = 0; i < history->getChildCount(); ++i) {
            if (Node *context = history->getChild(i).nodeValue())
                context->setNativeProperty(VC_NEXT_VIEW, VARIANT_NULL);
        }
    }
}

void Player::releaseViews()
{
    // Views handed over for disposal go first, so that none is deleted twice.
    if (zPlayer && zPlayer->getPlayer() == this)
        QCoreApplication::sendPostedEvents(zPlayer, DisposeTagEventType);

    QList<Tag *> views;
    if (mView)
        views.append(mView);
    for (int i = 0; mViewHistory && i < mViewHistory->getChildCount(); ++i) {
        Node *context = mViewHistory->getChild(i).nodeValue();
        if (!context)
            continue;
        const QString viewId = context->getNativeProperty(VC_VIEWID).toString();
        auto *face = dynamic_cast<TagNode *>(context->getNativeProperty(viewId).nodeValue());
        if (face && face->getTag() && !views.contains(face->getTag()))
            views.append(face->getTag());
    }
    mView = nullptr;
    for (Tag *view : views)
        Tag::discard(view);
    // The windows take the views still queued for deletion with them.
    while (MainWidget::instanceCount() > 0)
        MainWidget::deleteInstance();
}
