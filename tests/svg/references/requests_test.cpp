// References to other files: which are asked for, once, and what the host's
// answers do; inline data: images; the test host's decoder.
#include "testhost.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"
#include "svg_support.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/memory/mmalloc.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

using namespace vesktest;
using TIRN::XML::XMLIdmapEntry;

const char kBase[] = "http://example.com/skins/main.svg";

std::string svg(const std::string &body)
{
    return "<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + body + "</svg>";
}

std::vector<std::string> urls(const TestHost &host)
{
    std::vector<std::string> out;
    for (const auto &r : host.requests)
        out.push_back(r.url);
    return out;
}

std::string pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(0xFF336699);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(data.constData(), (size_t)data.size());
}

XMLIdmapEntry *entry(TIRN::MMS::Document *document, const char *key)
{
    return document->idMap.getObject(key);
}

TEST(ParseHref, WrapperFormsNameTheSameKeyAndMalformedOnesFail)
{
    SvgDocument d;
    uint32_t a = d.doc()->idMap.addId("a", 0);
    const struct {
        const char *text;
        int status;
    } cases[] = {
        {"url(#a)", 0},           {"url (#a)", 0},           {"#a", 0},
        {"#xpointer(id(a))", 0},  {"url( #a)", 0x70},        {"url  (#a)", 0x70},
        {"#xpointer(id('a'))", 0x70}, {"#xpointer( id(a))", 0x70}, {"url(#a) x", 0x70},
        {"data:image/png,AAAA", 0x70}, {"data:;base64,AAAA", 0x70},
    };
    for (const auto &c : cases) {
        uint32_t index = 0xDEAD;
        int status = TIRN::XML::parseHref(d.doc(), c.text, strlen(c.text), &index);
        EXPECT_EQ(status, c.status) << c.text;
        if (c.status == 0) {
            EXPECT_EQ(index, a) << c.text;
        }
    }
    // Without a document nothing is made.
    uint32_t index;
    EXPECT_EQ(TIRN::XML::parseHref(nullptr, "#a", 2, &index), 0x70);
}

TEST(Requests, EachResourceIsAskedForOnceAndMadeAbsolute)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<image xlink:href=\"a.png\"/><image xlink:href=\"a.png\"/>"
                            "<image xlink:href=\"./a.png\"/>"
                            "<use xlink:href=\"other.svg#e\"/><use xlink:href=\"other.svg#f\"/>"
                            "<use xlink:href=\"lone.svg\"/>"
                            "<script xlink:href=\"../lib/s.js\"/>"
                            "<a xlink:href=\"next.svg\"><rect width=\"1\" height=\"1\"/></a>"),
                        kBase),
              0);
    EXPECT_EQ(urls(host), (std::vector<std::string>{"http://example.com/skins/a.png",
                                                    "http://example.com/skins/other.svg",
                                                    "http://example.com/skins/lone.svg",
                                                    "http://example.com/lib/s.js"}));
    for (const auto &r : host.requests)
        EXPECT_EQ(r.document, host.doc());
    TIRN::MMS::Document *doc = host.doc();
    EXPECT_TRUE(doc->documentFlags & TIRN::MMS::Document::DF_REQUESTS_MADE);
    EXPECT_EQ(entry(doc, "http://example.com/skins/a.png")->kind, XMLIdmapEntry::IMAGE);
    EXPECT_EQ(entry(doc, "http://example.com/skins/other.svg")->kind, XMLIdmapEntry::DOCUMENT);
    EXPECT_EQ(entry(doc, "http://example.com/skins/other.svg#e")->kind, XMLIdmapEntry::DOCUMENT);
    XMLIdmapEntry *script = entry(doc, "http://example.com/lib/s.js");
    EXPECT_EQ(script->kind, XMLIdmapEntry::SCRIPT);
    EXPECT_EQ(((TIRN::XML::XMLElement *)script->object)->type, ELEM_script);
    // A link is kept as written, to be made absolute when followed.
    EXPECT_NE(entry(doc, "next.svg"), nullptr);
}

TEST(Requests, NothingUnderAFalseCondition)
{
    TestHost host;
    ASSERT_EQ(host.load(svg("<switch><g requiredExtensions=\"urn:nobody:knows\"><image xlink:href=\"a.png\"/>"
                            "<use xlink:href=\"b.svg#x\"/></g><image xlink:href=\"c.png\"/></switch>"),
                        kBase),
              0);
    EXPECT_EQ(urls(host), std::vector<std::string>{"http://example.com/skins/c.png"});
    EXPECT_EQ(entry(host.doc(), "http://example.com/skins/a.png"), nullptr);
}

TEST(Requests, AnsweredDocumentsBecomeRecordsAndLaterFragmentsFindTheirElement)
{
    TestHost host;
    host.serve("http://example.com/skins/other.svg", "<svg><rect id=\"e\"/><circle id=\"f\" r=\"1\"/></svg>");
    ASSERT_EQ(host.load(svg("<use id=\"u\" xlink:href=\"other.svg#e\"/>"), kBase), 0);
    ASSERT_EQ(host.answerRequests(), 1);
    TIRN::MMS::Document *doc = host.doc();
    ASSERT_EQ(doc->subDocuments.count, 1);
    TIRN::MMS::SubDocument *record = *(TIRN::MMS::SubDocument **)doc->subDocuments.at(0);
    XMLIdmapEntry *documentEntry = entry(doc, "http://example.com/skins/other.svg");
    EXPECT_EQ(documentEntry->object, record);
    EXPECT_STREQ(record->url, "http://example.com/skins/other.svg");
    EXPECT_EQ(record->word0, 0u);
    EXPECT_EQ(record->word1, 1u);
    ASSERT_NE(record->document, nullptr);
    EXPECT_EQ(record->document->useCount, 1u);
    EXPECT_TRUE(doc->firstChild->flags & TIRN::XML::XMLElement::F_REDRAW);

    // The same answer again parses nothing more.
    host.serve("http://example.com/skins/other.svg", "<svg/>");
    host.requests.push_back({"http://example.com/skins/other.svg", doc});
    host.answerRequests();
    EXPECT_EQ(doc->subDocuments.count, 1);
    EXPECT_EQ(*(TIRN::MMS::SubDocument **)doc->subDocuments.at(0), record); // same address

    // Once the document is there, a new reference to one of its elements
    // binds it at once, without a request.
    size_t asked = host.requests.size();
    TIRN::XML::XMLElement *use = (TIRN::XML::XMLElement *)entry(doc, "u")->object;
    TIRN::XML::XMLAttribute pair = {ATTR_xlink_href, 0};
    TIRN::XML::XMLAttrData value = 0;
    TIRN::XML::XMLElement::setDefaultValue(&pair, &value);
    doc->immediateLoad = 1;
    ASSERT_EQ(use->parseValue(doc, "other.svg#f", 11, &value, &pair), 0);
    doc->immediateLoad = 0;
    XMLIdmapEntry *f = doc->idMap.getEntry(TIRN::XML::valueWord(value));
    EXPECT_EQ(f->kind, XMLIdmapEntry::ELEMENT);
    ASSERT_NE(f->object, nullptr);
    EXPECT_EQ(((TIRN::XML::XMLElement *)f->object)->type, ELEM_circle);
    EXPECT_EQ(host.requests.size(), asked);
}

TEST(Requests, DocumentsThatNameEachOtherLoadOnceEach)
{
    TestHost host;
    const std::string a = svg("<use xlink:href=\"b.svg#x\"/><rect id=\"y\"/>");
    host.serve("http://example.com/skins/b.svg", svg("<use xlink:href=\"main.svg#y\"/><use xlink:href=\"c.svg#z\"/>"
                                                     "<use xlink:href=\"b.svg#x\"/><rect id=\"x\"/>"));
    host.serve("http://example.com/skins/c.svg", svg("<use xlink:href=\"b.svg#x\"/><rect id=\"z\"/>"));
    ASSERT_EQ(host.load(a, kBase), 0);
    host.answerRequests(100);
    EXPECT_EQ(urls(host), (std::vector<std::string>{"http://example.com/skins/b.svg",
                                                    "http://example.com/skins/c.svg"}));
    // b joined the current document; b's own references to main.svg and
    // b.svg asked for nothing, and the answer for c.svg (no reference of
    // the current document) was dropped.
    ASSERT_EQ(host.doc()->subDocuments.count, 1);
    TIRN::MMS::Document *b = (*(TIRN::MMS::SubDocument **)host.doc()->subDocuments.at(0))->document;
    EXPECT_EQ(b->useCount, 1u);
    EXPECT_EQ(b->subDocuments.count, 0);
    // Sampling the family ends.
    host.doc()->sampleAnimations(100, 0);
}

TEST(Requests, ImagesReachTheDecoderAndTheirPixmapsTheEntry)
{
    TestHost host;
    const std::string png = pngBytes(3, 2);
    host.serve("http://example.com/skins/a.png", png);
    ASSERT_EQ(host.load(svg("<image xlink:href=\"a.png\"/><image xlink:href=\"data:image/png;base64," +
                            QByteArray(png.data(), (int)png.size()).toBase64().toStdString() + "\"/>"
                            "<image xlink:href=\"data:image/gif;base64,R0lG\nODlh\"/>"),
                        kBase),
              0);
    ASSERT_EQ(host.decodes.size(), 2u);
    EXPECT_EQ(host.decodes[0].key, "mmbase640");
    EXPECT_EQ(host.decodes[0].mediaType, "image/png");
    EXPECT_EQ(std::string(host.decodes[0].bytes.begin(), host.decodes[0].bytes.end()), png);
    EXPECT_EQ(host.decodes[1].key, "mmbase641");
    EXPECT_EQ(host.decodes[1].mediaType, "image/gif");
    EXPECT_EQ(std::string(host.decodes[1].bytes.begin(), host.decodes[1].bytes.end()), "GIF89a");
    host.answerRequests();
    ASSERT_EQ(host.decodes.size(), 3u);
    EXPECT_EQ(host.decodes[2].key, "http://example.com/skins/a.png");

    TIRN::MMS::Document *doc = host.doc();
    doc->documentFlags &= ~(uint32_t)TIRN::MMS::Document::DF_REDRAW_ALL;
    EXPECT_EQ(host.deliverImages(), 2); // the six bytes of the GIF are no image
    EXPECT_TRUE(doc->documentFlags & TIRN::MMS::Document::DF_REDRAW_ALL);
    for (const char *key : {"mmbase640", "http://example.com/skins/a.png"}) {
        const TIRN::Graphics2D::MMPixmap *pixmap = (const TIRN::Graphics2D::MMPixmap *)entry(doc, key)->object;
        ASSERT_NE(pixmap, nullptr) << key;
        EXPECT_EQ(pixmap->width, 3);
        EXPECT_EQ(pixmap->height, 2);
        EXPECT_EQ(((const uint32_t *)pixmap->pixels)[0], 0xFF336699u);
    }
    // A later result replaces the image and hands the old one back; one for
    // a URL that no image asked for comes straight back.
    TIRN::Graphics2D::MMPixmap *fresh = TestHost::decode("image/png", std::vector<uint8_t>(png.begin(), png.end()));
    TIRN::Graphics2D::MMPixmap *old = (TIRN::Graphics2D::MMPixmap *)entry(doc, "mmbase640")->object;
    EXPECT_EQ(MMG_imageDecodingCompleted(host.player, "mmbase640", fresh, 0), old);
    TestHost::freePixmap(old);
    EXPECT_EQ(MMG_imageDecodingCompleted(host.player, "nobody.png", fresh, 0), fresh);
    EXPECT_EQ(MMG_imageDecodingCompleted(host.player, "http://example.com/skins/other.svg", fresh, 0), fresh);
}

TEST(Requests, InlineDataIsBoundedAndNeedsItsMarker)
{
    SvgDocument d;
    uint32_t index;
    std::string huge = "data:image/png;base64," + std::string((size_t)TIRN::XML::InlineDataMaxBytes / 3 * 4 + 8, 'A');
    EXPECT_EQ(TIRN::XML::parseHref(d.doc(), huge.data(), huge.size(), &index), 0x70);
    EXPECT_EQ(d.doc()->inlineImageCount, 0u);
    const char *small = "data:image/png;base64,QUJD";
    EXPECT_EQ(TIRN::XML::parseHref(d.doc(), small, strlen(small), &index), 0);
    EXPECT_STREQ((const char *)d.doc()->idMap.getEntry(index)->key, "mmbase640");
}

TEST(TestHostDecoder, TreatsTheMediaTypeAndBytesAsUntrusted)
{
    const std::string png = pngBytes(2, 2);
    std::vector<uint8_t> bytes(png.begin(), png.end());
    // The media type only chooses among known formats; anything else lets
    // the reader look at the bytes, and is never used as a name.
    for (const char *type : {"image/png", "", "../../../../etc/passwd", "image/png\nX: y", "text/html"}) {
        TIRN::Graphics2D::MMPixmap *pixmap = TestHost::decode(type, bytes);
        ASSERT_NE(pixmap, nullptr) << type;
        TestHost::freePixmap(pixmap);
    }
    EXPECT_EQ(TestHost::decode("image/jpeg", bytes), nullptr); // a PNG is no JPEG
    EXPECT_EQ(TestHost::decode("image/png", {}), nullptr);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + (long)bytes.size() / 2);
    EXPECT_EQ(TestHost::decode("image/png", cut), nullptr);
    // A header that claims a huge image is refused before any pixel.
    std::vector<uint8_t> huge = bytes;
    huge[16] = 0x7F; // width, big-endian, in the IHDR chunk
    huge[20] = 0x7F; // height
    EXPECT_EQ(TestHost::decode("image/png", huge), nullptr);
}

} // namespace
