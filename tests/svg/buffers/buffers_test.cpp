// Off-screen buffers of elements with zind:buffer: what the walk skips while
// a buffer holds an element's drawing, what it redraws after changes, how the
// buffer is composited, and the effects run over it.
#include "event_support.h"
#include "render/render_support.h"
#include "test_allocator.h"

#include "svg/namespaces/core/buffers/effects.h"
#include "svg/namespaces/core/buffers/elementbuffer.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMPixmap;
using TIRN::Graphics2D::MMRegion;
using TIRN::MMS::ElementBuffer;
using TIRN::MMS::findBuffer;
using TIRN::XML::XMLElement;
using vesktest::Scene;

namespace {

const uint32_t Red = 0xFFFF0000u, Blue = 0xFF0000FFu, White = 0xFFFFFFFFu;

std::string svg(const std::string &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:zind=\"urn:vesk:svg:zind\" "
           "viewBox=\"0 0 100 100\">" +
           body + "</svg>";
}

// Ten children in a row inside one group.
std::string tenChildren(const char *groupAttributes)
{
    std::string g = std::string("<g id='g' ") + groupAttributes + ">";
    for (int i = 0; i < 10; i++)
        g += "<rect id='c" + std::to_string(i) + "' x='" + std::to_string(5 + i * 9) +
             "' y='20' width='8' height='40' fill='" + (i % 2 ? "blue" : "green") + "' stroke='black'/>";
    return g + "</g>";
}

// What the walk sees at each element it comes to: whether the context
// measures only and whether it draws into the scene's own pixels.
struct Poll {
    bool measuring;
    bool onTarget;
};

struct Recorder {
    Scene *scene;
    std::vector<Poll> polls;
    static int poll(void *data)
    {
        Recorder *r = (Recorder *)data;
        r->polls.push_back({r->scene->context.boundsOnly != 0,
                            r->scene->context.target.pixels == r->scene->pixels.data()});
        /* The walk asks once per registration: ask to be asked again. */
        r->scene->context.interruptCallback = &Recorder::poll;
        return 0;
    }
    void attach()
    {
        scene->context.interruptCallback = &Recorder::poll;
        scene->context.interruptData = this;
        polls.clear();
    }
};

// Where two drawings of 100 x 100 differ by more than tolerance in a
// channel: empty when they do not.
std::string differences(const std::vector<uint32_t> &expected, const std::vector<uint32_t> &actual,
                        int tolerance = 0)
{
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < expected.size() && i < actual.size(); i++) {
        if (!vesktest::differs(expected[i], actual[i], tolerance) || count++ > 0)
            continue;
        char text[96];
        snprintf(text, sizeof text, "first at %zu,%zu: %08x expected, %08x", i % 100, i / 100, expected[i], actual[i]);
        out = text;
    }
    return count ? out + " (" + std::to_string(count) + " pixels)" : out;
}

// The same document drawn from scratch.
std::vector<uint32_t> freshDrawing(const std::string &doc, int w = 100, int h = 100)
{
    Scene s(w, h);
    EXPECT_EQ(0, s.load(doc));
    EXPECT_EQ(0, s.drawAll());
    return s.pixels;
}

// The document with every zind:buffer set to none.
std::string withoutBuffer(std::string doc)
{
    for (const std::string mode : {"zind:buffer='auto'", "zind:buffer='opaque'"})
        for (size_t at; (at = doc.find(mode)) != std::string::npos;)
            doc.replace(at, mode.size(), "zind:buffer='none'");
    return doc;
}

TEST(ElementBuffers, AnUnchangedBufferedGroupIsCompositedWithoutWalkingItsChildren)
{
    const std::string doc = svg(tenChildren("zind:buffer='auto'"));
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(doc));
    Recorder rec{&s, {}};
    rec.attach();
    ASSERT_EQ(0, s.drawAll());
    // root, the group measured, its ten children measured, the group again,
    // its ten children drawn into the buffer
    ASSERT_EQ(23u, rec.polls.size());
    for (int i = 2; i < 12; i++)
        EXPECT_TRUE(rec.polls[i].measuring) << i;
    EXPECT_TRUE(rec.polls[12].onTarget);
    for (int i = 13; i < 23; i++)
        EXPECT_FALSE(rec.polls[i].measuring || rec.polls[i].onTarget) << i;
    // Over a transparent background the buffer gives the direct drawing's pixels.
    const std::vector<uint32_t> first = s.pixels;
    EXPECT_EQ(freshDrawing(svg(tenChildren(""))), first);

    // A walk with nothing changed: the group only, its pixels from the buffer.
    std::fill(s.pixels.begin(), s.pixels.end(), 0u);
    rec.attach();
    ASSERT_EQ(0, s.renderer.traverse());
    EXPECT_EQ(2u, rec.polls.size());
    EXPECT_EQ("", differences(first, s.pixels));

}

TEST(ElementBuffers, ADirtyRectangleOverAnUnchangedBufferedGroupTakesTheKeptPixels)
{
    const std::string doc =
        svg(tenChildren("zind:buffer='auto'") + "<rect id='s' x='0' y='50' width='100' height='10' fill='red'/>");
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(doc));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.set(s.byId("s"), ATTR_fill, "white"));
    Recorder rec{&s, {}};
    rec.attach();
    ASSERT_EQ(0, s.redraw());
    // the measuring walk and the dirty rectangle's walk each come to the
    // root, the group and the sibling; never to the group's children
    EXPECT_EQ(6u, rec.polls.size());
    std::string expectedDoc = doc;
    expectedDoc.replace(expectedDoc.find("fill='red'"), 10, "fill='white'");
    EXPECT_EQ("", differences(freshDrawing(expectedDoc), s.pixels));
}

TEST(ElementBuffers, AChangedChildIsMeasuredThenDrawnIntoTheBuffer)
{
    const std::string doc = svg(tenChildren("zind:buffer='auto'"));
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(doc));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.set(s.byId("c3"), ATTR_fill, "red"));
    Recorder rec{&s, {}};
    rec.attach();
    ASSERT_EQ(0, s.redraw());
    // The collecting walk measures the group's subtree; the dirty walk draws
    // every child into the buffer.
    size_t measured = 0, intoBuffer = 0;
    for (const Poll &p : rec.polls) {
        measured += p.measuring;
        intoBuffer += !p.measuring && !p.onTarget;
    }
    EXPECT_GE(measured, 2u);
    EXPECT_EQ(10u, intoBuffer);
    std::string expectedDoc = doc;
    expectedDoc.replace(expectedDoc.find("fill='blue'", expectedDoc.find("id='c3'")), 11, "fill='red'");
    EXPECT_EQ("", differences(freshDrawing(expectedDoc), s.pixels));
    EXPECT_EQ(Red, s.pixel(36, 40));
}

TEST(ElementBuffers, ABufferNeverShrinksButOnlyTheBoxIsComposited)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect width='100' height='100' fill='blue'/>"
                            "<g id='g' zind:buffer='auto'><rect id='r' x='10' y='10' width='60' height='60' "
                            "fill='white'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    XMLElement *g = s.byId("g");
    ElementBuffer *r = findBuffer(s.doc(), g);
    ASSERT_TRUE(r && r->pixmap.pixels);
    const uint16_t w = r->pixmap.width, h = r->pixmap.height;
    const void *pixels = r->pixmap.pixels;
    EXPECT_GE(w, 60);
    ASSERT_EQ(0, s.set(s.byId("r"), ATTR_width, "20"));
    ASSERT_EQ(0, s.redraw());
    r = findBuffer(s.doc(), g);
    EXPECT_EQ(w, r->pixmap.width);
    EXPECT_EQ(h, r->pixmap.height);
    EXPECT_EQ(pixels, r->pixmap.pixels);
    EXPECT_EQ(White, s.pixel(20, 40));
    EXPECT_EQ(Blue, s.pixel(50, 40));
    EXPECT_EQ(Blue, s.pixel(68, 40));
}

TEST(ElementBuffers, OpaqueReplacesTheTargetOtherKeywordsCompositeOver)
{
    // Two rectangles with a gap: the gap is transparent in the buffer.
    for (const char *mode : {"opaque", "auto", "true"}) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(svg(std::string("<rect width='100' height='100' fill='red'/>"
                                            "<g id='g' zind:buffer='") +
                                mode +
                                "'><rect x='10' y='10' width='10' height='10' fill='blue'/>"
                                "<rect x='40' y='10' width='10' height='10' fill='blue'/></g>")));
        ASSERT_EQ(0, s.drawAll());
        const bool opaque = std::string(mode) == "opaque";
        ASSERT_NE(nullptr, findBuffer(s.doc(), s.byId("g"))) << mode;
        EXPECT_EQ(opaque ? 0u : Red, s.pixel(30, 15)) << mode;
        EXPECT_EQ(Blue, s.pixel(15, 15)) << mode;
        EXPECT_EQ(Red, s.pixel(60, 15)) << mode; // outside the box
    }
}

TEST(ElementBuffers, GroupOpacityScalesTheBufferOnce)
{
    // A white pixel at opacity 0.5: each channel (255 x 128) >> 8 = 127;
    // over opaque blue with i = 256 - 127: alpha and blue 127 + 128, red and
    // green 127.
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<rect width='100' height='100' fill='blue'/>"
                            "<g zind:buffer='auto' opacity='0.5'><rect x='10' y='10' width='30' height='30' "
                            "fill='white'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(0xFF7F7FFFu, s.pixel(20, 20));
    EXPECT_EQ(Blue, s.pixel(60, 60));
    // Opacity 0: nothing.
    Scene z(100, 100);
    ASSERT_EQ(0, z.load(svg("<rect width='100' height='100' fill='blue'/>"
                            "<g zind:buffer='auto' opacity='0'><rect width='30' height='30' fill='white'/></g>")));
    ASSERT_EQ(0, z.drawAll());
    EXPECT_EQ(Blue, z.pixel(10, 10));
}

TEST(ElementBuffers, CompositeArithmetic)
{
    // Premultiplied source-over per channel: min(s + ((d x (256 - a)) >> 8), 255).
    struct Case {
        uint32_t src, dst;
        int32_t opacity;
        uint32_t expected;
    } cases[] = {
        {0x80400000u, 0xFF00FF00u, 0x10000, 0xFF407F00u}, // 0x40 + 0, 0 + (255 x 128 >> 8)
        {0x00000000u, 0x12345678u, 0x10000, 0x12345678u},
        {0xFFFFFFFFu, 0x12345678u, 0x10000, 0xFFFFFFFFu},
        {0x80FF8080u, 0xFFFFFFFFu, 0x10000, 0xFFFFFFFFu}, // saturates
        {0xFF204080u, 0xFF000000u, 0x8000, 0xFF102040u},  // x 128 >> 8, then over i = 129
        {0xFF204080u, 0xFF000000u, 0, 0xFF000000u},
    };
    for (const Case &c : cases) {
        // Rows of 13: steps of eight and four pixels, and one alone.
        std::vector<uint32_t> src(13 * 2, c.src), dst(13 * 2, c.dst);
        MMPixmap target{13, 2, 52, 0, dst.data(), nullptr, 1}, buffer{13, 2, 52, 0, src.data(), nullptr, 1};
        TIRN::MMS::compositeBuffer(&target, MMRegion{0, 0, 13, 2}, &buffer, MMRegion{0, 0, 13, 2}, KW_auto,
                                   c.opacity);
        for (uint32_t v : dst)
            EXPECT_EQ(c.expected, v) << std::hex << c.src << " over " << c.dst;
    }
}

TEST(ElementBuffers, CompositeOfMixedRowsFollowsThePixelRule)
{
    // Opaque, transparent and translucent pixels mixed within the steps of
    // several pixels, at several opacities, against the rule pixel by pixel.
    const int n = 37;
    std::vector<uint32_t> src(n), background(n);
    uint32_t seed = 12345;
    for (int i = 0; i < n; i++) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t kind = (seed >> 16) % 4;
        const uint32_t a = kind == 0 ? 255 : kind == 1 ? 0 : (seed >> 8) & 0xFF;
        const uint32_t c = (seed >> 3) % (a + 1);
        src[i] = a << 24 | c << 16 | (a - c) << 8 | c / 2;
        background[i] = seed * 2654435761u;
    }
    for (int32_t opacity : {0x10000, 0x8000, 0x4CCC, 0xFFFF}) {
        const uint32_t m = opacity >= 0x10000 ? 256 : (uint32_t)(opacity + 127) >> 8;
        std::vector<uint32_t> dst = background;
        MMPixmap target{n, 1, n * 4, 0, dst.data(), nullptr, 1}, buffer{n, 1, n * 4, 0, src.data(), nullptr, 1};
        TIRN::MMS::compositeBuffer(&target, MMRegion{0, 0, n, 1}, &buffer, MMRegion{0, 0, n, 1}, KW_auto, opacity);
        for (int i = 0; i < n; i++) {
            uint32_t scaled = 0;
            for (int shift = 0; shift < 32; shift += 8)
                scaled |= ((((src[i] >> shift) & 0xFF) * m) >> 8) << shift;
            const uint32_t inverse = 256 - (scaled >> 24);
            uint32_t expected = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t c = ((scaled >> shift) & 0xFF) + ((((background[i] >> shift) & 0xFF) * inverse) >> 8);
                expected |= (c > 255 ? 255 : c) << shift;
            }
            EXPECT_EQ(expected, dst[i]) << std::hex << src[i] << " over " << background[i] << " at " << opacity;
        }
    }
}

// Blur and brightness directly on pixmaps.
struct Pixels {
    int width, height;
    std::vector<uint32_t> p;
    Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), p((size_t)w * h, fill) {}
    MMPixmap pixmap() { return MMPixmap{(uint16_t)width, (uint16_t)height, (uint32_t)width * 4, 0, p.data(), nullptr, 1}; }
    uint32_t &at(int x, int y) { return p[(size_t)y * width + x]; }
};

TEST(ElementBuffers, CompositeStaysInsideTheTargetAndTheBufferAndReachesTheirFarEdges)
{
    // Target 4 x 3, buffer 3 x 2 with a pixel value per position, copied.
    // A box that starts above and left of the target and is larger than the
    // buffer: only the pixels both have are written; a box at the target's
    // far corner writes its last column and row.
    std::vector<uint32_t> src(3 * 2);
    for (uint32_t i = 0; i < src.size(); i++)
        src[i] = 0xFF000000u | (i + 1);
    MMPixmap buffer{3, 2, 12, 0, src.data(), nullptr, 1};
    struct Case {
        MMRegion box;
        std::vector<uint32_t> expected; /* 4 x 3, row by row */
    } cases[] = {
        // buffer (1, 1) and (2, 1) land on target (0, 0) and (1, 0)
        {MMRegion{-1, -1, 4, 3}, {0xFF000005u, 0xFF000006u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // buffer (0, 0) .. (1, 1) land on target (2, 1) .. (3, 2)
        {MMRegion{2, 1, 4, 3}, {0, 0, 0, 0, 0, 0, 0xFF000001u, 0xFF000002u, 0, 0, 0xFF000004u, 0xFF000005u}},
    };
    for (const Case &c : cases) {
        std::vector<uint32_t> dst(4 * 3, 0);
        MMPixmap target{4, 3, 16, 0, dst.data(), nullptr, 1};
        TIRN::MMS::compositeBuffer(&target, MMRegion{-8, -8, 100, 100}, &buffer, c.box, KW_opaque, 0x10000);
        EXPECT_EQ(c.expected, dst) << c.box.x1 << "," << c.box.y1;
    }
}

TEST(ElementBufferEffects, BoxBlurAlongALine)
{
    // One white pixel, radii 1 and 1: the centre counts twice, (255 + 255) / 4
    // and its neighbours 255 / 4; the window is cut at the line's ends.
    Pixels row(5, 1);
    row.at(2, 0) = White;
    MMPixmap p = row.pixmap();
    TIRN::MMS::fx_blurAxis(&p, 1, 1, 0);
    EXPECT_EQ((std::vector<uint32_t>{0, 0x3F3F3F3Fu, 0x7F7F7F7Fu, 0x3F3F3F3Fu, 0}), row.p);

    // The same along a column.
    Pixels column(1, 5);
    column.at(0, 2) = White;
    MMPixmap c = column.pixmap();
    TIRN::MMS::fx_blurAxis(&c, 1, 1, 1);
    EXPECT_EQ(row.p, column.p);

    // A line shorter than before + after + 2 is left alone.
    for (int width : {9, 10}) {
        Pixels line(width, 3);
        line.at(4, 1) = White;
        const std::vector<uint32_t> before = line.p;
        MMPixmap q = line.pixmap();
        TIRN::MMS::fx_blurAxis(&q, 4, 4, 0);
        EXPECT_EQ(width == 9, line.p == before) << width;
    }
}

TEST(ElementBufferEffects, BlurAgreesWithAWindowSumEverywhere)
{
    // Every position of lines of several lengths against the definition,
    // with the line's ends, radii of 0 and uneven radii; negative radii count
    // as 0 and radii beyond the line do nothing.
    struct Radii {
        long before, after, asBefore, asAfter;
    } radii[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {4, 4, 4, 4}, {0, 3, 0, 3}, {5, 2, 5, 2}, {-3, -5, 0, 0}, {-2, 3, 0, 3}};
    for (int n : {2, 7, 12, 31}) {
        Pixels line(n, 1);
        for (int i = 0; i < n; i++)
            line.at(i, 0) = (uint32_t)(i * 37 + 11) * 0x01030507u;
        for (const Radii &r : radii) {
            Pixels out = line;
            MMPixmap p = out.pixmap();
            TIRN::MMS::fx_blurAxis(&p, r.before, r.after, 0);
            const long b = r.asBefore, a = r.asAfter;
            for (int i = 0; i < n; i++) {
                uint32_t expected = line.at(i, 0);
                if (n >= b + a + 2) {
                    expected = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        uint32_t sum = (line.at(i, 0) >> shift) & 0xFF, m = 0;
                        for (long j = i - b; j <= i + a; j++) {
                            if (j >= 0 && j < n) {
                                sum += (line.at((int)j, 0) >> shift) & 0xFF;
                                m++;
                            }
                        }
                        expected |= (sum / (m + 1)) << shift;
                    }
                }
                EXPECT_EQ(expected, out.at(i, 0)) << n << " " << r.before << "/" << r.after << " at " << i;
            }
            // Along columns: three columns, the line down the outer ones and
            // reversed down the middle one.
            Pixels columns(3, n);
            for (int i = 0; i < n; i++) {
                columns.at(0, i) = columns.at(2, i) = line.at(i, 0);
                columns.at(1, i) = line.at(n - 1 - i, 0);
            }
            MMPixmap c = columns.pixmap();
            TIRN::MMS::fx_blurAxis(&c, r.before, r.after, 1);
            Pixels reversed(n, 1);
            for (int i = 0; i < n; i++)
                reversed.at(i, 0) = line.at(n - 1 - i, 0);
            MMPixmap rp = reversed.pixmap();
            TIRN::MMS::fx_blurAxis(&rp, r.before, r.after, 0);
            for (int i = 0; i < n; i++) {
                EXPECT_EQ(out.at(i, 0), columns.at(0, i)) << n << " column at " << i;
                EXPECT_EQ(out.at(i, 0), columns.at(2, i)) << n << " column at " << i;
                EXPECT_EQ(reversed.at(i, 0), columns.at(1, i)) << n << " reversed column at " << i;
            }
        }
    }
    {
        // Without scratch memory a blur leaves the pixels alone.
        Pixels px(12, 12);
        px.at(5, 5) = White;
        const std::vector<uint32_t> before = px.p;
        MMPixmap p = px.pixmap();
        vesktest::TestAllocator allocator;
        allocator.failAfter(0);
        TIRN::MMS::fx_blurAxis(&p, 2, 2, 0);
        TIRN::MMS::fx_blurAxis(&p, 2, 2, 1);
        EXPECT_EQ(before, px.p);
    }
    Pixels small(4, 4, White);
    MMPixmap p = small.pixmap();
    TIRN::MMS::fx_blurAxis(&p, 100000, 3, 1);
    EXPECT_EQ(std::vector<uint32_t>(16, White), small.p);
}

TEST(ElementBufferEffects, WideWindowsDivideExactly)
{
    // Windows of more than 4096 pixels, along a row and down a column,
    // against the definition through prefix sums.
    const int n = 8300;
    const long before = 4100, after = 4000;
    Pixels row(n, 1), column(1, n);
    for (int i = 0; i < n; i++)
        row.at(i, 0) = column.at(0, i) = (uint32_t)(i * 2654435761u) | 0x80000000u;
    std::vector<uint32_t> expected(n);
    for (int shift = 0; shift < 32; shift += 8) {
        std::vector<uint64_t> prefix(n + 1, 0);
        for (int i = 0; i < n; i++)
            prefix[i + 1] = prefix[i] + ((row.at(i, 0) >> shift) & 0xFF);
        for (int i = 0; i < n; i++) {
            const long first = i - before < 0 ? 0 : i - before, last = i + after >= n ? n - 1 : i + after;
            const uint64_t sum = prefix[last + 1] - prefix[first] + ((row.at(i, 0) >> shift) & 0xFF);
            expected[i] |= (uint32_t)(sum / (uint64_t)(last - first + 2)) << shift;
        }
    }
    MMPixmap r = row.pixmap(), c = column.pixmap();
    TIRN::MMS::fx_blurAxis(&r, before, after, 0);
    TIRN::MMS::fx_blurAxis(&c, before, after, 1);
    EXPECT_EQ(expected, row.p);
    EXPECT_EQ(expected, column.p);
}

TEST(ElementBufferEffects, Brightness)
{
    struct Case {
        long factor;
        uint32_t in, out;
    } cases[] = {
        {0x8000, 0x80C86432u, 0x80643219u},  // halves colour, keeps alpha
        {0x20000, 0xFFC86432u, 0xFFFFC864u}, // 200 saturates at 255
        {0x10000, 0xFF123456u, 0xFF123456u},
        {-0x10000, 0xFF123456u, 0xFF000000u}, // a negative factor counts as 0
    };
    for (const Case &c : cases) {
        Pixels px(3, 2, c.in);
        MMPixmap p = px.pixmap();
        TIRN::MMS::fx_brighten(&p, c.factor);
        for (uint32_t v : px.p)
            EXPECT_EQ(c.out, v) << std::hex << c.factor;
    }
}

TEST(ElementBufferEffects, FxChildrenRunInOrderAndAmountZeroOrUnknownTypesDoNothing)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g id='none'><zind:fx zind:fxType='blur' zind:fxAmount='0'/>"
                            "<zind:fx zind:fxType='Blur'/><zind:fx zind:fxType='sharpen' zind:fxData='3'/>"
                            "<zind:fx/></g>"
                            "<g id='blur'><zind:fx zind:fxType='blur'/></g>"
                            "<g id='blurH'><zind:fx zind:fxType='blurH' zind:fxData='2'/></g>"
                            "<g id='blurV'><zind:fx zind:fxType='blurV' zind:fxData='1 3'/></g>"
                            "<g id='both'><zind:fx zind:fxType='blur' zind:fxData='3 1'/>"
                            "<zind:fx zind:fxType='brightness' zind:fxData='2' zind:fxAmount='0.2'/></g>"
                            "<g id='dim'><zind:fx zind:fxType='brightness'/></g>")));
    Pixels source(24, 20);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 24; x++)
            source.at(x, y) = (x * 7 + y * 3) % 5 == 0 ? White : (x > 12 ? 0x80402010u : 0);
    auto filtered = [&](const char *id) {
        Pixels out = source;
        MMPixmap p = out.pixmap();
        TIRN::MMS::applyFilters(&p, s.byId(id));
        return out.p;
    };
    auto direct = [&](void (*steps)(MMPixmap *)) {
        Pixels out = source;
        MMPixmap p = out.pixmap();
        steps(&p);
        return out.p;
    };
    EXPECT_EQ(source.p, filtered("none"));
    EXPECT_EQ(direct([](MMPixmap *p) {
                  TIRN::MMS::fx_blurAxis(p, 4, 4, 0);
                  TIRN::MMS::fx_blurAxis(p, 4, 4, 1);
              }),
              filtered("blur"));
    EXPECT_EQ(direct([](MMPixmap *p) { TIRN::MMS::fx_blurAxis(p, 2, 2, 0); }), filtered("blurH"));
    EXPECT_EQ(direct([](MMPixmap *p) { TIRN::MMS::fx_blurAxis(p, 1, 3, 1); }), filtered("blurV"));
    EXPECT_EQ(direct([](MMPixmap *p) {
                  TIRN::MMS::fx_blurAxis(p, 3, 3, 0);
                  TIRN::MMS::fx_blurAxis(p, 1, 1, 1);
                  TIRN::MMS::fx_brighten(p, 0x20000);
              }),
              filtered("both"));
    EXPECT_EQ(direct([](MMPixmap *p) { TIRN::MMS::fx_brighten(p, 0x8000); }), filtered("dim"));
}

TEST(ElementBuffers, EffectsRunOnTheBufferBeforeItIsComposited)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g zind:buffer='auto'><rect x='20' y='20' width='40' height='40' fill='white'/>"
                            "<zind:fx zind:fxType='brightness'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(0xFF7F7F7Fu, s.pixel(40, 40));
    Scene b(100, 100);
    ASSERT_EQ(0, b.load(svg("<g zind:buffer='auto'><rect x='20' y='20' width='10' height='40' fill='white'/>"
                            "<rect x='40' y='20' width='20' height='40' fill='white'/>"
                            "<zind:fx zind:fxType='blurH' zind:fxData='3'/></g>")));
    ASSERT_EQ(0, b.drawAll());
    EXPECT_EQ(White, b.pixel(50, 40));
    // The blur reaches across the gap between the two rectangles (not out of
    // the group's box).
    EXPECT_EQ(White, b.pixel(25, 40));
    EXPECT_NE(White, b.pixel(29, 40));
    EXPECT_NE(0u, b.pixel(31, 40));
    EXPECT_EQ(0u, b.pixel(35, 40));
}

TEST(ElementBuffers, BoundsModeCompositesNothing)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g zind:buffer='auto'><rect x='20' y='20' width='40' height='40' fill='white'/>"
                            "<zind:fx zind:fxType='brightness'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    std::fill(s.pixels.begin(), s.pixels.end(), 0u);
    s.context.boundsOnly = 1;
    ASSERT_EQ(0, s.renderer.traverse());
    s.context.boundsOnly = 0;
    EXPECT_EQ(std::vector<uint32_t>(s.pixels.size(), 0u), s.pixels);
    EXPECT_EQ(s.pixels.data(), s.context.target.pixels);
    ASSERT_EQ(0, s.renderer.traverse());
    EXPECT_EQ(0xFF7F7F7Fu, s.pixel(40, 40));
}

TEST(ElementBuffers, NestedAndEmptyBufferedGroupsDrawLikeUnbufferedOnes)
{
    // Nested buffers, a buffered group with nothing to draw (its box stays
    // empty: the walk must not measure it for ever), buffered shapes, a
    // stroke, a transform and a gradient.
    const std::string doc =
        svg("<linearGradient id='lg'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
            "</linearGradient>"
            "<g zind:buffer='auto' transform='translate(5 3)'>"
            "<rect x='0' y='0' width='50' height='40' fill='url(#lg)'/>"
            "<g zind:buffer='auto'><circle cx='60' cy='60' r='25' fill='green' stroke='black' stroke-width='3'/>"
            "<g zind:buffer='auto'/></g></g>"
            "<g zind:buffer='opaque'/><rect zind:buffer='auto' x='70' y='5' width='20' height='20' fill='blue'/>");
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(doc));
    ASSERT_EQ(0, s.drawAll());
    // Where a buffer's edge pixels go over other drawing, the buffer's
    // source-over rounds differently from the rasteriser's blending.
    const std::vector<uint32_t> direct = freshDrawing(withoutBuffer(doc));
    EXPECT_EQ("", differences(direct, s.pixels, 2));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ("", differences(direct, s.pixels, 2));
}

TEST(ElementBuffers, PanningMovesTheKeptPixelsWithTheView)
{
    // The bands a pan uncovers take the buffer's pixels at the group's new
    // place; a change after the pan redraws the group where it is now.
    const std::string doc = svg("<g id='g' zind:buffer='auto'><rect id='r' x='-10' y='20' width='50' height='50' "
                                "fill='blue'/><circle cx='70' cy='30' r='15' fill='green'/>"
                                "<zind:fx zind:fxType='blurV' zind:fxData='2'/></g>");
    Scene s(100, 100), expected(100, 100);
    ASSERT_EQ(0, s.load(doc));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_EQ(0, s.renderer.fastPan(12, -7));
    ASSERT_EQ(0, expected.load(doc));
    expected.context.style.viewportMatrix.e += 12 * 0x10000;
    expected.context.style.viewportMatrix.f -= 7 * 0x10000;
    ASSERT_EQ(0, expected.drawAll());
    EXPECT_EQ("", differences(expected.pixels, s.pixels));
    ASSERT_EQ(0, s.set(s.byId("r"), ATTR_fill, "red"));
    ASSERT_EQ(0, expected.set(expected.byId("r"), ATTR_fill, "red"));
    ASSERT_EQ(0, s.redraw());
    ASSERT_EQ(0, expected.drawAll());
    EXPECT_EQ("", differences(expected.pixels, s.pixels));
}

TEST(ElementBuffers, AWalkListingEventTargetsReachesIntoAValidBuffer)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g id='g' zind:buffer='auto'><rect id='a' width='40' height='40' fill='blue'/>"
                            "<rect id='b' x='50' width='40' height='40' fill='blue'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    RecordingListener listener(nullptr, "l");
    TIRN::MMS::Element::addEventListener(s.byId("b"), TIRN::MMS::Event::CLICK, &listener, nullptr, 0, 0);
    ASSERT_TRUE(s.doc()->documentFlags & TIRN::MMS::Document::DF_TARGETS_STALE);
    std::fill(s.pixels.begin(), s.pixels.end(), 0u);
    Recorder rec{&s, {}};
    rec.attach();
    ASSERT_EQ(0, s.renderer.traverse());
    ASSERT_EQ(1, s.doc()->eventTargets.count);
    EXPECT_EQ(s.byId("b"), *(XMLElement **)s.doc()->eventTargets.at(0));
    for (size_t i = 2; i < rec.polls.size(); i++)
        EXPECT_TRUE(rec.polls[i].measuring) << i; // the children draw nothing
    EXPECT_EQ(Blue, s.pixel(20, 20));             // the kept pixels are composited
    EXPECT_EQ(Blue, s.pixel(70, 20));
    EXPECT_EQ(0u, s.pixel(45, 20));
    TIRN::MMS::Element::removeEventListener(s.byId("b"), TIRN::MMS::Event::CLICK, &listener, nullptr, 0);
}

TEST(ElementBuffers, SettingTheBufferToNoneReleasesIt)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g id='g' zind:buffer='auto'><rect width='40' height='40' fill='blue'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    ASSERT_NE(nullptr, findBuffer(s.doc(), s.byId("g")));
    ASSERT_EQ(0, s.set(s.byId("g"), ATTR_zind_buffer, "none"));
    ASSERT_EQ(0, s.redraw());
    EXPECT_EQ(nullptr, findBuffer(s.doc(), s.byId("g")));
    EXPECT_EQ(Blue, s.pixel(20, 20));
}

TEST(ElementBuffers, ADestroyedElementTakesItsBufferAlong)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(svg("<g id='g' zind:buffer='auto'><rect width='40' height='40' fill='blue'/></g>")));
    ASSERT_EQ(0, s.drawAll());
    XMLElement *g = s.byId("g");
    ASSERT_NE(nullptr, findBuffer(s.doc(), g));
    ASSERT_EQ(0, g->parent->removeChild(g));
    TIRN::MMS::Element::destroy(g);
    EXPECT_EQ(nullptr, findBuffer(s.doc(), g));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ(0u, s.pixel(20, 20));
}

TEST(ElementBuffers, ABoxTooBigForABufferIsDrawnStraightOntoTheTarget)
{
    // 4000 x 4000 device pixels would take 64 MB.
    const std::string doc = svg("<g id='g' zind:buffer='auto'><rect x='-2000' y='-2000' width='4000' "
                                "height='4000' fill='blue'/><rect x='10' y='10' width='20' height='20' "
                                "fill='white'/></g>");
    Scene s(100, 100);
    ASSERT_EQ(0, s.load(doc));
    ASSERT_EQ(0, s.drawAll());
    EXPECT_EQ("", differences(freshDrawing(withoutBuffer(doc)), s.pixels));
    ElementBuffer *r = findBuffer(s.doc(), s.byId("g"));
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(nullptr, r->pixmap.pixels);
    uint32_t w = 0, h = 0;
    EXPECT_FALSE(TIRN::MMS::bufferSize(MMRegion{-2000, -2000, 2000, 2000}, &w, &h));
    EXPECT_TRUE(TIRN::MMS::bufferSize(MMRegion{-32767, 0, 32767, 1}, &w, &h));
    EXPECT_EQ(65534u, w);
    EXPECT_TRUE(TIRN::MMS::bufferSize(MMRegion{5, 5, 5, 5}, &w, &h));
    EXPECT_EQ(1u, w);
}

TEST(ElementBuffers, RunningOutOfMemoryAnywhereLeavesCorrectPixelsOrAnInterruptedWalk)
{
    const std::string doc = svg("<rect width='100' height='100' fill='red'/>"
                                "<g zind:buffer='auto' opacity='0.5'><rect x='10' y='10' width='50' height='50' "
                                "fill='white'/><g zind:buffer='opaque'><circle cx='70' cy='70' r='20' "
                                "fill='blue'/></g><zind:fx zind:fxType='blur' zind:fxData='2'/></g>");
    Scene reference(100, 100);
    ASSERT_EQ(0, reference.load(doc));
    ASSERT_EQ(0, reference.drawAll());
    bool completed = false;
    for (int successes = 0; successes < 100 && !completed; successes++) {
        Scene s(100, 100);
        ASSERT_EQ(0, s.load(doc));
        int status;
        {
            vesktest::TestAllocator allocator;
            allocator.failAfter(successes);
            status = s.drawAll();
            EXPECT_EQ(s.pixels.data(), s.context.target.pixels);
            if (status == 0 && allocator.allocations() < successes) {
                EXPECT_EQ(reference.pixels, s.pixels) << successes;
                completed = true; // every allocation succeeded
            }
            TIRN::MMS::releaseAllBuffers(s.doc()); // the allocator's blocks go with it
        }
        // Whatever the walk left, the next one draws the document right,
        // possibly without some buffer.
        if (status != 0) {
            EXPECT_EQ(TIRN::MMS::RS_INTERRUPTED, status) << successes;
        }
        EXPECT_EQ(0, s.drawAll());
        EXPECT_EQ(s.pixels.data(), s.context.target.pixels);
    }
    EXPECT_TRUE(completed);
}

} // namespace
