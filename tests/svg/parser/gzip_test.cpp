// Unpacking gzip files: members, header fields, damaged trailers and bodies,
// and the bound on the output.
#include "load_support.h"

#include "svg/namespaces/core/parser/gzipreader.h"

#include "graphics2d/memory/mmalloc.h"

#include <gtest/gtest.h>
#include <zlib.h>

using TIRN::XML::GzipReader;
using namespace vesktest;

namespace {

const std::string kWhole = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect id=\"one\"/><rect id=\"two\"/></svg>";
const std::string kFirstMember = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect id=\"one\"/>";

struct Unpacked {
    int status;
    std::string bytes;
    bool terminated; /* the output is followed by a zero byte */
};

Unpacked unpack(const std::vector<uint8_t> &file)
{
    uint8_t *out = nullptr;
    size_t length = 12345;
    Unpacked result;
    result.status = GzipReader::unpack(file.data(), file.size(), &out, &length);
    result.bytes.assign((const char *)out, out ? length : 0);
    result.terminated = out && out[length] == 0;
    if (!out) {
        EXPECT_EQ(length, 0u);
    }
    TIRN::Graphics2D::mmFree(out);
    return result;
}

/* A one-member gzip file of bytes, made by zlib itself. */
std::vector<uint8_t> gzipOf(const std::string &bytes)
{
    z_stream stream = {};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = (Bytef *)bytes.data();
    stream.avail_in = (uInt)bytes.size();
    stream.next_out = out.data();
    stream.avail_out = (uInt)out.size();
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

TEST(GzipReader, UnpacksWhatArrivedIntactAndNothingElse)
{
    struct Case {
        const char *file;
        int status;
        std::string bytes;
    } cases[] = {
        {"loading/two-members.svgz", GzipReader::GZ_OK, kWhole},
        {"loading/header-fields.svgz", GzipReader::GZ_OK, kWhole},
        {"loading/bad-crc.svgz", GzipReader::GZ_OK, kWhole},
        {"loading/bad-length.svgz", GzipReader::GZ_OK, kWhole},
        {"loading/second-member-bad-crc.svgz", GzipReader::GZ_OK, kWhole},
        {"loading/truncated-header.svgz", TIRN::ST_END_OF_INPUT, ""},
        {"loading/reserved-flags.svgz", TIRN::ST_END_OF_INPUT, ""},
        {"loading/empty-member.svgz", TIRN::ST_EMPTY_INPUT, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Unpacked result = unpack(svgFixture(c.file));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.bytes, c.bytes);
        if (c.status == GzipReader::GZ_OK) {
            EXPECT_TRUE(result.terminated);
        }
    }
}

TEST(GzipReader, KeepsTheFrontOfACutBody)
{
    Unpacked result = unpack(svgFixture("loading/truncated-body.svgz"));
    ASSERT_EQ(result.status, GzipReader::GZ_OK);
    EXPECT_FALSE(result.bytes.empty());
    EXPECT_EQ(kWhole.compare(0, result.bytes.size(), result.bytes), 0) << result.bytes;
}

TEST(GzipReader, RecognisesOnlyTheMagicOnMoreThanTwoBytes)
{
    const uint8_t magic[] = {0x1F, 0x8B, 0x08};
    EXPECT_TRUE(GzipReader::isGzip(magic, 3));
    EXPECT_FALSE(GzipReader::isGzip(magic, 2));
    EXPECT_FALSE(GzipReader::isGzip((const uint8_t *)"<svg/>", 6));
    EXPECT_FALSE(GzipReader::isGzip(nullptr, 3));
}

TEST(GzipReader, GrowsThroughLargeOutputAndStopsAtTheBound)
{
    std::string large(3 * 1024 * 1024 + 17, 'x');
    for (size_t i = 0; i < large.size(); i += 4099)
        large[i] = (char)('a' + i % 26);
    Unpacked fits = unpack(gzipOf(large));
    EXPECT_EQ(fits.status, GzipReader::GZ_OK);
    EXPECT_TRUE(fits.bytes == large);

    /* A small file that would unpack past the bound is refused whole. */
    Unpacked bomb = unpack(gzipOf(std::string(GzipReader::MaxOutput + 1, ' ')));
    EXPECT_EQ(bomb.status, TIRN::ST_TOO_LARGE);
    EXPECT_TRUE(bomb.bytes.empty());
}
