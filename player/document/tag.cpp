#include "player/document/tag.h"

#include "player/css/css.h"
#include "player/handlers/handler.h"
#include "player/handlers/handlerevent.h"
#include "player/document/playerlink.h"
#include "player/document/tagnode.h"
#include "player/document/vocabulary.h"

#include "core/aplogprintf.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The running number of handlers filed under a "menu" without "data": one per
// process, never reset, so each such handler gets a key of its own.
int &menuHandlerCounter()
{
    static int counter = 1;
    return counter;
}

// The C string that the style sheets take: null for a null text.
const char *cssArgument(const QByteArray &latin1, const QString &text)
{
    return text.isNull() ? nullptr : latin1.constData();
}

} // namespace

int Tag::sLiveCount = 0;

Tag::Tag()
{
    ++sLiveCount;
    VLOG(kAplogTraceLevel, "Tag constructor\n");
}

Tag::~Tag()
{
    --sLiveCount;
    // The script face may outlive the tag: it must never reach it again.
    if (auto *face = dynamic_cast<TagNode *>(mNode.nodeValue()))
        face->clearTag();
    // Deleting a tag that was never disposed disposes and frees what it still holds
    // and takes it out of its view's id map, so that no map keeps a stale pointer.
    deleteChildren();
    if (!isDisposed())
        leaveViewMap();
    if (mParent)
        mParent->mChildren.removeOne(this);
}

Tag *Tag::createTag()
{
    return new Tag;
}

void Tag::discard(Tag *tag)
{
    if (!tag)
        return;
    if (!tag->isDisposed())
        tag->dispose();
    delete tag;
}

// ---- virtual operations

variant Tag::getNativeProperty(const QString &name)
{
    if (mpMetaNode) {
        variant value = mpMetaNode->invokeGetNativeProperty(this, name);
        if (value.type() != VARIANT_TYPE_INVALID)
            return value;
    }
    return getAttributeV(name, true);
}

bool Tag::setNativeProperty(const QString &name, const variant &value)
{
    if (mpMetaNode && mpMetaNode->invokeSetNativeProperty(this, name, value))
        return true;
    if (!(value.type() & VARIANT_TYPE_STRING))
        return false;
    setAttribute(name, value.text());
    return true;
}

QString Tag::getAttribute(const QString &name, bool evaluate)
{
    QString result;
    auto stored = mAttributes.find(name);
    if (stored != mAttributes.end()) {
        result = stored->second.getValueAsString(evaluate);
    } else if (name == ATTR_ID) {
        result = mId;
    } else if (name == ATTR_CLASS) {
        result = mClass.getValueAsString(false);
    } else if (CSS *css = getCSS()) {
        const QString cssClass = mClass.getValueAsString(false);
        const QByteArray element = mName.toLatin1();
        const QByteArray id = mId.toLatin1();
        const QByteArray classText = cssClass.toLatin1();
        const QByteArray property = name.toLatin1();
        result = css->findProperty(cssArgument(element, mName), cssArgument(id, mId),
                                   cssArgument(classText, cssClass),
                                   cssArgument(property, name));
    }
    VLOG(kAplogTraceLevel, "GET_ATTR(%s): %s -> %s\n", qPrintable(mName), qPrintable(name),
         qPrintable(result));
    return result;
}

Tag *Tag::findChildTag(const QString &elementName)
{
    for (Tag *child : std::as_const(mChildren)) {
        if (child->mName == elementName)
            return child;
    }
    return nullptr;
}

variant Tag::getNodeV()
{
    if (!mNode.nodeValue())
        mNode = variant(new TagNode(this));
    return mNode;
}

QString Tag::generateScript()
{
    return QStringLiteral("");
}

bool Tag::eliminateAsContainerDuringDOMLoad()
{
    return false;
}

bool Tag::executeHandler(const QString &event, bool defer)
{
    VLOG(kAplogTraceLevel, "looking for %s handler.\n", qPrintable(event));
    Handler *handler = getHandlerByEvent(handlerKey(event));
    if (!handler) {
        VLOG(kAplogTraceLevel, "Handler Absent\n");
        return false;
    }
    VLOG(kAplogTraceLevel, "-- EXECUTED %s HANDLER\n", qPrintable(event));
    if (!handler->isPrepared())
        handler->prepareToRun();
    if (defer)
        PlayerLink::get()->postToPlayer(new HandlerEvent(handler));
    else
        handler->execute();
    return true;
}

void Tag::addHandler()
{
}

void Tag::prepareToRun()
{
    prepareToRunLocal();
    prepareChildren();
}

void Tag::show()
{
}

void Tag::hide()
{
}

void Tag::setDirty(const char *)
{
}

MainWidget *Tag::getMainWidget()
{
    return nullptr;
}

void Tag::addTag2map(Tag *)
{
}

void Tag::removeTagFromMap(Tag *)
{
}

void Tag::initLocal()
{
}

void Tag::initChildren()
{
    for (int i = 0; i < mChildren.size(); ++i)
        mChildren.at(i)->init();
}

CSS *Tag::getCSS()
{
    if (mCss)
        return mCss;
    Tag *view = getParentView();
    // A tag named "view" that is not a view class has no sheets of its own; asking
    // itself would never end.
    if (view && view != this)
        mCss = view->getCSS();
    return mCss;
}

void Tag::prepareToRunLocal()
{
}

void Tag::disposeLocal()
{
}

void Tag::disposeChildren()
{
    discardDescendants();
}

void Tag::prepareChildren()
{
    for (int i = 0; i < mChildren.size(); ++i)
        mChildren.at(i)->prepareToRun();
}

// ---- tree

void Tag::addChild(Tag *child)
{
    mChildren.append(child);
    child->mParent = this;
    if (!child->mId.isEmpty()) {
        if (Tag *view = getParentView())
            view->addTag2map(child);
    }
    child->addHandler();
}

Tag *Tag::getParentView()
{
    for (Tag *tag = this; tag; tag = tag->mParent) {
        if (tag->mName == TAG_VIEW)
            return tag;
    }
    return nullptr;
}

Tag *Tag::findChildById(const QString &id)
{
    for (int i = 0; i < mChildren.size(); ++i) {
        Tag *child = mChildren.at(i);
        if (child->getAttribute(ATTR_ID, true) == id)
            return child;
    }
    return nullptr;
}

QList<Tag *> Tag::findMChildTags(const char *const *names)
{
    QList<Tag *> found;
    if (!names)
        return found;
    for (Tag *child : std::as_const(mChildren)) {
        for (const char *const *name = names; *name; ++name) {
            if (child->mName == QLatin1String(*name))
                found.append(child);
        }
    }
    return found;
}

QList<Tag *> Tag::findChildTags(const char *name)
{
    const char *const names[] = {name, nullptr};
    return findMChildTags(names);
}

// ---- attributes

TagAttr *Tag::findAttribute(const QString &name)
{
    auto stored = mAttributes.find(name);
    return stored == mAttributes.end() ? nullptr : &stored->second;
}

QString Tag::getAttributeExpr(const QString &name)
{
    auto stored = mAttributes.find(name);
    return stored == mAttributes.end() ? QString() : stored->second.getExpr();
}

variant Tag::getAttributeV(const QString &name, bool evaluate)
{
    auto stored = mAttributes.find(name);
    if (stored != mAttributes.end())
        return stored->second.getValueAsVariant(evaluate);
    const QString text = getAttribute(name, evaluate);
    if (text.isNull())
        return VARIANT_INVALID;
    return variant(text);
}

namespace {

TagAttr::AttrMode modeOfDollars(int dollars)
{
    static constexpr TagAttr::AttrMode kModes[] = {TagAttr::LITERAL, TagAttr::EVAL_ONCE,
                                                   TagAttr::EVAL_ALWAYS};
    return kModes[dollars];
}

// A source text split into the expression (or literal text) and the mode that its
// leading dollar signs choose: two, one or none.
std::pair<QString, TagAttr::AttrMode> splitSource(QString text)
{
    int dollars = 0;
    if (text.startsWith(u'$'))
        dollars = text.size() > 1 && text.at(1) == u'$' ? 2 : 1;
    if (dollars)
        text = text.mid(dollars);
    return {std::move(text), modeOfDollars(dollars)};
}

// The same for a source text in Latin-1; a null text is a null literal.
std::pair<QString, TagAttr::AttrMode> splitSource(const char *latin1Text)
{
    if (!latin1Text)
        return {QString(), TagAttr::LITERAL};
    int dollars = 0;
    if (latin1Text[0] == '$')
        dollars = latin1Text[1] == '$' ? 2 : 1;
    return {QString::fromLatin1(latin1Text + dollars), modeOfDollars(dollars)};
}

} // namespace

void Tag::setAttribute(const QString &name, QString text)
{
    auto [expr, mode] = splitSource(std::move(text));
    storeAttribute(name, std::move(expr), mode);
}

void Tag::setAttribute(const QString &name, const char *latin1Text)
{
    auto [expr, mode] = splitSource(latin1Text);
    storeAttribute(name, std::move(expr), mode);
}

// One search finds the place. A new value is made in it; an earlier one is replaced
// by assignment, so that an evaluation of it that is running learns of the change.
void Tag::storeAttribute(const QString &name, QString expr, TagAttr::AttrMode mode)
{
    auto [place, added] = mAttributes.try_emplace(name, std::move(expr), mode);
    if (!added)
        place->second = TagAttr(std::move(expr), mode);
    place->second.setTag(this);
}

TagAttr Tag::convertToTagAttr(const char *latin1Text)
{
    auto [expr, mode] = splitSource(latin1Text);
    return TagAttr(std::move(expr), mode);
}

TagAttr Tag::convertToTagAttr(QString text)
{
    auto [expr, mode] = splitSource(std::move(text));
    return TagAttr(std::move(expr), mode);
}

void Tag::setClass(QString text)
{
    mClass = convertToTagAttr(std::move(text));
    mClass.setTag(this);
}

void Tag::evaluateAttributes()
{
    // Keys first: an expression may store attributes of this tag while it runs.
    QStringList names;
    names.reserve(int(mAttributes.size()));
    for (const auto &stored : mAttributes)
        names.append(stored.first);
    for (const QString &name : std::as_const(names)) {
        if (TagAttr *attr = findAttribute(name))
            attr->evaluate();
    }
}

// ---- handlers

// mId + event, written straight into a string of the final size when both have
// text. (The operator copies the id, then grows the copy; with an empty side the
// result is that copy, which keeps a null id or event as the operator does.)
QString Tag::handlerKey(const QString &event) const
{
    if (mId.isEmpty() || event.isEmpty()) {
        QString key = mId;
        key += event;
        return key;
    }
    QString key(mId.size() + event.size(), Qt::Uninitialized);
    QChar *out = std::copy(mId.cbegin(), mId.cend(), key.data());
    std::copy(event.cbegin(), event.cend(), out);
    return key;
}

void Tag::attachHandler(Handler *handler)
{
    // The key is the id followed by the raw text of the handler's "event", made in
    // one step.
    const TagAttr *event = handler->findAttribute(ATTR_EVENT);
    QString key = handlerKey(event ? event->getExpr() : QString());
    Tag *handlerParent = handler->getParent();
    if (handlerParent && handlerParent->mName == TAG_MENU &&
        handlerParent->getAttributeExpr(ATTR_DATA).isNull()) {
        key += QString::number(menuHandlerCounter()++);
    }
    VLOG(kAplogTraceLevel, "Added handler for event %s\n", qPrintable(key));
    mHandlers.insert_or_assign(key, handler);
    handler->setAttribute(ATTR_EVENT, std::move(key));
}

Handler *Tag::getHandlerByEvent(const QString &key) const
{
    auto found = mHandlers.find(key);
    return found == mHandlers.end() ? nullptr : found->second;
}

void Tag::detachHandler(Handler *handler)
{
    for (auto entry = mHandlers.begin(); entry != mHandlers.end();) {
        if (entry->second == handler)
            entry = mHandlers.erase(entry);
        else
            ++entry;
    }
}

// ---- life cycle

void Tag::init()
{
    initLocal();
    initChildren();
}

void Tag::fini()
{
    executeHandler(EVENT_FINI, false);
    for (int i = 0; i < mChildren.size(); ++i)
        mChildren.at(i)->fini();
}

void Tag::dispose()
{
    disposeLocal();
    disposeChildren();
    mFlags |= kFlagDisposed;
    leaveViewMap();
}

void Tag::deleteChildren()
{
    discardDescendants();
}

// Depth first, with a stack of its own instead of recursion, so that no document
// is too deep to be freed. Each descendant goes as discard() would take it: its
// disposeLocal on the way down; on the way up, after its children, the disposed
// flag, out of its view's id map (its ancestors still exist) and deleted. Each
// list of children is taken off its tag first, so that a disposal never sees a
// half-emptied list.
void Tag::discardDescendants()
{
    struct Level
    {
        Tag *tag;
        QList<Tag *> children;
        int next;
    };
    std::vector<Level> levels;
    levels.push_back({this, std::exchange(mChildren, QList<Tag *>()), 0});
    while (!levels.empty()) {
        Level &level = levels.back();
        if (level.next < level.children.size()) {
            Tag *child = level.children.at(level.next++);
            if (child->isDisposed()) {
                delete child;
                continue;
            }
            child->disposeLocal();
            levels.push_back({child, std::exchange(child->mChildren, QList<Tag *>()), 0});
            continue;
        }
        Tag *finished = level.tag;
        levels.pop_back();
        if (finished == this)
            break;
        finished->mFlags |= kFlagDisposed;
        finished->leaveViewMap();
        delete finished;
    }
}

void Tag::leaveViewMap()
{
    // A tag without an id was never entered in a map; the walk up to the view is
    // spared for it.
    if (mId.isEmpty())
        return;
    if (Tag *view = getParentView())
        view->removeTagFromMap(this);
}

QTextStream &operator<<(QTextStream &out, const Tag &tag)
{
    out << "[TAG] " << tag.mName << ":\n"
        << "Flags=" << tag.mFlags << "\n"
        << "Attributes: \n";
    for (const auto &attr : tag.mAttributes)
        out << attr.first << ": " << attr.second << "\n";
    return out;
}
