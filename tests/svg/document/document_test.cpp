// Documents and element creation: the namespace a root fixes decides which
// elements may be made afterwards.
#include "svg_support.h"

#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/model/extrarecords.h"
#include "svg/namespaces/core/text/text.h"

#include <gtest/gtest.h>

using TIRN::MMS::Document;
using TIRN::MMS::DTD;
using TIRN::MMS::Element;
using TIRN::XML::XMLElement;
using namespace vesktest;

TEST(Document, TheRootFixesTheNamespace)
{
    struct Case {
        uint8_t root;
        uint8_t word;
        uint8_t type;
        int status;
    };
    const Case cases[] = {
        {ELEM_svg, 0x11, ELEM_p, 128},       {ELEM_svg, 0x11, ELEM_textData, 0},
        {ELEM_svg, 0x11, ELEM_a, 0},         {ELEM_svg, 0x11, ELEM_rect, 0},
        {ELEM_svg, 0x11, ELEM_title, 0},     {ELEM_html, 0x04, ELEM_p, 0},
        {ELEM_html, 0x04, ELEM_rect, 128},   {ELEM_html, 0x04, ELEM_a, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(DTD::aElementToString[c.type]) + " under " + DTD::aElementToString[c.root]);
        SvgDocument d(c.root);
        EXPECT_EQ(d.doc()->nameSpace, c.word);
        XMLElement *e = nullptr;
        EXPECT_EQ(d.doc()->createElement(c.type, &e), c.status);
        EXPECT_EQ(e == nullptr, c.status != 0);
        if (e) {
            EXPECT_EQ(e->nameSpace, c.word);
            EXPECT_EQ(e->ownerDocument, d.doc());
            EXPECT_EQ(e->layout, 0xFFFF);
            EXPECT_EQ(e->drawnBox.x1, 32767);
            EXPECT_EQ(e->drawnBox.x2, -32767);
            Element::destroy(e);
        }
    }
}

TEST(Document, ANewDocumentAcceptsOnlyARootThatFixesIt)
{
    Document *doc = Document::create();
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->isDocument());
    EXPECT_EQ(doc->ownerDocument, doc);
    EXPECT_EQ(doc->documentFlags, (uint32_t)Document::DF_DRAWING);
    XMLElement *e = nullptr;
    EXPECT_EQ(doc->createElement(ELEM_rect, &e), 128);
    EXPECT_EQ(doc->createElement(ELEM_svg, &e), 0);
    EXPECT_EQ(doc->insertBefore(e, nullptr, false), 0);
    // Text data in an XHTML document is drawn as a box of its own.
    Document *html = Document::create();
    XMLElement *root = nullptr;
    ASSERT_EQ(html->createElement(ELEM_html, &root), 0);
    ASSERT_EQ(html->insertBefore(root, nullptr, false), 0);
    XMLElement *text = nullptr;
    ASSERT_EQ(html->createElement(ELEM_textData, &text), 0);
    EXPECT_TRUE(text->flags & DTD::EF_RENDERED);
    Element::destroy(text);
    Document::destroy(html);
    Document::destroy(doc);
}

TEST(Document, RecordSizesFollowTheVariants)
{
    EXPECT_EQ(Element::recordSize(ELEM_rect), sizeof(Element));
    EXPECT_EQ(Element::recordSize(ELEM_textArea), sizeof(Element) + 9 * sizeof(void *));
    EXPECT_EQ(Element::recordSize(ELEM_animateMotion), sizeof(Element) + 13 * sizeof(void *));
}

// Each type's typed record (read through extraRecord) stays within the extra
// words its records are made with.
TEST(Document, TypedRecordsFitTheirTypesExtraWords)
{
    struct Case {
        uint8_t type;
        size_t bytes;
    };
    const Case cases[] = {
        {ELEM_handler, sizeof(TIRN::MMS::ListenerWords)},
        {ELEM_ev_listener, sizeof(TIRN::MMS::ListenerWords)},
        {ELEM_text, sizeof(TIRN::MMS::TextState)},
        {ELEM_textArea, sizeof(TIRN::MMS::TextState)},
        {ELEM_g, sizeof(TIRN::MMS::GroupWords)},
        {ELEM_foreignObject, sizeof(TIRN::MMS::MMLayoutData)},
        {ELEM_svg, 2 * sizeof(TIRN::Graphics2D::MMFixed)},
        {ELEM_textData, 2 * sizeof(intptr_t)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(DTD::aElementToString[c.type]);
        EXPECT_LE(sizeof(Element) + c.bytes, Element::recordSize(c.type));
    }
}
