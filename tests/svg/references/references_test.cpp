// References to other files: the forms a reference takes, making it
// absolute, what is requested from the host and how often, and what the
// host's answers do.
#include "load_support.h"
#include "resource_host.h"

#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <zlib.h>

#include <string.h>
#include <string>

using TIRN::MMS::Document;
using TIRN::XML::XMLElement;
using TIRN::XML::XMLIdmapEntry;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

std::string absolute(const char *base, const char *reference)
{
    char *out = TIRN::MMS::getAbsoluteURI(base, reference);
    std::string text = out ? out : "(null)";
    TIRN::Graphics2D::mmFree(out);
    return text;
}

} // namespace

TEST(References, MadeAbsoluteTheEnginesWay)
{
    struct Case {
        const char *base;
        const char *reference;
        const char *expected;
    } cases[] = {
        {"/a/b", "../c.svg", "/a/c.svg"},
        {"/a/", "./c.svg", "/a/c.svg"},
        {"/a/", "/c.svg", "/c.svg"},
        {"/a/", "x:y", "x:y"},
        {nullptr, "x:y", "x:y"},
        {"/a", ".x", "/a/.x"},
        {"/a/b/", "../../c", "/c"},
        {"/a/", ".\\c", "/a/c"},
        {"http://host/dir/", "/c.svg", "http://host/c.svg"},
        {"http://host", "/c.svg", "/c.svg"},
        {"http://host/dir/", "img.png", "http://host/dir/img.png"},
        {"file:///skins/../", "../x", "file:///skins/../../x"},
        // Only whole dot segments move up: more dots, or dots before a name,
        // are a name of their own.
        {"/a/b/", "....#b", "/a/b/....#b"},
        {"/a/b/", "..x", "/a/b/..x"},
        {"/a/b/", "..", "/a/"},
        // Up past the root of a rooted path stays at the root: the leading
        // '/' is kept.
        {"/a/", "../../../etc/shadow", "/etc/shadow"},
        {"/", "../x", "/x"},
        {"\\a\\", "..\\..\\x", "\\x"},
        {nullptr, "c.svg", "(null)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.base ? c.base : "(none)") + " + " + c.reference);
        EXPECT_EQ(absolute(c.base, c.reference), c.expected);
    }
}

TEST(References, TheWrittenFormsOfAnId)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg><rect id=\"a\"/></svg>"), 0);
    uint32_t a = loader.doc()->idMap.addId("a", 0);
    struct Case {
        const char *text;
        int status;
    } cases[] = {
        {"url(#a)", 0}, {"url (#a)", 0}, {"#a", 0}, {"#xpointer(id(a))", 0}, {"url(#a) ", 0},
        {"url( #a)", 0x70}, {"url  (#a)", 0x70}, {"#xpointer(id('a'))", 0x70}, {"url(#a)x", 0x70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t index = 12345;
        EXPECT_EQ(TIRN::XML::parseHref(loader.doc(), c.text, strlen(c.text), &index), c.status);
        if (c.status == 0) {
            EXPECT_EQ(index, a);
        }
    }
}

class Requests : public ::testing::Test {
protected:
    Loader loader;
    ResourceHost host{loader.player};

    void TearDown() override
    {
        MMG_destroyPlayer(loader.player);
        loader.player = nullptr;
    }

    uint8_t kindOf(const char *key)
    {
        const XMLIdmapEntry *entry = loader.doc()->idMap.getObject(key);
        return entry ? entry->kind : 0xFF;
    }
};

TEST_F(Requests, EachFileIsAskedForOnceAndOnlyWhenItCounts)
{
    ASSERT_EQ(loader.load("<svg>"
                          "<image xlink:href=\"a.png\" width=\"1\" height=\"1\"/>"
                          "<image xlink:href=\"a.png\" width=\"1\" height=\"1\"/>"
                          "<use xlink:href=\"other.svg#e\"/><use xlink:href=\"other.svg#f\"/>"
                          "<use xlink:href=\"whole.svg\"/>"
                          "<switch><g systemLanguage=\"xx\"><image xlink:href=\"hidden.png\"/></g></switch>"
                          "<a xlink:href=\"link.svg\"><rect/></a>"
                          "<script xlink:href=\"s.js\"/>"
                          "</svg>",
                          "http://host/dir/skin.svg"),
              0)
        << loader.info.message;
    EXPECT_EQ(host.requests, (std::vector<std::string>{"http://host/dir/a.png", "http://host/dir/other.svg",
                                                       "http://host/dir/whole.svg", "http://host/dir/s.js"}));
    EXPECT_EQ(kindOf("http://host/dir/a.png"), XMLIdmapEntry::IMAGE);
    EXPECT_EQ(kindOf("http://host/dir/other.svg"), XMLIdmapEntry::DOCUMENT);
    EXPECT_EQ(kindOf("http://host/dir/s.js"), XMLIdmapEntry::REQUEST);
    EXPECT_EQ(kindOf("link.svg"), XMLIdmapEntry::UNBOUND) << "a link is kept as written";
    EXPECT_TRUE(loader.doc()->documentFlags & Document::DF_REQUESTS_MADE);
}

TEST_F(Requests, AnswersReachTheirEntries)
{
    ASSERT_EQ(loader.load("<svg><image xlink:href=\"a.png\" width=\"1\" height=\"1\"/><script id=\"s\" "
                          "xlink:href=\"s.js\"/><use xlink:href=\"other.svg#x\"/></svg>",
                          "file:///skins/main.svg"),
              0);
    host.files["file:///skins/a.png"] = "PNGBYTES";
    host.files["file:///skins/s.js"] = "run()";
    host.files["file:///skins/other.svg"] = "<svg><rect id=\"x\"/></svg>";
    host.answerRequests();

    ASSERT_EQ(host.decodes.size(), 1u);
    EXPECT_EQ(host.decodes[0].key, "file:///skins/a.png");
    EXPECT_EQ(host.decodes[0].bytes, "PNGBYTES");
    EXPECT_EQ(loader.childTypes(loader.byId("s")), std::vector<int>{ELEM_textData}) << "the script text arrived";
    ASSERT_EQ(loader.doc()->subDocuments.count, 1);
    auto *record = *(TIRN::MMS::SubDocument **)loader.doc()->subDocuments.at(0);
    EXPECT_EQ(record->document, host.cache["file:///skins/other.svg"]);
    EXPECT_EQ(record->document->useCount, 1u);

    int image = 7, newer = 8;
    EXPECT_EQ(MMG_imageDecodingCompleted(loader.player, "file:///skins/a.png", &image, 0), nullptr);
    EXPECT_EQ(MMG_imageDecodingCompleted(loader.player, "file:///skins/a.png", &newer, 0), &image);
    EXPECT_TRUE(loader.doc()->documentFlags & Document::DF_REDRAW_ALL);
    EXPECT_EQ(MMG_imageDecodingCompleted(loader.player, "file:///skins/unknown.png", &image, 0), &image);
    const XMLIdmapEntry *entry = loader.doc()->idMap.getObject("file:///skins/a.png");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->object, &newer);
    /* The test's image is not the engine's to release. */
    const_cast<XMLIdmapEntry *>(entry)->object = nullptr;
}

TEST_F(Requests, DocumentBytesAnsweredToTheEngineAreParsedOnceAndOwnedByTheirUsers)
{
    ASSERT_EQ(loader.load("<svg><use xlink:href=\"other.svg#x\"/></svg>", "file:///skins/main.svg"), 0);
    const std::string other = "<svg><rect id=\"x\"/></svg>";
    Document *doc = loader.doc();
    TIRN::MMS::externalRequestCompleted(doc, "file:///skins/other.svg", "", (const uint8_t *)other.data(), other.size());
    ASSERT_EQ(doc->subDocuments.count, 1);
    Document *made = (*(TIRN::MMS::SubDocument **)doc->subDocuments.at(0))->document;
    EXPECT_EQ(made->useCount, 1u);
    // The same answer again parses nothing (no second document, no leak),
    // and bytes for a URL no entry names make no document either.
    TIRN::MMS::externalRequestCompleted(doc, "file:///skins/other.svg", "", (const uint8_t *)other.data(), other.size());
    EXPECT_EQ(doc->subDocuments.count, 1);
    EXPECT_EQ((*(TIRN::MMS::SubDocument **)doc->subDocuments.at(0))->document, made);
    TIRN::MMS::externalRequestCompleted(doc, "file:///skins/nobody.svg", "", (const uint8_t *)other.data(), other.size());
    // Destroying the document that took it destroys it (the sanitizer sees
    // that nothing is left behind).
}

TEST_F(Requests, DocumentsThatReferToEachOtherLoadOnceEach)
{
    host.files["file:///skins/b.svg"] = "<svg><use xlink:href=\"a.svg#y\"/><rect id=\"x\"/></svg>";
    ASSERT_EQ(loader.load("<svg><use xlink:href=\"b.svg#x\"/><rect id=\"y\"/></svg>", "file:///skins/a.svg"), 0);
    host.shown["file:///skins/a.svg"] = loader.doc();
    host.answerRequests();
    EXPECT_EQ(host.requests, (std::vector<std::string>{"file:///skins/b.svg", "file:///skins/a.svg"}));
    Document *b = host.cache["file:///skins/b.svg"];
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->subDocuments.count, 1);
    EXPECT_EQ(loader.doc()->subDocuments.count, 1);
    /* Sampling either does not loop through the other. */
    loader.doc()->sampleAnimations(100, 0);
    EXPECT_EQ(b->clock, 100u);
}

TEST_F(Requests, InlineImagesGoToTheDecoderUnderCountedKeys)
{
    ASSERT_EQ(loader.load("<svg><image id=\"i\" xlink:href=\"data:image/png;base64,QUJD\" width=\"1\" height=\"1\"/>"
                          "<image id=\"j\" xlink:href=\"data:image/png,QUJD\" width=\"1\" height=\"1\"/>"
                          "<image xlink:href=\"data:image/gif;base64,QQ==\" width=\"1\" height=\"1\"/></svg>"),
              0);
    ASSERT_EQ(host.decodes.size(), 2u);
    EXPECT_EQ(host.decodes[0].key, "mmbase640");
    EXPECT_EQ(host.decodes[0].mediaType, "image/png");
    EXPECT_EQ(host.decodes[0].bytes, "ABC");
    EXPECT_EQ(host.decodes[1].key, "mmbase641");
    EXPECT_EQ(host.decodes[1].bytes, "A");
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(Requests, InlinePngDecodesToAPixmap)
{
    /* A 2 x 1 PNG: opaque red, then half-transparent blue; and bytes that
     * claim to be a PNG but are not. */
    ASSERT_EQ(loader.load("<svg><image width=\"1\" height=\"1\" xlink:href=\"data:image/png;base64,"
                          "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQg0AD3oDfnfpf5cAAAAASUVORK5CYII=\"/>"
                          "<image width=\"1\" height=\"1\" xlink:href=\"data:image/png;base64,AAAA\"/></svg>"),
              0);
    ASSERT_EQ(host.decodes.size(), 2u);
    const TIRN::Graphics2D::MMPixmap *pixmap = host.decodes[0].pixmap;
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->width, 2);
    EXPECT_EQ(pixmap->height, 1);
    const uint32_t *pixels = (const uint32_t *)pixmap->pixels;
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    EXPECT_EQ(pixels[1], 0x800000FFu);
    EXPECT_EQ(host.decodes[1].pixmap, nullptr);
}

TEST(References, ConditionsAboveAnElementDecide)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg><g id=\"off\" requiredFeatures=\"http://example.invalid/none\"><rect id=\"in\"/></g>"
                          "<g id=\"on\"><rect id=\"out\"/></g></svg>"),
              0);
    EXPECT_EQ(TIRN::MMS::CheckRequired(loader.byId("in")), 0);
    EXPECT_EQ(TIRN::MMS::CheckRequired(loader.byId("out")), 1);
}

TEST(References, XmlBaseChainsResolveBeforeTheDocumentBase)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg><g xml:base=\"sub/\"><g xml:base=\"deeper/\"><rect id=\"r\"/></g></g></svg>",
                          "http://host/dir/skin.svg"),
              0);
    char *u = TIRN::MMS::resolveUri(loader.byId("r"), "x.png", 0);
    ASSERT_NE(u, nullptr);
    EXPECT_STREQ(u, "http://host/dir/sub/deeper/x.png");
    TIRN::Graphics2D::mmFree(u);
}

namespace {

TEST(References, InlineDataDecodesToABoundedSize)
{
    Loader loader;
    ASSERT_EQ(loader.load("<svg/>"), 0);
    Document *doc = loader.doc();
    uint32_t index = 0;
    // Just over the bound: refused before anything is allocated or named.
    std::string huge = "data:image/png;base64," + std::string((size_t)TIRN::XML::InlineDataMaxBytes / 3 * 4, 'A');
    EXPECT_EQ(TIRN::XML::parseHref(doc, huge.data(), huge.size(), &index), TIRN::ST_INVALID_VALUE);
    EXPECT_EQ(doc->inlineImageCount, 0u);
    // Padding and line breaks inside the data are skipped, as the shared
    // decoder skips every character outside the alphabet.
    const char *wrapped = "data:image/png;base64,QU\nJD QQ==";
    EXPECT_EQ(TIRN::XML::parseHref(doc, wrapped, strlen(wrapped), &index), 0);
    EXPECT_STREQ((const char *)doc->idMap.getEntry(index)->key, "mmbase640");
}

// The host's decoder takes the bytes as untrusted: what their header claims
// decides before any pixel is made.
TEST(ResourceHostDecoder, RefusesWhatIsNoImageOrTooLarge)
{
    const char png[] = "iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAYAAAD0In+KAAAADklEQVR4nGP4z8AAQg0AD3oDfnfpf5cAAAAASUVORK5CYII=";
    QByteArray bytes = QByteArray::fromBase64(png);
    auto decode = [](const QByteArray &b) {
        return ResourceHost::decode((const uint8_t *)b.constData(), (uint32_t)b.size());
    };
    TIRN::Graphics2D::MMPixmap *pixmap = decode(bytes);
    ASSERT_NE(pixmap, nullptr);
    EXPECT_EQ(pixmap->width, 2);
    ResourceHost::freePixmap(pixmap);

    EXPECT_EQ(decode(QByteArray()), nullptr);
    EXPECT_EQ(decode(bytes.left(bytes.size() / 2)), nullptr);
    EXPECT_EQ(decode(QByteArray("GIF89a")), nullptr);
    // An IHDR that claims 70000 x 70000 pixels (its checksum made to fit).
    QByteArray huge = bytes;
    const uint8_t side[4] = {0x00, 0x01, 0x11, 0x70};
    for (int i = 0; i < 4; ++i) {
        huge[16 + i] = (char)side[i];
        huge[20 + i] = (char)side[i];
    }
    uint32_t crc = (uint32_t)crc32(0, (const Bytef *)huge.constData() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = (char)(crc >> (24 - 8 * i));
    EXPECT_EQ(decode(huge), nullptr);
}

} // namespace
