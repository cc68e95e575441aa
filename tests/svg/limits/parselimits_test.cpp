// Limits a document reaches while it is parsed: each with its own status
// and words in the error report, and each keeping or discarding the partly
// built document as it states.
#include "load_support.h"

#include "svg/namespaces/core/parser/parselimits.h"

#include "limits/limits_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

using namespace TIRN::XML;
using vesktest::Loader;

using vesktest::repeated;

namespace {

std::string svgOf(const std::string &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + body +
           "</svg>";
}

std::vector<uint8_t> gzipped(const std::string &text)
{
    z_stream z = {};
    EXPECT_EQ(Z_OK, deflateInit2(&z, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY));
    std::vector<uint8_t> out(deflateBound(&z, text.size()));
    z.next_in = (Bytef *)text.data();
    z.avail_in = (uInt)text.size();
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace

TEST(ParseLimits, AnSvgzOfMillionsOfEmptyGroupsIsRefusedWithItsMessage)
{
    // 8.1 million groups: about 32 MB unpacked, a few tens of kilobytes packed.
    const std::vector<uint8_t> svgz = gzipped(svgOf(repeated("<g/>", 8100000)));
    EXPECT_LT(svgz.size(), 100000u);
    Loader loader;
    EXPECT_EQ(TIRN::ST_TOO_MANY_ELEMENTS, loader.load(svgz, "/skins/bomb.svgz"));
    EXPECT_EQ(nullptr, loader.doc()) << "the partly built document is discarded";
    EXPECT_EQ(std::string("File:/skins/bomb.svgz\nLimit error at line 1 column 0: more than 250000 elements in the "
                          "document\n"),
              loader.info.message);
}

TEST(ParseLimits, TheElementLimitCountsEveryElementOfTheDocument)
{
    Loader loader;
    // The root and its children: exactly the limit is kept whole.
    const std::string full = svgOf(repeated("<g/>", MaxDocumentElements - 1));
    ASSERT_EQ(0, loader.load(full));
    ASSERT_NE(nullptr, loader.doc());
    EXPECT_EQ(TIRN::ST_TOO_MANY_ELEMENTS, loader.load(svgOf(repeated("<g/>", MaxDocumentElements))));
    EXPECT_EQ(nullptr, loader.doc());
}

TEST(ParseLimits, KeyTableLimitsKeepThePartlyBuiltDocumentAndSayWhatTheyAre)
{
    std::string ids;
    for (int i = 0; i < 70000; ++i)
        ids += "<g id='i" + std::to_string(i) + "'/>";
    struct Case {
        const char *name;
        std::string document;
        int status;
        const char *words;
    } cases[] = {
        {"ids", svgOf(ids), TIRN::ST_TOO_MANY_IDS, "more ids and references than the 65535 the document can hold"},
        {"long reference", svgOf("<rect id='r'/><use xlink:href='#" + std::string(70000, 'a') + "'/>"),
         TIRN::ST_VALUE_TOO_LARGE, "an id or reference longer than 65535 characters"},
        {"long id", svgOf("<rect id='r'/><g id='" + std::string(65536, 'b') + "'/>"), TIRN::ST_VALUE_TOO_LARGE,
         "an id or reference longer than 65535 characters"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Loader loader;
        EXPECT_EQ(c.status, loader.load(c.document));
        ASSERT_NE(nullptr, loader.doc()) << "kept, as after other parse errors";
        EXPECT_NE(nullptr, loader.byId(c.status == TIRN::ST_TOO_MANY_IDS ? "i0" : "r"));
        const std::string message = loader.info.message;
        EXPECT_NE(std::string::npos, message.find(std::string("Limit error at line 1 column 0: ") + c.words))
            << message;
        EXPECT_EQ(std::string::npos, message.find("No Memory"));
    }
}

TEST(ParseLimits, NewStatusesReuseNoValueOfTheEngine)
{
    const int taken[] = {0, 1, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xD0, 0xE0, 0xF0};
    for (int status : {TIRN::ST_TOO_MANY_ELEMENTS, TIRN::ST_TOO_MANY_IDS, TIRN::ST_VALUE_TOO_LARGE}) {
        EXPECT_TRUE(ParseLimits::isLimit(status));
        for (int t : taken)
            EXPECT_NE(t, status);
    }
}
