// The document builder and the tag factory: which elements become which tags, how
// attributes, text, fields and handlers are stored, what is gathered for the view,
// and what happens to broken documents (everything built is freed).
#include "player/document/dombuilder.h"
#include "player/handlers/handler.h"
#include "player/handlers/handlers.h"
#include "player/handlers/href.h"
#include "player/document/tag.h"
#include "player/document/tagmaker.h"
#include "player/document/vocabulary.h"
#include "ui/tags/buttontag.h"
#include "ui/tags/canvastag.h"
#include "ui/tags/editortag.h"
#include "ui/tags/formtag.h"
#include "ui/tags/labeltag.h"
#include "ui/tags/listtag.h"
#include "ui/tags/menutag.h"
#include "ui/tags/progressbartag.h"
#include "ui/tags/tabgrptag.h"
#include "ui/tags/tabtag.h"
#include "ui/tags/viewtag.h"

#include "capture.h"
#include "document/documentmodel_support.h"

#include <QFile>

#include <sys/stat.h>

#include <functional>
#include <iterator>
#include <memory>
#include <typeinfo>

using doctest::DocumentModelTest;
using doctest::Tree;
using vesktest::CaptureFd;
using vesktest::ScratchDir;

namespace {


QString fixture(const char *name)
{
    return vesktest::fixture(QStringLiteral("vesk/") + QLatin1String(name));
}

// The first tag with that id anywhere under root (root included), or null.
Tag *findById(Tag *root, const QString &id)
{
    if (!root)
        return nullptr;
    if (root->getId() == id)
        return root;
    for (Tag *child : root->getChildren()) {
        if (Tag *found = findById(child, id))
            return found;
    }
    return nullptr;
}

QString text(Tag *tag)
{
    return tag ? tag->getAttribute(ATTR_CDATA, false) : QStringLiteral("<no tag>");
}

class DOMBuilderTest : public DocumentModelTest
{
protected:
    // Builds the document, keeping what it wrote to standard output (the log) and
    // standard error (the library's errors).
    Tree build(const QString &path)
    {
        CaptureFd out(1);
        CaptureFd err(2);
        Tree tree(DOMBuilder::makeDOM(path));
        mOut = out.text();
        mErr = err.text();
        return tree;
    }
    Tree buildText(const QByteArray &document)
    {
        return build(mScratch.write(QStringLiteral("doc.xml"), document));
    }

    ScratchDir mScratch;
    QByteArray mOut;
    QByteArray mErr;
};

// A tag that contributes script text to its view, and counts its instances alive.
class ScriptedTag : public Tag
{
public:
    ScriptedTag() { ++alive; }
    ~ScriptedTag() override { --alive; }
    static Tag *createTag() { return new ScriptedTag; }
    QString generateScript() override
    {
        return QStringLiteral("var generated%1 = true;\n").arg(getId());
    }
    static int alive;
};
int ScriptedTag::alive = 0;

// The element "scripted" makes a ScriptedTag in the process's factory while it lives.
class ScriptedMaker
{
public:
    ScriptedMaker() { TagMaker::instance().registerMaker(QStringLiteral("scripted"), ScriptedTag::createTag); }
    ~ScriptedMaker() { TagMaker::instance().removeMaker(QStringLiteral("scripted")); }
    ScriptedMaker(const ScriptedMaker &) = delete;
    ScriptedMaker &operator=(const ScriptedMaker &) = delete;
};

} // namespace

TEST_F(DOMBuilderTest, FactoryMakesEachElementsClass)
{
    // A factory of its own: it holds exactly the makers it is built with, whatever
    // tests register in the process's one.
    const TagMaker maker;
    const struct
    {
        const char *name;
        std::function<bool(Tag *)> isClass;
    } cases[] = {
        {"canvas", [](Tag *t) { return dynamic_cast<CanvasTag *>(t); }},
        {"editor", [](Tag *t) { return dynamic_cast<EditorTag *>(t); }},
        {"form", [](Tag *t) { return dynamic_cast<FormTag *>(t); }},
        {"handler", [](Tag *t) { return dynamic_cast<Handler *>(t); }},
        {"handlers", [](Tag *t) { return dynamic_cast<Handlers *>(t); }},
        {"href", [](Tag *t) { return dynamic_cast<Href *>(t); }},
        {"list", [](Tag *t) { return dynamic_cast<ListTag *>(t); }},
        {"menu", [](Tag *t) { return dynamic_cast<MenuTag *>(t); }},
        {"menuItem", [](Tag *t) { return dynamic_cast<MenuTag *>(t); }},
        {"tab", [](Tag *t) { return dynamic_cast<TabTag *>(t); }},
        {"tabGroup", [](Tag *t) { return dynamic_cast<TabgrpTag *>(t); }},
        {"view", [](Tag *t) { return dynamic_cast<ViewTag *>(t); }},
        {"label", [](Tag *t) { return dynamic_cast<LabelTag *>(t); }},
        {"button", [](Tag *t) { return dynamic_cast<ButtonTag *>(t); }},
        {"progressBar", [](Tag *t) { return dynamic_cast<ProgressBarTag *>(t); }},
    };
    for (const auto &c : cases) {
        Tree tag(maker.createTag(QLatin1String(c.name)));
        ASSERT_TRUE(tag) << c.name;
        EXPECT_TRUE(c.isClass(tag.get())) << c.name;
        EXPECT_TRUE(tag->getFlags() & Tag::kFlagVisible || !dynamic_cast<UITag *>(tag.get()))
            << c.name;
    }
    const char *const plainNames[] = {"eval",     "expects", "property", "lsk",   "meta",
                                      "rsk",      "script",  "style",    "setProperty",
                                      "title",    "treeItem", "item",    "itemFields", "choice"};
    for (const char *plain : plainNames) {
        Tree tag(maker.createTag(QLatin1String(plain)));
        ASSERT_TRUE(tag) << plain;
        EXPECT_EQ(typeid(*tag), typeid(Tag)) << plain;
        EXPECT_EQ(tag->getFlags(), 0u) << plain;
    }
    for (const char *none : {"notification", "tree", "flowName", "field", "View", "unknown"})
        EXPECT_EQ(maker.createTag(QLatin1String(none)), nullptr) << none;
    // Every element name of the vocabulary that makes a tag is one of the two lists
    // above, and nothing else has a maker.
    EXPECT_EQ(maker.makerCount(), int(std::size(cases) + std::size(plainNames)));
    EXPECT_EQ(TagMaker::instance().makerCount(), maker.makerCount());
}

TEST_F(DOMBuilderTest, VisibleAndContainerFlagsAndItemFilters)
{
    const TagMaker &maker = TagMaker::instance();
    for (const char *container : {"list", "view", "form", "tabGroup"}) {
        Tree tag(maker.createTag(QLatin1String(container)));
        EXPECT_EQ(tag->getFlags(), Tag::kFlagVisible | Tag::kFlagContainer) << container;
    }
    for (const char *visible :
         {"canvas", "button", "label", "tab", "menu", "editor", "progressBar"}) {
        Tree tag(maker.createTag(QLatin1String(visible)));
        EXPECT_EQ(tag->getFlags(), Tag::kFlagVisible) << visible;
    }
    Tree group(maker.createTag(TAG_TABGRP));
    EXPECT_EQ(static_cast<TabgrpTag *>(group.get())->getItemFilter(), QStringLiteral("tab"));
    Tree form(maker.createTag(TAG_FORM));
    EXPECT_TRUE(static_cast<FormTag *>(form.get())->getItemFilter().isEmpty());
    Tree menu(maker.createTag(TAG_MENU));
    EXPECT_EQ(static_cast<MenuTag *>(menu.get())->getMenuImpl(), nullptr);
}

TEST_F(DOMBuilderTest, DemoDocumentBecomesATagTree)
{
    Tree root = build(fixture("demo.xml"));
    ASSERT_TRUE(root) << mOut.constData() << mErr.constData();
    auto *view = dynamic_cast<ViewTag *>(root.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), TAG_VIEW);
    EXPECT_EQ(view->getId(), QStringLiteral("main"));
    EXPECT_EQ(view->getAttribute(ATTR_CLASS, false), QStringLiteral("screen"));
    EXPECT_EQ(view->getAttribute(ATTR_TITLE, false), QStringLiteral("Demo"));
    EXPECT_EQ(view->getLine(), 3);
    EXPECT_TRUE(mErr.isEmpty()) << mErr.constData();

    // "handlers" dissolved: its handlers are the view's, filed under its id.
    EXPECT_EQ(view->findChildTags("handlers").size(), 0);
    EXPECT_EQ(view->findChildTags("handler").size(), 2);
    EXPECT_NE(view->getHandlerByEvent(QStringLiteral("maininit")), nullptr);
    EXPECT_NE(view->getHandlerByEvent(QStringLiteral("mainshow")), nullptr);

    // Attributes: id as written, class as an expression, others by name.
    Tag *greeting = view->findTag(QStringLiteral("greeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->getLine(), 10); // where the start tag ends (it starts on 8)
    EXPECT_EQ(greeting->getClassAttr().getMode(), TagAttr::EVAL_ONCE);
    EXPECT_EQ(greeting->getClassAttr().getExpr(), QStringLiteral("'big'"));
    EXPECT_EQ(greeting->findAttribute(ATTR_TEXT)->getMode(), TagAttr::EVAL_ONCE);
    EXPECT_EQ(greeting->getAttributeExpr(ATTR_TEXT), QStringLiteral("user.name"));
    EXPECT_NE(view->findTag(QStringLiteral("$notAnExpression")), nullptr);

    // Fields set attributes of the enclosing tag; incomplete ones do nothing.
    Tag *ok = view->findTag(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getAttribute(ATTR_LABEL, false), QStringLiteral("OK"));
    EXPECT_EQ(ok->findAttribute(QStringLiteral("time"))->getMode(), TagAttr::EVAL_ALWAYS);
    EXPECT_EQ(ok->getAttribute(QStringLiteral("hint"), false), QStringLiteral("press"));
    EXPECT_EQ(ok->findAttribute(QStringLiteral("incomplete")), nullptr);
    EXPECT_EQ(ok->findAttribute(QStringLiteral("extra")), nullptr);
    EXPECT_NE(ok->getHandlerByEvent(QStringLiteral("okselect")), nullptr);
    Handler *select = ok->getHandlerByEvent(QStringLiteral("okselect"));
    EXPECT_NE(dynamic_cast<Href *>(select->findChildTag(TAG_HREF)), nullptr);

    // Elements without a maker are transparent; "notification" makes no tag.
    Tag *inside = view->findTag(QStringLiteral("insideUnknown"));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->getParent(), view);
    EXPECT_EQ(findById(view, QStringLiteral("noTag")), nullptr);

    // The view is in its own map; no editor, so the generated script is empty.
    EXPECT_EQ(view->findTag(QStringLiteral("main")), view);
    EXPECT_TRUE(view->getGeneratedScript().isEmpty());
    EXPECT_FALSE(view->getGeneratedScript().isNull());
}

// Once built, the view's id map holds every id of its document, the later of two
// equal ids first, and taking a tag out leaves the other's entry.
TEST_F(DOMBuilderTest, EveryIdIsInTheViewsMapAndTheLaterOfTwoWins)
{
    Tree root = buildText("<view id=\"v\"><label id=\"a\">one</label><form id=\"f\">"
                          "<label id=\"a\">two</label><item id=\"b\"/></form></view>");
    ASSERT_TRUE(root) << mOut.constData() << mErr.constData();
    auto *view = static_cast<ViewTag *>(root.get());
    EXPECT_EQ(view->tagMapSize(), 5);
    EXPECT_EQ(view->findTag(QStringLiteral("v")), view);
    EXPECT_EQ(view->findTag(QStringLiteral("b"))->getParent(), view->findTag(QStringLiteral("f")));
    EXPECT_EQ(text(view->findTag(QStringLiteral("a"))), QStringLiteral("two"));

    Tag::discard(view->findTag(QStringLiteral("a")));
    EXPECT_EQ(text(view->findTag(QStringLiteral("a"))), QStringLiteral("one"));
    EXPECT_EQ(view->tagMapSize(), 4);
}

TEST_F(DOMBuilderTest, TextContentIsJoinedTrimmedAndReplacedByLaterRuns)
{
    Tree root = build(fixture("demo.xml"));
    ASSERT_TRUE(root);
    auto *view = static_cast<ViewTag *>(root.get());
    const struct
    {
        const char *id;
        QString expected;
    } cases[] = {
        // Delivered as "Tom ", "&", " Jerry" (and blanks): joined, then trimmed.
        {"greeting", QStringLiteral("Tom & Jerry")},
        // Around a comment and a character reference.
        {"split", QStringLiteral("Hello  World \u263A")},
        // A run after a child element replaces the run before it.
        {"mixed", QStringLiteral("second")},
        // A CDATA section arrives whole, as text.
        {"cdata", QStringLiteral("a < b && c")},
        // Text content is decoded as UTF-8 ...
        {"$notAnExpression", QStringLiteral("Caf\u00e9")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(view->findTag(QLatin1String(c.id))), c.expected) << c.id;
    // ... attribute values keep their UTF-8 bytes, one character each.
    EXPECT_EQ(view->findTag(QStringLiteral("$notAnExpression"))->getAttribute(ATTR_TEXT, false),
              QString::fromLatin1("Caf\xc3\xa9"));
    EXPECT_EQ(view->findTag(QStringLiteral("blank"))->findAttribute(ATTR_CDATA), nullptr);
    EXPECT_EQ(text(view->findTag(QStringLiteral("insideUnknown"))), QStringLiteral("kept"));
}

TEST_F(DOMBuilderTest, TextSplitAtTheLibrarysBufferIsJoined)
{
    // A long run of text reaches the builder in several pieces.
    QByteArray longText;
    for (int i = 0; i < 2000; ++i)
        longText += "word" + QByteArray::number(i) + " &amp; ";
    longText += "end";
    Tree root = buildText("<view><label id='long'>" + longText + "</label></view>");
    ASSERT_TRUE(root);
    QString expected = QString::fromLatin1(longText);
    expected.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    EXPECT_EQ(text(static_cast<ViewTag *>(root.get())->findTag(QStringLiteral("long"))), expected);
}

TEST_F(DOMBuilderTest, FirstViewIsTheRootAndAStrayTopLevelTagIsFreed)
{
    Tree root = build(fixture("stray.xml"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getId(), QStringLiteral("first"));
    EXPECT_EQ(root->getChildren().size(), 1);
    EXPECT_EQ(findById(root.get(), QStringLiteral("stray")), nullptr);
    EXPECT_EQ(static_cast<ViewTag *>(root.get())->findTag(QStringLiteral("stray")), nullptr);
    // (LeakSanitizer checks that the stray label and its button were freed.)
}

TEST_F(DOMBuilderTest, ViewInsideAStrayTagIsNotTheViewTag)
{
    Tree root = build(fixture("strayview.xml"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName(), TAG_META);
    EXPECT_TRUE(root->getChildren().isEmpty());
    EXPECT_EQ(root->findAttribute(QStringLiteral("generatedScript")), nullptr);
}

TEST_F(DOMBuilderTest, GeneratedScriptIsGatheredAfterTheViewStarts)
{
    ScriptedMaker scripted;
    Tree root = buildText("<scripted id='before'><view id='v'><scripted id='one'/><label/>"
                          "<scripted id='two'/></view></scripted>");
    ASSERT_TRUE(root);
    auto *view = static_cast<ViewTag *>(findById(root.get(), QStringLiteral("v")));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getGeneratedScript(),
              QStringLiteral("<!-- scripted -->\nvar generatedone = true;\n"
                             "<!-- scripted -->\nvar generatedtwo = true;\n"));

    // A document without a view gathers nothing and sets nothing.
    Tree noView = build(fixture("noview.xml"));
    ASSERT_TRUE(noView);
    EXPECT_EQ(noView->findAttribute(QStringLiteral("generatedScript")), nullptr);
    EXPECT_EQ(text(noView->findChildTag(TAG_TEXT)), QStringLiteral("no view here"));
}

TEST_F(DOMBuilderTest, UnclosedElementGivesNullAndFreesThePartialTree)
{
    ScriptedMaker scripted;
    const int aliveBefore = ScriptedTag::alive;
    Tree root = buildText("<view id='v'><scripted id='s'><label id='a'>text");
    EXPECT_FALSE(root);
    EXPECT_TRUE(mOut.contains("Incomplete parse: "));
    EXPECT_EQ(ScriptedTag::alive, aliveBefore);

    // A stray top-level tag left open with open tags of its own below it.
    Tree stray = buildText("<doc><view id='v'/><scripted id='s'><scripted id='t'>");
    EXPECT_FALSE(stray);
    EXPECT_EQ(ScriptedTag::alive, aliveBefore);

    Tree fixtureRoot = build(fixture("unclosed.xml"));
    EXPECT_FALSE(fixtureRoot);
    EXPECT_TRUE(mOut.contains("Incomplete parse: " + fixture("unclosed.xml").toLocal8Bit()))
        << mOut.constData();
    EXPECT_TRUE(mErr.contains("<label> ")) << mErr.constData();
}

TEST_F(DOMBuilderTest, DocumentsThatDoNotLoad)
{
    const struct
    {
        const char *what;
        QString path;
    } cases[] = {
        {"missing file", mScratch.path() + QStringLiteral("/missing.xml")},
        {"directory", mScratch.path()},
        {"empty file", mScratch.write(QStringLiteral("empty.xml"), QByteArray())},
        {"no element makes a tag",
         mScratch.write(QStringLiteral("none.xml"), "<a><b>text</b></a>")},
        {"not XML", mScratch.write(QStringLiteral("junk.xml"), "just some text")},
    };
    for (const auto &c : cases) {
        Tree root = build(c.path);
        EXPECT_FALSE(root) << c.what;
        EXPECT_TRUE(mOut.contains("Document didn't load: " + c.path.toLocal8Bit()))
            << c.what << ": " << mOut.constData();
    }
}

TEST_F(DOMBuilderTest, NamedPipeIsRefusedWithoutWaiting)
{
    const QString fifo = mScratch.path() + QStringLiteral("/pipe.xml");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    Tree root = build(fifo);
    EXPECT_FALSE(root);
    EXPECT_TRUE(mOut.contains("Document didn't load"));
}

TEST_F(DOMBuilderTest, OversizedDocumentIsRefused)
{
    QByteArray big = "<view>";
    big += QByteArray(int(DOMBuilder::kMaxDocumentBytes), ' ');
    big += "</view>";
    Tree root = buildText(big);
    EXPECT_FALSE(root);
    // Refused as every outside file over its limit is (outsidefile.h).
    EXPECT_TRUE(mOut.contains("larger than 16777216 bytes")) << mOut.constData();
}

TEST_F(DOMBuilderTest, ErrorsNameTheInnermostOpenTagAndParsingGoesOn)
{
    Tree root = build(fixture("mismatched.xml"));
    EXPECT_TRUE(mErr.contains("<label> ")) << mErr.constData();
    const bool reported = mErr.startsWith("ERROR<") || mErr.startsWith("FATAL<");
    EXPECT_TRUE(reported) << mErr.constData();
    EXPECT_TRUE(mErr.contains("mismatch")) << mErr.constData();
    // In recovery mode the library ends the open element at the wrong end tag and
    // goes on: the rest of the document is read.
    ASSERT_TRUE(root);
    auto *view = static_cast<ViewTag *>(root.get());
    EXPECT_EQ(text(view->findTag(QStringLiteral("a"))), QStringLiteral("one"));
    ASSERT_NE(view->findTag(QStringLiteral("b")), nullptr);
    EXPECT_EQ(view->findTag(QStringLiteral("b"))->getParent(), view);

    Tree beforeAnyTag = buildText("<a></b>");
    EXPECT_TRUE(mErr.contains("<?> ")) << mErr.constData();
}

// Entities declared by the document, inside it or in files next to it, are never
// expanded and nothing outside the document is read; the predefined entities work.
TEST_F(DOMBuilderTest, NoEntityExpansionAndNoExternalLoads)
{
    // What a load or an expansion would bring in.
    mScratch.write(QStringLiteral("secret.txt"), "SECRET");
    mScratch.write(QStringLiteral("secret.dtd"), "<!ENTITY fromDtd \"SECRET\">");
    const struct
    {
        const char *what;
        QByteArray doctype;
        QByteArray reference;
    } cases[] = {
        {"internal entity", "<!DOCTYPE view [<!ENTITY e \"INNER\">]>", "&e;"},
        {"nested internal entities",
         "<!DOCTYPE view [<!ENTITY a \"INNER\"><!ENTITY e \"&a;&a;&a;&a;\">]>", "&e;"},
        {"external entity", "<!DOCTYPE view [<!ENTITY e SYSTEM \"secret.txt\">]>", "&e;"},
        {"external subset", "<!DOCTYPE view SYSTEM \"secret.dtd\">", "&fromDtd;"},
        {"external parameter entity",
         "<!DOCTYPE view [<!ENTITY % p SYSTEM \"secret.dtd\"> %p;]>", "&fromDtd;"},
    };
    for (const auto &c : cases) {
        Tree root = buildText("<?xml version=\"1.0\"?>\n" + c.doctype + "\n<view>"
                              "<label id=\"l\">[&lt;][" + c.reference + "]</label>"
                              "<label id=\"a\" text=\"[&lt;][" + c.reference + "]\"/></view>");
        ASSERT_TRUE(root) << c.what << ": " << mErr.constData();
        auto *view = static_cast<ViewTag *>(root.get());
        ASSERT_NE(view->findTag(QStringLiteral("l")), nullptr) << c.what;
        ASSERT_NE(view->findTag(QStringLiteral("a")), nullptr) << c.what;
        const QString content = text(view->findTag(QStringLiteral("l")));
        const QString attribute = view->findTag(QStringLiteral("a"))->getAttribute(ATTR_TEXT, false);
        for (const QString &read : {content, attribute}) {
            EXPECT_FALSE(read.contains(QStringLiteral("SECRET"))) << c.what << ": " << read.toStdString();
            EXPECT_FALSE(read.contains(QStringLiteral("INNER"))) << c.what << ": " << read.toStdString();
        }
        // The predefined entities still work. (In content the library drops every
        // entity reference once it has met an error, as these documents have.)
        EXPECT_TRUE(attribute.startsWith(QStringLiteral("[<]"))) << c.what << ": " << attribute.toStdString();
    }
}

// In attribute values the library hands an ampersand, written as an entity or a
// character reference, on as the text "&#38;" unless it is told to replace
// references: values must read as written.
TEST_F(DOMBuilderTest, ReferencesInAttributeValuesReadAsTheirCharacters)
{
    Tree root = buildText("<view><label id=\"l\" text=\"Tom &amp; Jerry &#38; &lt;3 &#x263A;\"/></view>");
    ASSERT_TRUE(root) << mErr.constData();
    EXPECT_EQ(static_cast<ViewTag *>(root.get())->findTag(QStringLiteral("l"))->getAttribute(ATTR_TEXT, false),
              QString::fromLatin1("Tom & Jerry & <3 \xe2\x98\xba"));
    EXPECT_TRUE(mErr.isEmpty()) << mErr.constData();
}

namespace {

// A document of `depth` tags inside each other below a view (the view counts),
// each a "scripted" tag; `inner` goes inside the innermost one.
QByteArray nestedDocument(int depth, const QByteArray &inner = QByteArray())
{
    QByteArray document = "<view>";
    for (int i = 1; i < depth; ++i)
        document += "<scripted>";
    document += inner;
    for (int i = 1; i < depth; ++i)
        document += "</scripted>";
    document += "</view>";
    return document;
}

int depthOf(Tag *root)
{
    int depth = 0;
    for (Tag *tag = root; tag; tag = tag->getChildren().isEmpty() ? nullptr : tag->getChildren().first())
        ++depth;
    return depth;
}

} // namespace

// Tags nested up to the limit load and go through their whole life cycle; one more
// level, or a hostile depth, is refused with a log line, stops the parse and frees
// everything built. Elements that make no tag do not count.
TEST_F(DOMBuilderTest, DocumentsNestedDeeperThanTheLimitAreRefused)
{
    ScriptedMaker scripted;
    const int aliveBefore = ScriptedTag::alive;
    {
        Tree atLimit = buildText(nestedDocument(DOMBuilder::kMaxTagDepth));
        ASSERT_TRUE(atLimit) << mOut.constData();
        EXPECT_EQ(depthOf(atLimit.get()), DOMBuilder::kMaxTagDepth);
        atLimit->init();
        atLimit->prepareToRun();
        atLimit->fini();
    }
    EXPECT_EQ(ScriptedTag::alive, aliveBefore);

    const struct
    {
        const char *what;
        QByteArray document;
    } refused[] = {
        {"one level too deep", nestedDocument(DOMBuilder::kMaxTagDepth + 1)},
        {"100,000 levels", nestedDocument(100000)},
        {"too deep, then unclosed", nestedDocument(DOMBuilder::kMaxTagDepth + 1).left(4000)},
        {"too deep in a stray top-level tag",
         "<doc><view/>" + nestedDocument(DOMBuilder::kMaxTagDepth + 10) + "</doc>"},
    };
    for (const auto &c : refused) {
        Tree root = buildText(c.document);
        EXPECT_FALSE(root) << c.what;
        EXPECT_TRUE(mOut.contains(QByteArray("Document nested too deep: ") +
                                  mScratch.path().toLocal8Bit() + "/doc.xml (more than " +
                                  QByteArray::number(DOMBuilder::kMaxTagDepth) +
                                  " tags inside each other)"))
            << c.what << ": " << mOut.constData();
        EXPECT_EQ(ScriptedTag::alive, aliveBefore) << c.what;
    }

    // 100,000 elements without a maker around a label: two tags deep.
    QByteArray transparent = "<view>";
    for (int i = 0; i < 100000; ++i)
        transparent += "<x>";
    transparent += "<label id='l'/>";
    for (int i = 0; i < 100000; ++i)
        transparent += "</x>";
    transparent += "</view>";
    Tree shallow = buildText(transparent);
    ASSERT_TRUE(shallow) << mOut.constData();
    EXPECT_EQ(depthOf(shallow.get()), 2);
}
