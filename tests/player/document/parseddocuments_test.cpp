// Documents built again from unchanged text: the library parses them once, and
// every later build from the kept parse is a fresh tree equal to the first one; a
// changed text, a malformed document and the bound.
#include "player/document/dombuilder.h"
#include "player/document/parseddocuments.h"
#include "player/document/tag.h"
#include "player/document/tagmaker.h"
#include "player/document/tagtreetext.h"
#include "player/document/viewcontrol.h"

#include "capture.h"
#include "document/documentmodel_support.h"

#include <QByteArray>

#include <cstring>
#include <memory>
#include <string>

using doctest::DocumentModelTest;
using doctest::Tree;
using vesktest::CaptureFd;
using vesktest::ScratchDir;

namespace {

// A tag that gives its view script text, so that the gathered script is compared too.
class ScriptedTag : public Tag
{
public:
    static Tag *createTag() { return new ScriptedTag; }
    QString generateScript() override { return QStringLiteral("var line%1 = true;\n").arg(getLine()); }
};

// What one build gave: the tree as text, the view's gathered script, and what the
// build wrote to standard error (the library's messages).
struct Built
{
    std::string tree;
    QString script;
    QByteArray errors;
    unsigned long parses = 0;
};

class KeptParses : public DocumentModelTest
{
protected:
    void SetUp() override
    {
        DocumentModelTest::SetUp();
        ParsedDocuments::clear();
        TagMaker::instance().registerMaker(QStringLiteral("scripted"), ScriptedTag::createTag);
    }
    void TearDown() override
    {
        TagMaker::instance().removeMaker(QStringLiteral("scripted"));
        ParsedDocuments::clear();
        DocumentModelTest::TearDown();
    }

    // Builds the document at path, then changes the tree it got, as a show would,
    // before freeing it: a later build must not see the change.
    static Built build(const QString &path)
    {
        Built built;
        const unsigned long before = DOMBuilder::documentsParsed();
        CaptureFd err(2);
        Tree root(DOMBuilder::makeDOM(path));
        built.errors = err.text();
        built.parses = DOMBuilder::documentsParsed() - before;
        built.tree = tagTreeText(root.get()).toStdString();
        if (auto *view = dynamic_cast<ViewControl *>(root.get()))
            built.script = view->getGeneratedScript();
        if (root) {
            root->setAttribute(QStringLiteral("changedByTheShow"), "yes");
            root->setLine(-1);
        }
        return built;
    }

    ScratchDir mScratch;
};

QByteArray longText()
{
    // Longer than the chunks the builder feeds the library: delivered in pieces.
    QByteArray text;
    for (int i = 0; i < 5000; ++i)
        text += "word" + QByteArray::number(i) + " &amp; ";
    return text;
}

// A document of about the given size.
QByteArray documentOfSize(int bytes, const QByteArray &id)
{
    return "<view id='" + id + "'><label>" + QByteArray(bytes, 'x') + "</label></view>";
}

} // namespace

TEST_F(KeptParses, ADocumentBuiltAgainIsNotParsedAgainAndGivesAnEqualFreshTree)
{
    const struct
    {
        const char *what;
        QByteArray document;
    } cases[] = {
        {"scripts on their lines",
         "<?xml version='1.0'?>\n<view id='v'>\n\n  <handler event='init'>\n"
         "    <eval expr=\"a = 1;\nb = 2\"/>\n  </handler>\n  <scripted id='s'\n   text='x'/>\n"
         "  <label id='l'><handler event='focus'><eval expr='$$f()'/></handler></label>\n</view>\n"},
        {"text around children, comments and CDATA",
         "<view><label id='a'>first<item/> second <!-- c --> part </label>"
         "<label id='b'><![CDATA[ a < b && c ]]></label><label id='c'>\n  \n</label></view>"},
        {"nested tags, fields and elements without a tag",
         "<view><menu id='m'><menu id='n'><menuItem label='x'><field name='label' data='$$y'/>"
         "<unknown><label id='deep'>kept</label></unknown></menuItem></menu></menu>"
         "<handlers><handler event='show'><eval expr='s()'/></handler></handlers></view>"},
        {"handlers dissolved into their tag, and handlers without an event",
         "<view id='v'><menu id='m'><handlers><handler event='select'><eval expr='x'/></handler>"
         "<handler event='select'/></handlers><handler/></menu><handler event='$$dyn'/></view>"},
        {"entities and character references",
         "<view><label id='e' text='&lt;&amp;&gt;&quot;&apos;&#65;&#x263A;'>&lt;b&gt; &#169; &amp;x</label></view>"},
        {"attributes with odd characters",
         "<view><label id=\"a b\" class=\"$$c\" text=\"tab&#9;nl&#10;x\ny\" title='he said \"hi\"' "
         "data=\"$$$three\" empty=\"\" caf\xc3\xa9=\"\xe2\x98\xba\" x:y='ns'/></view>"},
        {"a view inside a tag",
         "<label id='outer'><scripted/><view id='v'><scripted/></view><scripted/></label>"},
        {"text longer than a chunk", "<view><label id='long'>" + longText() + "</label></view>"},
    };
    for (const auto &c : cases) {
        const QString path = mScratch.write(QStringLiteral("doc.xml"), c.document);
        const Built first = build(path);
        const Built again = build(path);
        ASSERT_FALSE(first.tree.empty()) << c.what;
        EXPECT_EQ(first.errors, QByteArray()) << c.what;
        EXPECT_EQ(first.parses, 1ul) << c.what;
        EXPECT_EQ(again.parses, 0ul) << c.what;
        EXPECT_EQ(again.tree, first.tree) << c.what;
        EXPECT_EQ(again.script, first.script) << c.what;
        EXPECT_EQ(again.errors, QByteArray()) << c.what;
    }
}

TEST_F(KeptParses, AChangedTextIsParsedAgain)
{
    // Rewritten at once with as many bytes: its size and likely its times are those
    // of the first text.
    const QString path = mScratch.write(QStringLiteral("doc.xml"), "<view id='one'/>");
    const Built first = build(path);
    mScratch.write(QStringLiteral("doc.xml"), "<view id='two'/>");
    const Built changed = build(path);
    EXPECT_EQ(changed.parses, 1ul);
    EXPECT_NE(changed.tree.find("id=two"), std::string::npos) << changed.tree;
    EXPECT_EQ(build(path).tree, changed.tree);

    // A document in memory lent by its owner, who changes it after the build.
    char lent[] = "<view id='one'/>";
    const QByteArray document = QByteArray::fromRawData(lent, int(std::strlen(lent)));
    Tree before(DOMBuilder::makeDOMFromMemory(document, QStringLiteral("lent")));
    ASSERT_TRUE(before);
    std::memcpy(lent + 10, "two", 3);
    const unsigned long parses = DOMBuilder::documentsParsed();
    Tree after(DOMBuilder::makeDOMFromMemory(document, QStringLiteral("lent")));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getId(), QStringLiteral("two"));
    EXPECT_EQ(DOMBuilder::documentsParsed() - parses, 1ul);
}

TEST_F(KeptParses, AParseThatReportedAnythingIsNeverKept)
{
    const struct
    {
        const char *what;
        QByteArray document;
        const char *message; // what each build writes to standard error
    } cases[] = {
        {"mismatched end tag", "<view><label id='a'>one</view></label>", "mismatch"},
        {"undeclared entity", "<view><label id='a'>&nbsp;</label></view>", "nbsp"},
        // A warning has no message of ours, but is not kept either.
        {"unsupported version", "<?xml version='1.1'?><view><label id='a'/></view>", ""},
    };
    for (const auto &c : cases) {
        const QString path = mScratch.write(QStringLiteral("doc.xml"), c.document);
        for (int show = 0; show < 2; ++show) {
            const Built built = build(path);
            EXPECT_FALSE(built.tree.empty()) << c.what << ": recovered";
            EXPECT_EQ(built.parses, 1ul) << c.what << ", show " << show;
            EXPECT_TRUE(built.errors.contains(c.message)) << c.what << ": " << built.errors.constData();
        }
        EXPECT_EQ(ParsedDocuments::count(), 0) << c.what;
    }
}

TEST_F(KeptParses, TheBoundHoldsAndTheDocumentUsedLongestAgoGoesFirst)
{
    QStringList paths;
    for (int i = 0; i <= ParsedDocuments::kMaxDocuments; ++i)
        paths += mScratch.write(QStringLiteral("doc%1.xml").arg(i), "<view id='v" + QByteArray::number(i) + "'/>");
    for (int i = 0; i < ParsedDocuments::kMaxDocuments; ++i)
        build(paths[i]);
    EXPECT_EQ(ParsedDocuments::count(), ParsedDocuments::kMaxDocuments);
    EXPECT_EQ(build(paths[0]).parses, 0ul);
    EXPECT_EQ(build(paths.last()).parses, 1ul);
    EXPECT_EQ(ParsedDocuments::count(), ParsedDocuments::kMaxDocuments);
    EXPECT_EQ(build(paths[0]).parses, 0ul) << "used lately: kept";
    EXPECT_EQ(build(paths[1]).parses, 1ul) << "used longest ago: dropped";

    // Large documents: the bytes in all.
    ParsedDocuments::clear();
    const int large = int(ParsedDocuments::kMaxEntryBytes / 3);
    for (int i = 0; i < 12; ++i) {
        build(mScratch.write(QStringLiteral("large%1.xml").arg(i), documentOfSize(large, QByteArray::number(i))));
        EXPECT_LE(ParsedDocuments::heldBytes(), ParsedDocuments::kBudgetBytes);
    }
    EXPECT_GT(ParsedDocuments::count(), 1);
    EXPECT_LT(ParsedDocuments::count(), 12);

    // A document bigger than one entry may be is parsed every time.
    const QString huge = mScratch.write(QStringLiteral("huge.xml"),
                                        documentOfSize(int(ParsedDocuments::kMaxEntryBytes), "huge"));
    EXPECT_EQ(build(huge).parses, 1ul);
    EXPECT_EQ(build(huge).parses, 1ul);
}
