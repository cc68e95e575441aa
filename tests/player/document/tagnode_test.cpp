// Script faces of tags and views: what a TagNode answers (also once its tag is gone),
// the view's id map and getElementById, its generated and imported scripts.
#include "player/handlers/handler.h"
#include "player/document/tag.h"
#include "player/document/tagnode.h"
#include "player/document/vocabulary.h"
#include "ui/tags/labeltag.h"
#include "ui/tags/viewtag.h"

#include "core/memnode.h"
#include "core/veskuri.h"
#include "zscript/scripting.h"

#include "document/documentmodel_support.h"

using doctest::DocumentModelTest;

namespace {

template <class T>
T *named(T *tag, const QString &name, const QString &id = QString())
{
    tag->setName(name);
    tag->setId(id);
    return tag;
}

TagNode *faceOf(const variant &node)
{
    return dynamic_cast<TagNode *>(node.nodeValue());
}

class TagNodeTest : public DocumentModelTest
{
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        mView = named(new ViewTag, TAG_VIEW, QStringLiteral("page"));
        mView->addTag2map(mView);
    }
    void TearDown() override
    {
        Tag::discard(mView);
        DocumentModelTest::TearDown();
    }

    LabelTag *addLabel(const QString &id)
    {
        LabelTag *label = named(new LabelTag, TAG_TEXT, id);
        mView->addChild(label);
        return label;
    }

    // Makes the view's node the script global "page".
    void publishView()
    {
        const variant node = mView->getNodeV();
        Scripting *scripting = Scripting::getScripting();
        scripting->getZScript()->defineGlobalProperty(scripting->getContext(), "page",
                                                      node.nodeValue());
    }

    ViewTag *mView = nullptr;
};

} // namespace

TEST_F(TagNodeTest, ChildIdComesBeforeTheTagsOwnProperty)
{
    mView->setAttribute(ATTR_TITLE, QStringLiteral("attribute"));
    mView->setAttribute(QStringLiteral("count"), QStringLiteral("$3*3"));
    LabelTag *title = addLabel(QStringLiteral("title"));
    const variant viewNode = mView->getNodeV();
    TagNode *face = faceOf(viewNode);
    ASSERT_NE(face, nullptr);

    const variant child = face->getNativeProperty(ATTR_TITLE);
    EXPECT_EQ(faceOf(child)->getTag(), title);
    EXPECT_EQ(face->getNativeProperty(QStringLiteral("count")).intValue(), 9);
    EXPECT_EQ(face->getNativeProperty(QStringLiteral("generatedScript")).type(),
              VARIANT_TYPE_STRING);
    EXPECT_EQ(face->getNativeProperty(QStringLiteral("nothing")).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(face->getName(), QStringLiteral("page"));
}

TEST_F(TagNodeTest, ChildrenByIndexAndNameAtCreation)
{
    LabelTag *first = addLabel(QStringLiteral("one"));
    addLabel(QStringLiteral("two"));
    const variant viewNode = mView->getNodeV();
    TagNode *face = faceOf(viewNode);
    EXPECT_EQ(face->getChildCount(), 2);
    EXPECT_EQ(faceOf(face->getChild(0))->getTag(), first);
    EXPECT_EQ(face->getChild(2).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(face->getChild(-1).type(), VARIANT_TYPE_INVALID);

    const variant firstNode = first->getNodeV();
    first->setAttribute(ATTR_ID, QStringLiteral("renamed"));
    EXPECT_EQ(faceOf(firstNode)->getName(), QStringLiteral("one"));
    EXPECT_EQ(faceOf(firstNode)->getChildCount(), 0);
}

TEST_F(TagNodeTest, FaceOfAGoneTagAnswersLikeAnEmptyNode)
{
    LabelTag *label = addLabel(QStringLiteral("gone"));
    label->setAttribute(QStringLiteral("text"), QStringLiteral("hello"));
    label->addChild(named(new Tag, QStringLiteral("item")));
    const variant held = label->getNodeV(); // a script's reference
    TagNode *face = faceOf(held);
    ASSERT_EQ(face->getNativeProperty(QStringLiteral("text")).text(), QStringLiteral("hello"));

    delete label;
    EXPECT_EQ(face->getTag(), nullptr);
    EXPECT_EQ(face->getSupportedTypes(QStringLiteral("text")), unsigned(VARIANT_TYPE_INVALID));
    EXPECT_EQ(face->getNativeProperty(QStringLiteral("text")).type(), VARIANT_TYPE_INVALID);
    EXPECT_FALSE(face->setNativeProperty(QStringLiteral("text"), variant(QStringLiteral("x"))));
    EXPECT_EQ(face->callNative(QStringLiteral("getElementById"), 0, nullptr).type(),
              VARIANT_TYPE_INVALID);
    EXPECT_EQ(face->getChildCount(), 0);
    EXPECT_EQ(face->getChild(0).type(), VARIANT_TYPE_INVALID);
    EXPECT_EQ(face->getName(), QStringLiteral("gone"));
}

TEST_F(TagNodeTest, ScriptsReachTagsThroughTheViewNode)
{
    LabelTag *ok = addLabel(QStringLiteral("ok"));
    ok->setAttribute(ATTR_LABEL, QStringLiteral("OK"));
    ok->setAttribute(QStringLiteral("twice"), QStringLiteral("$$page.ok.label + page.ok.label"));
    publishView();
    EXPECT_EQ(eval(QStringLiteral("page.ok.label")).text(), QStringLiteral("OK"));
    EXPECT_EQ(eval(QStringLiteral("page.getElementById('ok').label")).text(), QStringLiteral("OK"));
    EXPECT_EQ(eval(QStringLiteral("page.getElementById('none')")).type(), VARIANT_TYPE_NULL);
    EXPECT_EQ(eval(QStringLiteral("page.ok.twice")).text(), QStringLiteral("OKOK"));
}

TEST_F(TagNodeTest, AnExpressionReadingItselfAnswersItsLastValue)
{
    LabelTag *self = addLabel(QStringLiteral("self"));
    self->setAttribute(QStringLiteral("text"), QStringLiteral("$$'<' + page.self.text + '>'"));
    publishView();
    // The inner read finds the evaluation running and answers the last value (none
    // yet, which scripts see as undefined); no endless recursion.
    EXPECT_EQ(self->getAttribute(QStringLiteral("text"), true), QStringLiteral("<undefined>"));
    EXPECT_EQ(self->getAttribute(QStringLiteral("text"), true),
              QStringLiteral("<<undefined>>"));
}

// A script node whose method "store" stores a new source text for an attribute of a
// tag: native code writing the very attribute whose expression is running.
class AttributeWriter : public MemNode
{
public:
    AttributeWriter(Tag *tag, const QString &name, const QString &text)
        : MemNode(QStringLiteral("writer")), mTag(tag), mName(name), mText(text)
    {
    }
    unsigned int getSupportedTypes(const QString &name) override
    {
        if (name == QLatin1String("store"))
            return VARIANT_TYPE_METHOD;
        return MemNode::getSupportedTypes(name);
    }
    variant callNative(const QString &name, int argc, variant *argv) override
    {
        if (name != QLatin1String("store"))
            return MemNode::callNative(name, argc, argv);
        mTag->setAttribute(mName, mText);
        return variant(QStringLiteral("from the old script"));
    }

private:
    Tag *mTag;
    QString mName;
    QString mText;
};

TEST_F(TagNodeTest, AnExpressionStoringItsOwnAttributeLeavesTheNewValue)
{
    LabelTag *label = addLabel(QStringLiteral("lbl"));
    label->setAttribute(QStringLiteral("text"), QStringLiteral("$$writer.store()"));
    const variant writer(
        new AttributeWriter(label, QStringLiteral("text"), QStringLiteral("$$40+2")));
    Scripting *scripting = Scripting::getScripting();
    scripting->getZScript()->defineGlobalProperty(scripting->getContext(), "writer",
                                                  writer.nodeValue());

    // The running script replaced its own value: the old script's result is dropped
    // (the old compiled script stays alive until it has finished), and the new value
    // answers from then on.
    label->getAttribute(QStringLiteral("text"), true);
    EXPECT_EQ(label->findAttribute(QStringLiteral("text"))->getExpr(), QStringLiteral("40+2"));
    EXPECT_EQ(label->getAttribute(QStringLiteral("text"), true), QStringLiteral("42"));
}

// Entries held back (as while a document is built) count and are found like entered
// ones, the latest first; entering them, or removing a tag, puts them into the map in
// the order they came.
TEST_F(TagNodeTest, HeldIdEntriesAnswerLikeEnteredOnes)
{
    mView->holdTagEntries();
    LabelTag *older = addLabel(QStringLiteral("same"));
    LabelTag *newer = addLabel(QStringLiteral("same"));
    EXPECT_EQ(mView->tagMapSize(), 3);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), newer);
    EXPECT_EQ(mView->findTag(QStringLiteral("page")), mView);
    mView->enterHeldTags();
    EXPECT_EQ(mView->tagMapSize(), 3);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), newer);

    mView->holdTagEntries();
    LabelTag *latest = addLabel(QStringLiteral("same"));
    mView->removeTagFromMap(newer);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), latest);
    mView->removeTagFromMap(latest);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), older);
    EXPECT_EQ(mView->tagMapSize(), 2);
}

TEST_F(TagNodeTest, IdMapFindsTheLatestAndRemovesExactlyTheGoneTag)
{
    LabelTag *older = addLabel(QStringLiteral("same"));
    LabelTag *newer = addLabel(QStringLiteral("same"));
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), newer);

    variant argument(QStringLiteral("same"));
    const variant found = mView->callNative(QStringLiteral("getElementById"), 1, &argument);
    EXPECT_EQ(faceOf(found)->getTag(), newer);

    // Removing the older tag leaves the newer one's entry alone, and the other way.
    mView->removeTagFromMap(older);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), newer);
    mView->removeTagFromMap(older);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), newer);
    mView->addTag2map(older);
    mView->removeTagFromMap(newer);
    EXPECT_EQ(mView->findTag(QStringLiteral("same")), older);

    variant notAString(5);
    EXPECT_EQ(mView->callNative(QStringLiteral("getElementById"), 1, &notAString).type(),
              VARIANT_TYPE_INVALID);
    variant two[] = {variant(QStringLiteral("same")), variant(QStringLiteral("same"))};
    EXPECT_EQ(mView->callNative(QStringLiteral("getElementById"), 2, two).type(),
              VARIANT_TYPE_INVALID);
    variant unknown(QStringLiteral("unknown"));
    EXPECT_EQ(mView->callNative(QStringLiteral("getElementById"), 1, &unknown).type(),
              VARIANT_TYPE_NULL);
}

TEST_F(TagNodeTest, ViewPropertiesAndWrites)
{
    EXPECT_EQ(mView->getSupportedTypes(QStringLiteral("generatedScript")),
              unsigned(VARIANT_TYPE_STRING));
    EXPECT_EQ(mView->getSupportedTypes(QStringLiteral("getElementById")),
              unsigned(VARIANT_TYPE_METHOD));
    EXPECT_TRUE(mView->setNativeProperty(QStringLiteral("generatedScript"),
                                         variant(QStringLiteral("var g = 1;"))));
    EXPECT_EQ(mView->getGeneratedScript(), QStringLiteral("var g = 1;"));
    EXPECT_FALSE(mView->setNativeProperty(QStringLiteral("generatedScript"), variant(3)));
    EXPECT_FALSE(mView->setNativeProperty(QStringLiteral("title"), variant(QStringLiteral("t"))));
    EXPECT_EQ(mView->getAttributeExpr(QStringLiteral("title")), QString());
    EXPECT_EQ(mView->getNativeProperty(QStringLiteral("title")).type(), VARIANT_TYPE_INVALID);
}

TEST_F(TagNodeTest, GeneratedScriptRunsBeforeTheInitHandler)
{
    mView->setNativeProperty(QStringLiteral("generatedScript"),
                             variant(QStringLiteral("function generatedFive() { return 5; }")));
    Handler *init = named(new Handler, TAG_HANDLER);
    init->setAttribute(ATTR_EVENT, EVENT_INIT);
    Tag *evalTag = named(new Tag, TAG_EVAL);
    evalTag->setAttribute(ATTR_EXPR, QStringLiteral("initSaw = generatedFive();"));
    init->addChild(evalTag);
    mView->addChild(init);
    eval(QStringLiteral("var initSaw = 0;"));

    mView->init();
    EXPECT_EQ(eval(QStringLiteral("initSaw")).intValue(), 5);
    EXPECT_EQ(eval(QStringLiteral("generatedFive()")).intValue(), 5);
}

TEST_F(TagNodeTest, ImportedScriptsAreKeptUntilTheViewGoes)
{
    mLink->mScriptFilesLoad = false;
    mView->addScriptUri(VeskUri(QStringLiteral("local://vesk/missing.js")));
    EXPECT_EQ(mView->scriptCount(), 0);
    EXPECT_TRUE(mView->getScriptFiles().isEmpty());

    mLink->mScriptFilesLoad = true;
    mView->addScriptUri(VeskUri(QStringLiteral("local://vesk/lib.js")));
    EXPECT_EQ(mView->scriptCount(), 1);
    EXPECT_EQ(mView->getScriptFiles(), QList<unsigned long>{77});

    // Unloading twice (explicitly, then when the view goes) unloads each script once.
    mView->unloadScripts();
    EXPECT_EQ(mView->scriptCount(), 0);
    Tag::discard(mView);
    mView = nullptr;
    EXPECT_EQ(mLink->mRemovedFiles, QList<unsigned long>{77});
}
