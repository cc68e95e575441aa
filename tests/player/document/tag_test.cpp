// Tags: attribute lookup, native properties, the tree, handlers and their keys, the
// life cycle, and what deleting a tag frees.
#include "player/handlers/handler.h"
#include "player/handlers/handlerevent.h"
#include "player/handlers/zhandler.h"
#include "player/document/tag.h"
#include "player/document/vocabulary.h"
#include "ui/tags/labeltag.h"
#include "ui/tags/menutag.h"
#include "ui/tags/viewtag.h"

#include "player/css/css.h"

#include "capture.h"
#include "document/documentmodel_support.h"

#include <QStringList>
#include <QTextStream>

using doctest::DocumentModelTest;

namespace {

// A tag that writes its life-cycle calls and its deletion into a shared log.
class RecordingTag : public Tag
{
public:
    RecordingTag(QStringList *log, const QString &label) : mLog(log), mLabel(label) {}
    ~RecordingTag() override { mLog->append(mLabel + QStringLiteral(".deleted")); }

    void initLocal() override { mLog->append(mLabel + QStringLiteral(".init")); }
    void prepareToRunLocal() override { mLog->append(mLabel + QStringLiteral(".prepare")); }
    void disposeLocal() override { mLog->append(mLabel + QStringLiteral(".dispose")); }

private:
    QStringList *mLog;
    QString mLabel;
};

// Names the tag and gives it an id, as the document builder would.
template <class T>
T *named(T *tag, const QString &name, const QString &id = QString())
{
    tag->setName(name);
    tag->setId(id);
    return tag;
}

// A handler for the event whose eval runs the script.
Handler *evalHandler(const QString &event, const QString &script)
{
    auto *handler = named(new Handler, TAG_HANDLER);
    handler->setAttribute(ATTR_EVENT, event);
    Tag *evalTag = named(new Tag, TAG_EVAL);
    evalTag->setAttribute(ATTR_EXPR, script);
    handler->addChild(evalTag);
    return handler;
}

class TagTest : public DocumentModelTest
{
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        eval(QStringLiteral("var ran = '';"));
    }
    static QString ran() { return eval(QStringLiteral("ran")).text(); }
};

} // namespace

TEST_F(TagTest, AttributeLookupGoesStoredIdClassThenStyleSheets)
{
    ViewTag *view = named(new ViewTag, TAG_VIEW, QStringLiteral("main"));
    view->getCSS()->addFile(vesktest::fixture(QStringLiteral("vesk/view.css")), 0);
    view->getCSS()->processFileList();
    LabelTag *label = named(new LabelTag, TAG_TEXT, QStringLiteral("ok"));
    label->setClass(QStringLiteral("big"));
    label->setAttribute(QStringLiteral("size"), QStringLiteral("stored"));
    view->addChild(label);
    LabelTag *plain = named(new LabelTag, TAG_TEXT);
    view->addChild(plain);

    const struct
    {
        Tag *tag;
        const char *name;
        const char *expected; // null: a null string
    } cases[] = {
        {label, "size", "stored"}, // stored beats every sheet rule
        {label, "id", "ok"},
        {label, "class", "big"},
        {label, "color", "red"},   // label#ok
        {label, "align", "right"}, // label.big beats label
        {label, "font", "serif"},  // label beats *
        {label, "margin", "wide"}, // *
        {label, "missing", nullptr},
        {plain, "align", "left"},
        {plain, "id", nullptr},
        {plain, "class", nullptr},
        {view, "font", "sans"},
        {view, "Font", nullptr}, // names compare exactly
    };
    for (const auto &c : cases) {
        const QString value = c.tag->getAttribute(QString::fromLatin1(c.name), true);
        if (c.expected)
            EXPECT_EQ(value, QLatin1String(c.expected)) << c.name;
        else
            EXPECT_TRUE(value.isNull()) << c.name << " gave " << value.toStdString();
    }
    EXPECT_EQ(plain->getAttributeV(ATTR_CLASS, true).type(), VARIANT_TYPE_INVALID);

    // Outside a view there are no sheets.
    LabelTag loose;
    loose.setName(TAG_TEXT);
    EXPECT_TRUE(loose.getAttribute(QStringLiteral("font"), true).isNull());
    Tag::discard(view);
}

TEST_F(TagTest, IdIsRawTextButStoredIdAndClassWin)
{
    Tag tag;
    tag.setId(QStringLiteral("$notEvaluated"));
    tag.setClass(QStringLiteral("$'expr'"));
    EXPECT_EQ(tag.getAttribute(ATTR_ID, true), QStringLiteral("$notEvaluated"));
    // The class is read without evaluation: a first read of an expression that did
    // not run yet.
    EXPECT_EQ(tag.getClassAttr().getMode(), TagAttr::EVAL_ONCE);

    tag.setAttribute(ATTR_ID, QStringLiteral("storedId"));
    tag.setAttribute(ATTR_CLASS, QStringLiteral("storedClass"));
    EXPECT_EQ(tag.getAttribute(ATTR_ID, true), QStringLiteral("storedId"));
    EXPECT_EQ(tag.getAttribute(ATTR_CLASS, true), QStringLiteral("storedClass"));
    EXPECT_EQ(tag.getId(), QStringLiteral("$notEvaluated"));
}

TEST_F(TagTest, NativePropertiesAreEvaluatedAttributes)
{
    Tag tag;
    tag.setAttribute(QStringLiteral("sum"), QStringLiteral("$2+3"));
    tag.setAttribute(QStringLiteral("text"), QStringLiteral("hello"));
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("sum")).intValue(), 5);
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("text")).text(), QStringLiteral("hello"));
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("none")).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(tag.getAttributeExpr(QStringLiteral("sum")), QStringLiteral("2+3"));
    EXPECT_TRUE(tag.getAttributeExpr(QStringLiteral("none")).isNull());

    EXPECT_FALSE(tag.setNativeProperty(QStringLiteral("text"), variant(7)));
    EXPECT_EQ(tag.getAttribute(QStringLiteral("text"), true), QStringLiteral("hello"));
    EXPECT_TRUE(tag.setNativeProperty(QStringLiteral("text"), variant(QStringLiteral("$$4*4"))));
    EXPECT_EQ(tag.findAttribute(QStringLiteral("text"))->getMode(), TagAttr::EVAL_ALWAYS);
    EXPECT_EQ(tag.getNativeProperty(QStringLiteral("text")).intValue(), 16);

    // A visible tag has an (empty) member table; its attributes still answer.
    LabelTag label;
    label.setAttribute(QStringLiteral("text"), QStringLiteral("hi"));
    EXPECT_EQ(label.getNativeProperty(QStringLiteral("text")).text(), QStringLiteral("hi"));
    EXPECT_TRUE(label.setNativeProperty(QStringLiteral("text"), variant(QStringLiteral("ho"))));
    EXPECT_EQ(label.getAttribute(QStringLiteral("text"), true), QStringLiteral("ho"));
}

TEST_F(TagTest, ChildQueriesSearchDirectChildrenOnly)
{
    Tag root;
    root.setName(QStringLiteral("eval"));
    Tag *a = named(new Tag, QStringLiteral("item"), QStringLiteral("a"));
    Tag *b = named(new Tag, QStringLiteral("choice"), QStringLiteral("b"));
    Tag *grandchild = named(new Tag, QStringLiteral("item"), QStringLiteral("deep"));
    root.addChild(a);
    root.addChild(b);
    b->addChild(grandchild);

    EXPECT_EQ(root.findChildById(QStringLiteral("b")), b);
    EXPECT_EQ(root.findChildById(QStringLiteral("deep")), nullptr);
    EXPECT_EQ(root.findChildTag(QStringLiteral("choice")), b);
    EXPECT_EQ(root.findChildTag(QStringLiteral("none")), nullptr);
    const char *const twice[] = {"item", "item", "choice", nullptr};
    EXPECT_EQ(root.findMChildTags(twice), (QList<Tag *>{a, a, b}));
    EXPECT_EQ(root.findChildTags("item"), QList<Tag *>{a});
    EXPECT_EQ(grandchild->getParent(), b);
    // No "view" anywhere: no enclosing view.
    EXPECT_EQ(grandchild->getParentView(), nullptr);
}

TEST_F(TagTest, IdsEnterTheEnclosingViewsMap)
{
    ViewTag *view = named(new ViewTag, TAG_VIEW);
    Tag *box = named(new Tag, QStringLiteral("item"));
    Tag *ok = named(new Tag, QStringLiteral("item"), QStringLiteral("ok"));
    view->addChild(box);
    box->addChild(ok);
    box->addChild(named(new Tag, QStringLiteral("item"))); // no id: no entry
    EXPECT_EQ(ok->getParentView(), view);
    EXPECT_EQ(view->findTag(QStringLiteral("ok")), ok);
    EXPECT_EQ(view->tagMapSize(), 1);
    Tag::discard(view);
}

TEST_F(TagTest, HandlersAreFiledUnderIdAndEvent)
{
    Tag button;
    button.setName(TAG_BUTTON);
    button.setId(QStringLiteral("ok"));
    Handler *first = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'first'"));
    Handler *second = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'second'"));
    button.addChild(first);
    EXPECT_EQ(button.getHandlerByEvent(QStringLiteral("okselect")), first);
    EXPECT_EQ(first->getEventName(), QStringLiteral("okselect"));
    button.addChild(second);
    EXPECT_EQ(button.getHandlerByEvent(QStringLiteral("okselect")), second);

    EXPECT_FALSE(button.executeHandler(EVENT_SHOW, false));
    EXPECT_TRUE(button.executeHandler(EVENT_SELECT, false));
    EXPECT_EQ(ran(), QStringLiteral("second"));
    EXPECT_TRUE(second->isPrepared());
    EXPECT_NE(second->getWidget(), nullptr);
}

TEST_F(TagTest, HandlersUnderMenuWithoutDataGetRunningNumbers)
{
    MenuTag *menu = named(new MenuTag, TAG_MENU, QStringLiteral("m"));
    QList<Handler *> handlers;
    for (int i = 0; i < 3; ++i) {
        handlers.append(evalHandler(EVENT_SELECT, QStringLiteral("ran += '%1'").arg(i)));
        menu->addChild(handlers.last());
    }
    const QString firstKey = handlers[0]->getEventName();
    ASSERT_TRUE(firstKey.startsWith(QStringLiteral("mselect")));
    const int number = firstKey.mid(7).toInt();
    EXPECT_GE(number, 1);
    for (int i = 0; i < 3; ++i) {
        const QString key = QStringLiteral("mselect%1").arg(number + i);
        EXPECT_EQ(handlers[i]->getEventName(), key);
        EXPECT_EQ(menu->getHandlerByEvent(key), handlers[i]);
    }
    EXPECT_FALSE(menu->executeHandler(EVENT_SELECT, false));

    MenuTag *withData = named(new MenuTag, TAG_MENU, QStringLiteral("d"));
    withData->setAttribute(ATTR_DATA, QStringLiteral("$items"));
    Handler *a = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'a'"));
    Handler *b = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'b'"));
    withData->addChild(a);
    withData->addChild(b);
    EXPECT_EQ(a->getEventName(), QStringLiteral("dselect"));
    EXPECT_EQ(withData->getHandlerByEvent(QStringLiteral("dselect")), b);

    // The counter is process-wide: the next menu goes on counting.
    MenuTag *next = named(new MenuTag, TAG_MENU, QStringLiteral("n"));
    Handler *later = evalHandler(EVENT_SELECT, QString());
    next->addChild(later);
    EXPECT_EQ(later->getEventName(), QStringLiteral("nselect%1").arg(number + 3));
    Tag::discard(menu);
    Tag::discard(withData);
    Tag::discard(next);
}

TEST_F(TagTest, DeferredHandlerRunsOnlyWhenItsEventIsHandled)
{
    ViewTag *view = named(new ViewTag, TAG_VIEW, QStringLiteral("v"));
    view->addChild(evalHandler(EVENT_SHOW, QStringLiteral("ran += 'shown'")));
    EXPECT_TRUE(view->executeHandler(EVENT_SHOW, true));
    EXPECT_EQ(ran(), QString());
    ASSERT_EQ(mLink->mPosted.size(), 1u);
    auto *event = dynamic_cast<HandlerEvent *>(mLink->mPosted[0].get());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(int(event->type()), HandlerEventType);
    EXPECT_EQ(int(event->type()), 0x4b2);
    EXPECT_EQ(event->handler(), view->getHandlerByEvent(QStringLiteral("vshow")));
    EXPECT_TRUE(event->run());
    EXPECT_EQ(ran(), QStringLiteral("shown"));

    // A view thrown away before the event arrives: the event runs nothing.
    EXPECT_TRUE(view->executeHandler(EVENT_SHOW, true));
    ASSERT_EQ(mLink->mPosted.size(), 2u);
    Tag::discard(view);
    auto *stale = static_cast<HandlerEvent *>(mLink->mPosted[1].get());
    EXPECT_EQ(stale->liveHandler(), nullptr);
    EXPECT_FALSE(stale->run());
    EXPECT_EQ(ran(), QStringLiteral("shown"));
}

TEST_F(TagTest, DeferredHandlerWithoutPlayerIsDroppedWithALogLine)
{
    PlayerLink::install(nullptr);
    Tag button;
    button.setName(TAG_BUTTON);
    button.addChild(evalHandler(EVENT_SELECT, QStringLiteral("ran += 'x'")));
    vesktest::CaptureFd out(1);
    EXPECT_TRUE(button.executeHandler(EVENT_SELECT, true));
    EXPECT_TRUE(out.text().contains("No player to run event 1202"));
    EXPECT_EQ(ran(), QString());
}

TEST_F(TagTest, LifeCycleVisitsParentsBeforeChildren)
{
    QStringList log;
    ViewTag *view = named(new ViewTag, TAG_VIEW, QStringLiteral("v"));
    view->addTag2map(view);
    auto *a = named(new RecordingTag(&log, QStringLiteral("a")), QStringLiteral("item"),
                    QStringLiteral("a"));
    auto *a1 = named(new RecordingTag(&log, QStringLiteral("a1")), QStringLiteral("item"));
    auto *b = named(new RecordingTag(&log, QStringLiteral("b")), QStringLiteral("item"),
                    QStringLiteral("b"));
    view->addChild(a);
    a->addChild(a1);
    view->addChild(b);
    view->addChild(evalHandler(EVENT_FINI, QStringLiteral("ran += 'v'")));
    a->addChild(evalHandler(EVENT_FINI, QStringLiteral("ran += 'a'")));
    b->addChild(evalHandler(EVENT_FINI, QStringLiteral("ran += 'b'")));

    view->init();
    EXPECT_EQ(log, (QStringList{"a.init", "a1.init", "b.init"}));
    log.clear();
    view->prepareToRun();
    EXPECT_EQ(log, (QStringList{"a.prepare", "a1.prepare", "b.prepare"}));
    view->fini();
    EXPECT_EQ(ran(), QStringLiteral("vab"));

    log.clear();
    EXPECT_EQ(view->findTag(QStringLiteral("a")), a);
    view->dispose();
    EXPECT_EQ(log, (QStringList{"a.dispose", "a1.dispose", "a1.deleted", "a.deleted",
                                "b.dispose", "b.deleted"}));
    EXPECT_TRUE(view->isDisposed());
    EXPECT_TRUE(view->getChildren().isEmpty());
    // Disposed tags left the map, the view with its id too.
    EXPECT_EQ(view->tagMapSize(), 0);
    delete view;
}

TEST_F(TagTest, ViewWithoutIdStaysInItsOwnMap)
{
    ViewTag *view = named(new ViewTag, TAG_VIEW);
    view->addTag2map(view);
    view->dispose();
    EXPECT_EQ(view->tagMapSize(), 1);
    delete view;
}

// Deleting without dispose frees the whole subtree, leaves the view's map and the
// parent's lists, and forgets the handlers' keys.
TEST_F(TagTest, DeletingATagFreesItsSubtreeAndLeavesNoStalePointers)
{
    QStringList log;
    ViewTag *view = named(new ViewTag, TAG_VIEW, QStringLiteral("v"));
    auto *box = named(new RecordingTag(&log, QStringLiteral("box")), QStringLiteral("item"),
                      QStringLiteral("box"));
    auto *inner = named(new RecordingTag(&log, QStringLiteral("inner")), QStringLiteral("item"),
                        QStringLiteral("inner"));
    view->addChild(box);
    box->addChild(inner);
    Handler *handler = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'x'"));
    view->addChild(handler);
    ASSERT_EQ(view->getHandlerByEvent(QStringLiteral("vselect")), handler);

    delete box;
    EXPECT_EQ(log, (QStringList{"box.deleted", "inner.dispose", "inner.deleted"}));
    EXPECT_EQ(view->findTag(QStringLiteral("box")), nullptr);
    EXPECT_EQ(view->findTag(QStringLiteral("inner")), nullptr);
    EXPECT_EQ(view->getChildren().size(), 1);

    delete handler;
    EXPECT_EQ(view->getHandlerByEvent(QStringLiteral("vselect")), nullptr);
    EXPECT_FALSE(view->executeHandler(EVENT_SELECT, false));
    EXPECT_TRUE(view->getChildren().isEmpty());

    // A whole tree deleted at its root: everything goes.
    auto *again = named(new RecordingTag(&log, QStringLiteral("again")), QStringLiteral("item"));
    view->addChild(again);
    log.clear();
    delete view;
    EXPECT_EQ(log, (QStringList{"again.dispose", "again.deleted"}));
}

TEST_F(TagTest, ScriptFaceIsMadeOnceAndStreamShowsTheTag)
{
    Tag tag;
    tag.setName(QStringLiteral("item"));
    tag.setAttribute(QStringLiteral("b"), QStringLiteral("two"));
    tag.setAttribute(QStringLiteral("a"), QStringLiteral("$1"));
    const variant first = tag.getNodeV();
    const variant second = tag.getNodeV();
    EXPECT_EQ(first.type(), VARIANT_TYPE_NODE);
    EXPECT_EQ(first.nodeValue(), second.nodeValue());

    const auto streamed = [&tag] {
        QString text;
        QTextStream out(&text);
        out << tag;
        out.flush();
        return text;
    };
    // The flags in decimal: none for a plain tag, then the disposed bit, 0x10.
    EXPECT_EQ(streamed(), QStringLiteral("[TAG] item:\nFlags=0\nAttributes: \na: 1\nb: two\n"));
    tag.dispose();
    EXPECT_EQ(streamed(), QStringLiteral("[TAG] item:\nFlags=%1\nAttributes: \na: 1\nb: two\n").arg(0x10));
}

TEST_F(TagTest, PlainTagNamedViewHasNoStyleSheets)
{
    Tag *view = named(new Tag, TAG_VIEW);
    Tag *child = named(new Tag, QStringLiteral("item"));
    view->addChild(child);
    EXPECT_EQ(child->getCSS(), nullptr);
    EXPECT_TRUE(child->getAttribute(QStringLiteral("font"), true).isNull());
    Tag::discard(view);
}

TEST_F(TagTest, EvaluateAttributesRunsEveryExpression)
{
    eval(QStringLiteral("var evalAll = 0;"));
    Tag tag;
    tag.setAttribute(QStringLiteral("once"), QStringLiteral("$++evalAll"));
    tag.setAttribute(QStringLiteral("always"), QStringLiteral("$$++evalAll"));
    tag.setAttribute(QStringLiteral("plain"), QStringLiteral("++evalAll"));
    tag.evaluateAttributes();
    EXPECT_EQ(eval(QStringLiteral("evalAll")).intValue(), 2);
    tag.evaluateAttributes();
    EXPECT_EQ(eval(QStringLiteral("evalAll")).intValue(), 3);
    // The one-shot value was taken by the first evaluation and is kept.
    EXPECT_EQ(tag.getAttribute(QStringLiteral("once"), true), QStringLiteral("2"));
    EXPECT_EQ(tag.getAttribute(QStringLiteral("plain"), true), QStringLiteral("++evalAll"));
}

TEST_F(TagTest, HandlerPrefersHrefThenChoiceThenEval)
{
    eval(QStringLiteral("var choiceRuns = 0;"));
    Tag button;
    button.setName(TAG_BUTTON);

    // An href and an eval: only the href is followed (navigation itself is not here
    // yet), so the eval never runs.
    Handler *withHref = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'eval'"));
    withHref->addChild(named(new Tag, TAG_HREF));
    button.addChild(withHref);
    EXPECT_TRUE(button.executeHandler(EVENT_SELECT, false));
    EXPECT_EQ(ran(), QString());

    // A choice: its target script runs on every execution (compiled once); the eval
    // is passed over.
    Handler *withChoice = evalHandler(EVENT_FOCUS, QStringLiteral("ran += 'eval'"));
    Tag *choice = named(new Tag, TAG_CHOICE);
    choice->setAttribute(ATTR_TARGET, QStringLiteral("$$choiceRuns++, 'none'"));
    withChoice->addChild(choice);
    button.addChild(withChoice);
    EXPECT_TRUE(button.executeHandler(EVENT_FOCUS, false));
    EXPECT_TRUE(button.executeHandler(EVENT_FOCUS, false));
    EXPECT_EQ(eval(QStringLiteral("choiceRuns")).intValue(), 2);
    EXPECT_EQ(ran(), QString());
}

TEST_F(TagTest, QtFaceRunsTheHandlerUntilDisposed)
{
    Tag button;
    button.setName(TAG_BUTTON);
    Handler *handler = evalHandler(EVENT_SELECT, QStringLiteral("ran += 'slot'"));
    button.addChild(handler);
    EXPECT_EQ(handler->getWidget(), nullptr);
    handler->prepareToRun();
    ZHandler *face = handler->getWidget();
    ASSERT_NE(face, nullptr);
    face->slotExecute();
    EXPECT_EQ(ran(), QStringLiteral("slot"));

    // A copy of the deferred event keeps watching the handler.
    HandlerEvent event(handler);
    HandlerEvent copy(event);
    handler->dispose();
    EXPECT_EQ(handler->getWidget(), nullptr);
    EXPECT_TRUE(handler->isPrepared());
    EXPECT_EQ(copy.liveHandler(), nullptr);
}

TEST_F(TagTest, VisibleTagsPassDirtyMarksToVisibleChildren)
{
    ViewTag *view = named(new ViewTag, TAG_VIEW);
    LabelTag *label = named(new LabelTag, TAG_TEXT);
    Tag *plain = named(new Tag, QStringLiteral("item"));
    LabelTag *nested = named(new LabelTag, TAG_TEXT);
    view->addChild(label);
    view->addChild(plain);
    plain->addChild(nested); // below an invisible tag: not reached
    view->setDirty("focus");
    EXPECT_FALSE(view->isDirty());
    EXPECT_FALSE(label->isDirty());
    view->setDirty("skin");
    EXPECT_TRUE(view->isDirty());
    EXPECT_TRUE(label->isDirty());
    EXPECT_FALSE(nested->isDirty());
    label->clearDirty();
    view->setDirty("language");
    EXPECT_TRUE(label->isDirty());
    Tag::discard(view);
}

// A chain of tags far deeper than any stack could recurse through is freed, both by
// discard and by deleting its root undisposed, and each tag with an id leaves the
// view's map on the way.
TEST_F(TagTest, TreesDeeperThanTheStackAreFreedWithoutRecursion)
{
    constexpr int kDepth = 200000;
    QStringList log;
    for (bool disposeFirst : {true, false}) {
        log.clear();
        ViewTag *view = named(new ViewTag, TAG_VIEW, QStringLiteral("v"));
        Tag *parent = view;
        for (int i = 0; i < kDepth; ++i) {
            Tag *child = named(new Tag, QStringLiteral("item"));
            parent->addChild(child);
            parent = child;
        }
        parent->addChild(named(new RecordingTag(&log, QStringLiteral("deepest")),
                               QStringLiteral("item"), QStringLiteral("deepest")));
        ASSERT_NE(view->findTag(QStringLiteral("deepest")), nullptr);
        if (disposeFirst) {
            view->dispose();
            EXPECT_EQ(view->findTag(QStringLiteral("deepest")), nullptr);
            EXPECT_TRUE(view->getChildren().isEmpty());
            EXPECT_EQ(log, (QStringList{"deepest.dispose", "deepest.deleted"}));
            delete view;
        } else {
            delete view->getChildren().first();
            EXPECT_EQ(view->findTag(QStringLiteral("deepest")), nullptr);
            EXPECT_TRUE(view->getChildren().isEmpty());
            delete view;
        }
        EXPECT_EQ(log, (QStringList{"deepest.dispose", "deepest.deleted"}));
    }
}
