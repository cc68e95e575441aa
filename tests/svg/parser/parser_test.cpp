// Parsing documents through MMG_createDocument: what is built, what is
// skipped, the status codes and the error report the host receives.
#include "load_support.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/parser/xmlparser.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <gtest/gtest.h>

#include <string.h>

using TIRN::XML::XMLElement;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

const uint32_t kRed = 0xFFFF0000u;
const uint32_t kBlue = 0xFF0000FFu;

std::string fixtureText(const char *path)
{
    std::vector<uint8_t> bytes = svgFixture(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(Parser, BuildsGzipAndPlainFilesAlike)
{
    for (const char *file : {"loading/plain.svg", "loading/two-members.svgz", "loading/bad-crc.svgz"}) {
        SCOPED_TRACE(file);
        Loader loader;
        EXPECT_EQ(loader.load(svgFixture(file)), 0) << loader.info.message;
        EXPECT_NE(loader.byId("one"), nullptr);
        EXPECT_NE(loader.byId("two"), nullptr);
        EXPECT_EQ(loader.info.document, loader.doc());
        EXPECT_STREQ(loader.info.message, "");
    }
}

TEST(Parser, SkipsUnknownElementsWithTheirContent)
{
    Loader loader;
    ASSERT_EQ(loader.load(svgFixture("loading/unknown-element.svg")), 0);
    EXPECT_EQ(loader.byId("inside"), nullptr);
    ASSERT_NE(loader.byId("after"), nullptr);
    EXPECT_EQ(loader.childTypes(loader.doc()->firstChild), std::vector<int>{ELEM_rect});
}

TEST(Parser, LaterAttributesOverrideEarlierOnesStyleIncluded)
{
    Loader loader;
    ASSERT_EQ(loader.load(svgFixture("loading/attribute-order.svg")), 0);
    EXPECT_EQ(paintOf(loader.byId("twice"), ATTR_fill), kBlue);
    EXPECT_EQ(paintOf(loader.byId("styleFirst"), ATTR_fill), kBlue);
    EXPECT_EQ(paintOf(loader.byId("attributeFirst"), ATTR_fill), kRed);
}

TEST(Parser, DropsValuesThatDoNotParse)
{
    Loader loader;
    ASSERT_EQ(loader.load(svgFixture("loading/invalid-value.svg")), 0);
    XMLElement *rect = loader.byId("r");
    ASSERT_NE(rect, nullptr);
    /* A required attribute keeps its default; another one is not set. */
    for (uint32_t opcode : {(uint32_t)ATTR_x, (uint32_t)ATTR_width}) {
        int required = TIRN::MMS::DTD::requiredIndex(ELEM_rect, opcode);
        TIRN::XML::XMLAttrData *value = rect->getAttribute(opcode);
        if (opcode == ATTR_width) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(TIRN::XML::valueWord(*value) & ~0x1Fu, 7u << 16);
        } else if (required >= 0) {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(TIRN::XML::valueWord(*value), TIRN::MMS::DTD::aDefaultValues[opcode]);
        } else {
            EXPECT_EQ(value, nullptr);
        }
    }
}

TEST(Parser, KeepsTextOnlyWhereItsElementKeepsTextAndAsWritten)
{
    Loader loader;
    ASSERT_EQ(loader.load(svgFixture("loading/text-data.svg")), 0);
    XMLElement *root = loader.doc()->firstChild;
    XMLElement *g = root->firstChild;
    ASSERT_EQ(g->type, ELEM_g);
    EXPECT_EQ(loader.childTypes(g), std::vector<int>{ELEM_text});
    XMLElement *text = loader.byId("t");
    ASSERT_EQ(loader.childTypes(text), std::vector<int>{ELEM_textData});
    EXPECT_EQ(textOf(text->firstChild), "kept &amp; text");
    for (XMLElement *c = g->nextSibling; c; c = c->nextSibling)
        EXPECT_EQ(loader.childTypes(c), std::vector<int>{ELEM_textData}) << c->type;
    const uint16_t *title = loader.info.title;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title[0], 'T');
    EXPECT_EQ(title[1], 0);
}

TEST(Parser, ReportsErrorsWithTheirContext)
{
    struct Case {
        const char *title;
        std::string bytes;
        int status;
        const char *message; /* the whole report */
        bool documentKept;
    } cases[] = {
        {"unterminated comment", fixtureText("loading/unterminated-comment.svg"), 16,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <svg>\n  <rect/>\n  <!-- never closed\n</svg>\n\n", true},
        {"unterminated tag", fixtureText("loading/unterminated-tag.svg"), 16,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <svg>\n  <rect width=\"1\"\n\n", true},
        {"mismatched end tag", fixtureText("loading/mismatched-end.svg"), 32,
         "File:file:///skins/test.svg\nParsing error at line 4 column 0: </svg>\n</g>\n\n", true},
        {"text before the first tag", "x<svg/>", 32,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: x<svg/>\n", false},
        {"bad comment", "<svg><!-x--></svg>", 0xA0,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <!-x--></svg>\n", true},
        {"space after <!", "<svg><! x></svg>", 0xD0,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <! x></svg>\n", true},
        {"no space between attributes", "<svg><rect x=\"1\"y=\"2\"/></svg>", 0xD0,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <rect x=\"1\"y=\"2\n", true},
        {"'<' inside a value", "<svg><rect id=\"a<b\"/></svg>", 0x70,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <rect id=\"a<b\"/\n", true},
        {"three dashes in a comment", "<svg><!-- a --- b --></svg>", 32,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <!-- a --- b --\n", true},
        {"a second root", "<svg/><svg/>", 32,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: <svg/>\n", true},
        {"no root at all", "<?xml version=\"1.0\"?>\n<!-- only -->\n", 96, "Empty document", false},
        {"an unknown root", "<frob><svg/></frob>", 96, "Empty document", false},
        {"a UTF-16 byte-order mark", fixtureText("loading/utf16-bom.svg"), 80,
         "File:file:///skins/test.svg\nParsing error at line 1 column 0: ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Loader loader;
        EXPECT_EQ(loader.load(c.bytes), c.status);
        EXPECT_STREQ(loader.info.message, c.message);
        EXPECT_EQ(loader.doc() != nullptr, c.documentKept);
        EXPECT_EQ(loader.info.document, loader.doc());
    }
}

TEST(Parser, ReportsTheLastThirtyCharactersOfTheUrlAndAtMost199)
{
    Loader loader;
    std::string url = "http://example.invalid/a/very/long/path/to/the/skins/main.svg";
    std::string bytes = "<svg><g>" + std::string(400, 'x') + "<rect/></svg>";
    EXPECT_EQ(loader.load(bytes, url.c_str()), 32);
    std::string message = loader.info.message;
    EXPECT_EQ(message.compare(0, 36, "File:" + url.substr(url.size() - 30) + "\n"), 0) << message;
    EXPECT_LE(message.size(), 199u);
}

TEST(Parser, RefusesWhatCannotBeADocument)
{
    Loader loader;
    EXPECT_EQ(loader.load(std::string()), 96) << "an empty buffer is not success";
    EXPECT_STREQ(loader.info.message, "Empty document");
    EXPECT_EQ(loader.doc(), nullptr);
    EXPECT_EQ(loader.load(svgFixture("loading/empty-member.svgz")), 96);
    EXPECT_EQ(loader.doc(), nullptr);
    EXPECT_EQ(loader.load(svgFixture("loading/truncated-header.svgz")), 16);
    EXPECT_EQ(loader.doc(), nullptr);
    EXPECT_EQ(loader.load(svgFixture("loading/utf16-bom.svg")), 80);
    EXPECT_EQ(loader.doc(), nullptr);

    MMGDocumentInfo info;
    EXPECT_EQ(MMG_createDocument(nullptr, "x", (const uint8_t *)"<svg/>", 6, 1, &info), 2);
    EXPECT_EQ(info.document, nullptr);
}

TEST(Parser, KeepsOrDiscardsAPartlyBuiltDocumentAsTheHostPrefers)
{
    Loader loader;
    const std::string broken = "<svg><rect id=\"a\"/><g></svg>";
    EXPECT_EQ(loader.load(broken), 32);
    ASSERT_NE(loader.doc(), nullptr);
    EXPECT_NE(loader.byId("a"), nullptr);

    loader.player->discardOnError = 1;
    EXPECT_EQ(loader.load(broken), 32);
    EXPECT_EQ(loader.doc(), nullptr);
    EXPECT_EQ(loader.info.document, nullptr);
}

TEST(Parser, ReadsDeclarationsInstructionsAndCdata)
{
    Loader loader;
    ASSERT_EQ(loader.load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE svg PUBLIC \"-//x\" \"y.dtd\" [ <!ENTITY e \"<g/>\"> ]>\n"
                          "<svg><?ignored data?><text id=\"t\"><![CDATA[a<b]]></text><rect id=\"r\" /></svg>"),
              0)
        << loader.info.message;
    EXPECT_EQ(textOf(loader.byId("t")->firstChild), "a<b");
    EXPECT_NE(loader.byId("r"), nullptr);
}

TEST(Parser, FragmentsGoIntoAnEmptyDocumentOnly)
{
    Loader loader;
    MMGDocumentInfo info;
    EXPECT_EQ(MMG_loadDocFragment(loader.player, (const uint8_t *)"<svg/>", 6, &info, 1), 2);
    ASSERT_EQ(loader.load("<svg/>"), 0);
    EXPECT_EQ(MMG_loadDocFragment(loader.player, (const uint8_t *)"<svg/>", 6, &info, 1), 64);
    EXPECT_NE(loader.doc(), nullptr);
}

TEST(Parser, ReferencedDocumentsJoinTheDocumentThatAskedForThem)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg><use xlink:href=\"other.svg#x\"/></svg>"), 0);
    const char other[] = "<svg><rect id=\"x\"/></svg>";
    TIRN::MMS::Document *referenced =
        MMG_parseReferencedDocument(loader.player, "file:///skins/other.svg", (const uint8_t *)other, strlen(other));
    ASSERT_NE(referenced, nullptr);
    EXPECT_NE(referenced, loader.doc());
    ASSERT_EQ(loader.doc()->subDocuments.count, 1);
    EXPECT_EQ((*(TIRN::MMS::SubDocument **)loader.doc()->subDocuments.at(0))->document, referenced);
    EXPECT_EQ(referenced->useCount, 1u);
    EXPECT_STREQ(referenced->baseUri, "file:///skins/");
    /* A document nobody asked for joins nothing. */
    TIRN::MMS::Document *unasked =
        MMG_parseReferencedDocument(loader.player, "file:///skins/unasked.svg", (const uint8_t *)other, strlen(other));
    EXPECT_EQ(loader.doc()->subDocuments.count, 1);
    /* The host's cache owns referenced documents: they outlive the user. */
    MMG_destroyPlayer(loader.player);
    loader.player = nullptr;
    EXPECT_EQ(referenced->useCount, 0u);
    TIRN::MMS::Document::destroy(referenced);
    TIRN::MMS::Document::destroy(unasked);
}

TEST(Parser, NamesWithPrefixesAreLookedUpAsWritten)
{
    char out[64];
    EXPECT_EQ(TIRN::XML::XMLParser::checkNamespaceAndGetFullName("xlink", 5, "href", 4, out, sizeof out), 10u);
    EXPECT_STREQ(out, "xlink:href");
    EXPECT_EQ(TIRN::XML::XMLParser::checkNamespaceAndGetFullName(nullptr, 0, "rect", 4, out, sizeof out), 4u);
    EXPECT_EQ(TIRN::XML::XMLParser::checkNamespaceAndGetFullName("p", 1, "rect", 4, out, 6), 0u);

    Loader loader;
    ASSERT_EQ(loader.load("<svg><svg:rect id=\"a\"/><a xlink:href=\"#b\" id=\"b\"/></svg>"), 0);
    EXPECT_EQ(loader.byId("a"), nullptr) << "a prefix that is not a namespace URI stays";
    XMLElement *anchor = loader.byId("b");
    ASSERT_NE(anchor, nullptr);
    EXPECT_NE(anchor->getAttributePair(ATTR_xlink_href), nullptr);
}

TEST(Parser, ReadsPostponedValuesAtTheEndOfACompleteDocumentOnly)
{
    const std::string animation = "<svg><rect id=\"r\"/><animate id=\"a\" xlink:href=\"#r\" attributeName=\"x\" "
                                  "values=\"0;10\" dur=\"1s\"/>";
    struct Case {
        const char *title;
        std::string bytes;
        int status;
        int kind;
    } cases[] = {
        {"complete", animation + "</svg>", 0, TIRN::XML::VK_ANIMATION_VALUES},
        {"cut short", animation + "<g>", 16, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Loader loader;
        EXPECT_EQ(loader.load(c.bytes), c.status);
        XMLElement *animate = loader.byId("a");
        ASSERT_NE(animate, nullptr);
        const TIRN::XML::XMLAttribute *pair = animate->getAttributePair(ATTR_values);
        if (c.kind < 0) {
            EXPECT_TRUE(!pair || pair->kind != TIRN::XML::VK_ANIMATION_VALUES || !*animate->getAttribute(ATTR_values));
        } else {
            ASSERT_NE(pair, nullptr);
            EXPECT_EQ(pair->kind, c.kind);
        }
    }
}
