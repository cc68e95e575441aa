#include "player/handlers/handler.h"

#include "player/handlers/href.h"
#include "player/document/playerlink.h"
#include "player/document/vocabulary.h"
#include "player/handlers/zhandler.h"

#include "core/aplogprintf.h"
#include "core/veskuri.h"

Handler::Handler()
{
    VLOG(kAplogTraceLevel, "Handler constructor\n");
}

Handler::~Handler()
{
    VLOG(kAplogTraceLevel, "Handler destructor\n");
    delete mZHandler;
    // The parent must not find this handler by its key any more.
    if (mParent)
        mParent->detachHandler(this);
}

Tag *Handler::createTag()
{
    return new Handler;
}

void Handler::addHandler()
{
    if (mParent)
        mParent->attachHandler(this);
}

void Handler::prepareToRun()
{
    Tag::prepareToRun();
    mPrepared = true;
}

void Handler::prepareToRunLocal()
{
    delete mZHandler;
    mZHandler = new ZHandler(this);
}

void Handler::disposeLocal()
{
    delete mZHandler;
    mZHandler = nullptr;
}

ZHandler *Handler::getWidget()
{
    return mZHandler;
}

QString Handler::getEventName()
{
    return getAttributeExpr(ATTR_EVENT);
}

void Handler::execute()
{
    if (Tag *href = findChildTag(TAG_HREF)) {
        executeHref(href);
        return;
    }
    if (Tag *choice = findChildTag(TAG_CHOICE)) {
        executeChoice(choice);
        return;
    }
    executeEval();
}

// The choice's "target" script names, by id, which of the choice's hrefs to follow.
void Handler::executeChoice(Tag *choice)
{
    if (!mChoiceScript)
        mChoiceScript = ScriptHandle::load(choice->getAttributeExpr(ATTR_TARGET), QString(), 0);
    if (!mChoiceScript)
        return;
    variant target;
    mChoiceScript.eval(target);
    if (target.type() != VARIANT_TYPE_STRING)
        return;
    const QList<Tag *> hrefs = choice->findChildTags(TAG_HREF.toLatin1().constData());
    for (Tag *href : hrefs) {
        if (href->getAttribute(ATTR_ID, true) == target.text()) {
            executeHref(href);
            return;
        }
    }
}

void Handler::executeEval()
{
    if (!mEvalScript) {
        if (Tag *eval = findChildTag(TAG_EVAL))
            mEvalScript = ScriptHandle::load(eval->getAttributeExpr(ATTR_EXPR), QString(), 0);
    }
    if (!mEvalScript)
        return;
    variant ignored;
    mEvalScript.eval(ignored);
}

// The set-up script runs first, so that it can prepare what the parameters read; a
// back navigation passes no parameters (it returns, it does not call). An empty URI
// navigates nowhere, but the set-up and the parameter texts have been applied.
void Handler::executeHref(Tag *tag)
{
    auto *href = dynamic_cast<Href *>(tag);
    if (!href) {
        VLOG(4, "Handler: %s is not an href; not followed\n", tag ? qPrintable(tag->getName()) : "null");
        return;
    }
    href->doSetup();
    const bool startFlow = href->getAttribute(ATTR_START_FLOW, true) == ENUM_TRUE;
    VeskUri *uri = href->getUri();
    if (uri->mNavType != VeskUri::NavBack)
        href->setProperties();
    if (!uri->mUri.isEmpty())
        PlayerLink::get()->requestHref(*uri, startFlow);
}
