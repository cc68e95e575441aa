#pragma once
// One element of a VESK document after it has been read: element name, source line,
// id, class, other attributes, children, the handlers that react to its events, and
// the life cycle it goes through while its view is shown.
//
// Tag is the base of every element class: the plain tag of the invisible elements,
// Handler, Handlers and Href, and every visible tag (UITag and its subclasses),
// which override the virtual operations below. Their order is fixed (subclasses
// append their own after them).
//
// Attributes. The id is the raw text of "id", never evaluated and never stored as an
// attribute. The class is a TagAttr like any other value. Every other attribute is a
// TagAttr by name (one or two leading dollar signs make it an expression). A lookup
// by name answers, in this order: the stored attribute, the id, the class, and the
// view's style sheets for (element name, id, class, name).
//
// Handlers are registered under the tag's id followed by the event name; under a
// "menu" without "data" each handler's key gets a process-wide running number too.
// executeHandler runs one now or, deferred, posts it to the player (event 0x4b2).
//
// Life cycle, driven by the player: init (initLocal, then the children), prepare to
// run, show, hide, fini (the "fini" handlers, parent first), dispose (children
// disposed and deleted depth first, the tag marked disposed and taken out of its
// view's id map), then deletion.
//
// Ownership: a tag owns its children. Deleting a tag deletes the children it still
// holds, so a tree discarded without dispose is freed whole, however deep (the
// teardown keeps its own stack rather than recursing); discard() disposes and
// deletes in one step, which is how a tree that is thrown away should go. A tag's
// script face (TagNode) may outlive it: the tag clears the face's pointer first.
//
// GUI thread only.
#include "player/document/tagattr.h"

#include "core/metabase.h"
#include "core/variant.h"

#include <QList>
#include <QString>

#include <map>
#include <utility>

class CSS;
class Handler;
class MainWidget;
class QTextStream;

class Tag : public MetaBase
{
public:
    // The stored attributes by name, in name order. A value stays where it is while
    // other attributes are stored or removed (an expression may store attributes of
    // its own tag while it runs).
    using AttributeMap = std::map<QString, TagAttr>;

    // Bits of getFlags().
    static constexpr unsigned int kFlagVisible = 0x02;   // a visible tag (set by UITag)
    static constexpr unsigned int kFlagContainer = 0x08; // list, view, form and tab-group tags
    static constexpr unsigned int kFlagDisposed = 0x10;  // dispose() has run

    Tag();
    ~Tag() override;
    Tag(const Tag &) = delete;
    Tag &operator=(const Tag &) = delete;

    // The maker of the invisible elements without a class of their own: a new plain
    // tag, owned by the caller.
    static Tag *createTag();

    // Disposes the tag (if it was not yet) and deletes it with its whole subtree.
    // Null is allowed.
    static void discard(Tag *tag);

    // How many tags exist now, of every class: what a build made and what freeing a
    // tree gives back can be counted.
    static int liveCount() { return sLiveCount; }

    // ---- virtual operations, in their fixed order (after MetaBase's) ----

    // The member table's property when the tag has a table and the answer is valid;
    // otherwise the attribute of that name, evaluated (getAttributeV).
    variant getNativeProperty(const QString &name) override;
    // The member table's write when it takes it; otherwise a string value is stored as
    // an attribute (leading dollar signs make it an expression) and true; any other
    // type is refused with false.
    bool setNativeProperty(const QString &name, const variant &value) override;

    // The attribute lookup described above; a null string when nothing answers.
    virtual QString getAttribute(const QString &name, bool evaluate);
    // The first direct child with that element name, or null.
    virtual Tag *findChildTag(const QString &elementName);
    // The tag's script face, made on the first call and kept; each call answers a
    // further reference to the same node.
    virtual variant getNodeV();
    // Script text that the tag contributes to its view: empty (not null) by default.
    virtual QString generateScript();
    // Whether the document builder dissolves the tag into its parent (Handlers).
    virtual bool eliminateAsContainerDuringDOMLoad();
    // Runs the handler registered under id + event: at once, or deferred through the
    // player's event queue. False when there is none.
    virtual bool executeHandler(const QString &event, bool defer);
    // Called on a child right after its parent adopted it (a Handler attaches itself).
    virtual void addHandler();
    // prepareToRunLocal, then prepareChildren.
    virtual void prepareToRun();
    virtual void show();
    virtual void hide();
    // Visible tags mark what must be redrawn for the reason ("language", "skin" ...).
    virtual void setDirty(const char *reason);
    // The window of a view tag; null for every other tag.
    virtual MainWidget *getMainWidget();
    // A view enters the tag in its id map / takes it out again; nothing here.
    virtual void addTag2map(Tag *tag);
    virtual void removeTagFromMap(Tag *tag);
    virtual void initLocal();
    // init() on each direct child, by index.
    virtual void initChildren();
    // The style sheets of the enclosing view, looked up once and kept; null without a
    // view.
    virtual CSS *getCSS();
    virtual void prepareToRunLocal();
    virtual void disposeLocal();
    // Every descendant disposed and deleted, depth first and without recursion (each
    // one's disposeLocal, then its children, then the flag, the view's id map and the
    // deletion), then the list is emptied.
    virtual void disposeChildren();
    // prepareToRun() on each direct child, in list order.
    virtual void prepareChildren();

    // ---- tree ----

    // Appends the child, makes this tag its parent, enters it in the enclosing view's
    // id map when it has an id, then calls its addHandler.
    void addChild(Tag *child);
    // This tag when it is named "view", else the nearest ancestor so named, else null.
    Tag *getParentView();
    // The first direct child whose "id" (as getAttribute answers it) is id, or null.
    Tag *findChildById(const QString &id);
    // The direct children whose element name is one of the null-terminated names; a
    // child is listed once for every name it matches. The list does not own them.
    QList<Tag *> findMChildTags(const char *const *names);
    QList<Tag *> findChildTags(const char *name);

    // ---- attributes ----

    // The stored attribute of that name (not the id, class or style sheets), or null.
    TagAttr *findAttribute(const QString &name);
    // The stored attribute's expression or literal text, not evaluated; null when
    // there is none.
    QString getAttributeExpr(const QString &name);
    // A stored attribute's value in its own type; otherwise getAttribute as a string
    // variant, VARIANT_INVALID for a null answer.
    variant getAttributeV(const QString &name, bool evaluate);
    // Stores the source text under the name, replacing an earlier value.
    void setAttribute(const QString &name, QString text);
    // The same for a source text in Latin-1 (the document builder's form), without
    // an intermediate string.
    void setAttribute(const QString &name, const char *latin1Text);
    // "$$expr": EVAL_ALWAYS; "$expr": EVAL_ONCE; anything else: LITERAL.
    static TagAttr convertToTagAttr(QString text);
    static TagAttr convertToTagAttr(const char *latin1Text);
    void setClass(QString text);
    // Evaluates every stored expression, in name order (literals have nothing to do).
    void evaluateAttributes();

    // ---- handlers ----

    // Registers the handler under its key and writes the key back as its "event".
    void attachHandler(Handler *handler);
    Handler *getHandlerByEvent(const QString &key) const;
    // Forgets every key under which the handler is registered here (a handler that
    // goes away calls this on its parent).
    void detachHandler(Handler *handler);

    // ---- life cycle ----

    // initLocal, then initChildren.
    void init();
    // The "fini" handler (not deferred), then fini on each direct child.
    void fini();
    // disposeLocal, disposeChildren, the disposed flag, and out of the view's id map.
    void dispose();

    // ---- fields that the document builder sets and others read ----

    const QString &getName() const { return mName; }
    void setName(QString name) { mName = std::move(name); }
    int getLine() const { return mLine; }
    void setLine(int line) { mLine = line; }
    const QString &getId() const { return mId; }
    void setId(QString id) { mId = std::move(id); }
    unsigned int getFlags() const { return mFlags; }
    bool isDisposed() const { return mFlags & kFlagDisposed; }
    Tag *getParent() const { return mParent; }
    const QList<Tag *> &getChildren() const { return mChildren; }
    const AttributeMap &getAttributes() const { return mAttributes; }
    const TagAttr &getClassAttr() const { return mClass; }

    friend QTextStream &operator<<(QTextStream &out, const Tag &tag);

protected:
    CSS *mCss = nullptr;       // the enclosing view's style sheets; not owned
    QList<Tag *> mChildren;    // owned
    QString mName;
    AttributeMap mAttributes;
    Tag *mParent = nullptr;    // not owned
    variant mNode;             // the TagNode, once made (one reference)
    int mLine = 0;
    unsigned int mFlags = 0;
    QString mId;
    TagAttr mClass;
    std::map<QString, Handler *> mHandlers; // not owned: each is some tag's child

private:
    static int sLiveCount;

    // Stores the value made of expr and mode under the name, in place of an earlier
    // one, owned by this tag. A new value is made where it is kept.
    void storeAttribute(const QString &name, QString expr, TagAttr::AttrMode mode);
    // The key under which a handler for the event is registered: the id, then the
    // event's raw text.
    QString handlerKey(const QString &event) const;
    // Deletes the children still held (after dispose there are none).
    void deleteChildren();
    // Disposes and deletes every descendant, the way disposeChildren describes.
    void discardDescendants();
    // Takes the tag out of its view's id map, if it is in one.
    void leaveViewMap();
};

// "[TAG] name:\nFlags=<flags>\nAttributes: \n" and one "name: value" line per
// stored attribute, in name order.
QTextStream &operator<<(QTextStream &out, const Tag &tag);
