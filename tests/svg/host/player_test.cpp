// The player: its defaults, the pending-change step, drawing and time,
// the view and its limits, and null handles in every call.
#include "host/screen_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/render/renderer.h"

#include <gtest/gtest.h>

#include <string.h>

using TIRN::Graphics2D::MMMatrix2D;
using TIRN::MMS::Event;
using vesktest::Screen;

namespace {

const char *kSquare = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <rect id="r" x="0" y="0" width="40" height="40" fill="#ff0000"/>
</svg>)svg";

TEST(Player, StartsWithItsDefaults)
{
    TIRN::Graphics2D::MMContext2D *context = MMG_createGC();
    ASSERT_NE(context, nullptr);
    MMGPlayer *player = MMG_createPlayer(context, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->languages, nullptr);
    EXPECT_STREQ(player->languages[0], "en_us");
    EXPECT_STREQ(player->languages[1], "en");
    EXPECT_STREQ(player->languages[2], "fr");
    EXPECT_EQ(player->languages[3], nullptr);
    EXPECT_EQ(player->panRedraw, 1);
    EXPECT_EQ(player->dirtyRectangles, 1);
    EXPECT_EQ(player->discardOnError, 0);
    EXPECT_EQ(player->rightToLeft, 0);
    EXPECT_EQ(player->antiAliasing, 1);
    EXPECT_EQ(player->imageSampling, 1);
    EXPECT_NE(player->hyperlinkListener, nullptr);
    int supported = 0;
    MMG_isSvgSupported(&supported);
    EXPECT_EQ(supported, 2);
    MMG_destroyPlayer(player);
    MMG_destroyGC(context);
}

TEST(Player, DrawsNothingUntilAPixmapWithPixelsArrives)
{
    Screen screen(40, 40, false);
    ASSERT_EQ(screen.load(kSquare), 0);
    EXPECT_EQ(MMG_redraw(screen.player, nullptr), 2);
    TIRN::Graphics2D::MMPixmap empty = screen.pixmap;
    empty.pixels = nullptr;
    MMG_updatePixmap(screen.player, &empty);
    EXPECT_EQ(MMG_redraw(screen.player, nullptr), 2);
    EXPECT_EQ(screen.pixel(20, 20), 0u);
    MMG_updatePixmap(screen.player, &screen.pixmap);
    EXPECT_EQ(MMG_redraw(screen.player, nullptr), 0);
    EXPECT_EQ(screen.pixel(20, 20), 0xFFFF0000u);
}

uint32_t now;
uint32_t timeSource(void *)
{
    return now;
}

TEST(Player, TimeUpdatesNeedATimeSourceAndDrawWhatChanged)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kSquare), 0);
    int state = -1;
    MMG_timeUpdate(screen.player, &state, 0);
    EXPECT_EQ(state, MMG_IDLE);

    MMGCallbacks callbacks = {};
    callbacks.timeSource = timeSource;
    MMG_registerCallbacks(screen.player, &callbacks, nullptr);
    now = 100;
    EXPECT_EQ(MMG_timeUpdate(screen.player, &state, 0), 0);
    EXPECT_EQ(state, MMG_IDLE) << "a still document needs no more ticks";
    // A change is drawn by the next due tick, not before it.
    memset(screen.pixels.data(), 0, screen.pixels.size() * 4);
    screen.byId("r")->attributeMutation(true);
    now = 102;
    MMG_timeUpdate(screen.player, &state, 0);
    EXPECT_EQ(state, MMG_WAITING);
    EXPECT_EQ(screen.pixel(5, 5), 0u);
    now = 200;
    MMG_timeUpdate(screen.player, &state, 0);
    EXPECT_EQ(screen.pixel(5, 5), 0xFFFF0000u);
}

TEST(Player, ACustomViewportOutsideThePixmapDrawsAndHitsNothing)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kSquare), 0);
    screen.listen("r", Event::CLICK);
    memset(screen.pixels.data(), 0, screen.pixels.size() * 4);
    const MMGRect outside = {100 << 16, 100 << 16, 20 << 16, 20 << 16};
    MMG_setViewport(screen.player, &outside);
    EXPECT_EQ(MMG_redraw(screen.player, nullptr), 0);
    EXPECT_EQ(screen.pixel(20, 20), 0u);
    EXPECT_EQ(MMG_mouseEvent(screen.player, MMG_CLICK, 20, 20), 0);
    EXPECT_TRUE(screen.log.empty());
    // Inside the pixmap, the viewport takes the document and the clip.
    const MMGRect inside = {10 << 16, 10 << 16, 20 << 16, 20 << 16};
    MMG_setViewport(screen.player, &inside);
    EXPECT_EQ(MMG_redraw(screen.player, nullptr), 0);
    EXPECT_EQ(screen.pixel(5, 5), 0u);
    EXPECT_EQ(screen.pixel(15, 15), 0xFFFF0000u);
    MMG_mouseEvent(screen.player, MMG_CLICK, 15, 15);
    EXPECT_EQ(screen.log.size(), 1u);
    MMG_setViewport(screen.player, nullptr);
    EXPECT_EQ(MMG_redraw(screen.player, nullptr), 0);
    EXPECT_EQ(screen.pixel(5, 5), 0xFFFF0000u);
}

TEST(Player, ViewCallsChangeTheViewWithinRangeOnly)
{
    struct Case {
        const char *name;
        bool disabled; // zoomAndPan="disable"
        void (*call)(MMGPlayer *);
        bool changes;
    } cases[] = {
        {"zoom", false, [](MMGPlayer *p) { MMG_zoom(p, 2 << 16); }, true},
        {"zoom disabled", true, [](MMGPlayer *p) { MMG_zoom(p, 2 << 16); }, false},
        {"pan", false, [](MMGPlayer *p) { MMG_pan(p, 3 << 16, 0); }, true},
        {"pan disabled", true, [](MMGPlayer *p) { MMG_pan(p, 3 << 16, 0); }, false},
        {"rotate", false, [](MMGPlayer *p) { MMG_rotateCenter(p, 20 << 16, 20 << 16, 90 << 16); }, true},
        {"rotate disabled", true, [](MMGPlayer *p) { MMG_rotateCenter(p, 20 << 16, 20 << 16, 90 << 16); }, false},
        {"set matrix", false, [](MMGPlayer *p) { MMMatrix2D m = {0x20000, 0, 0, 0x20000, 0, 0}; MMG_setMatrix(p, &m); }, true},
        {"set matrix disabled", true, [](MMGPlayer *p) { MMMatrix2D m = {0x20000, 0, 0, 0x20000, 0, 0}; MMG_setMatrix(p, &m); }, false},
        {"zoom by zero", false, [](MMGPlayer *p) { MMG_zoom(p, 0); }, false},
        {"zoom by a negative factor", false, [](MMGPlayer *p) { MMG_zoom(p, -(2 << 16)); }, false},
        {"a huge zoom is refused", false, [](MMGPlayer *p) { MMG_zoom(p, 0x7FFFFFFF); }, false},
        {"a tiny zoom collapsing the view is refused", false, [](MMGPlayer *p) { MMG_zoom(p, 1); }, false},
        {"zoom about a far point is refused", false, [](MMGPlayer *p) { MMG_zoomCenter(p, 0x7FFF0000, 0x7FFF0000, 4 << 16); }, false},
        {"a pan off the 16-bit device is refused", false, [](MMGPlayer *p) { MMG_pan(p, 0x7FFFFFFF, 0x7FFFFFFF); }, false},
        {"a huge matrix is refused", false, [](MMGPlayer *p) { MMMatrix2D m = {0x7FFFFFFF, 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0}; MMG_setMatrix(p, &m); }, false},
        {"rotation about an extreme centre is refused", false, [](MMGPlayer *p) { MMG_rotateCenter(p, INT32_MIN, INT32_MIN, 45 << 16); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen(40, 40);
        std::string svg = kSquare;
        if (c.disabled)
            svg.replace(svg.find("<svg "), 5, "<svg zoomAndPan=\"disable\" ");
        ASSERT_EQ(screen.load(svg), 0);
        const MMMatrix2D before = screen.context.style.viewportMatrix;
        c.call(screen.player);
        EXPECT_EQ(screen.context.style.viewportMatrix != before, c.changes);
        MMG_redraw(screen.player, nullptr);
        MMG_mouseEvent(screen.player, MMG_CLICK, 20, 20);
    }
}

TEST(Player, ZoomTellsTheDocument)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kSquare), 0);
    screen.listen("r", Event::ZOOM);
    MMG_zoomCenter(screen.player, 10 << 16, 10 << 16, 2 << 16);
    EXPECT_EQ(screen.heard(), (std::vector<std::string>{"r:zoom"}));
    // (10, 10) is now the centre of the pixmap.
    EXPECT_EQ(screen.context.style.viewportMatrix.e, 0);
    MMG_reset(screen.player);
    EXPECT_EQ(screen.context.style.viewportMatrix, MMMatrix2D::identity());
}

TEST(Player, AnUnrequestedImageIsHandedBack)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kSquare), 0);
    int image = 0;
    EXPECT_EQ(MMG_imageDecodingCompleted(screen.player, "file:///skins/never.png", &image, 1), &image);
}

TEST(Player, UnbuiltCoordinateCallsSaySo)
{
    testing::internal::CaptureStdout();
    MMG_toUserSpace(nullptr);
    MMG_toViewportSpace(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "MMG_toUserSpace not implemented\nMMG_toViewportSpace not implemented\n");
}

TEST(Player, EveryCallTakesNullHandles)
{
    MMGPreferences preferences = {};
    MMGCallbacks callbacks = {};
    MMGForeignObjectCallbacks foreign = {};
    MMGDocumentInfo info;
    int state = -1;
    MMG_destroyGC(nullptr);
    MMG_interrupt(nullptr, nullptr, nullptr);
    MMG_destroyPlayer(nullptr);
    MMG_setPreferences(nullptr, &preferences);
    MMG_registerCallbacks(nullptr, &callbacks, nullptr);
    MMG_registerForeignObject(nullptr, &foreign);
    MMG_updatePixmap(nullptr, nullptr);
    MMG_setViewport(nullptr, nullptr);
    MMG_isSvgSupported(nullptr);
    EXPECT_EQ(MMG_createDocument(nullptr, "x", (const uint8_t *)"<svg/>", 6, 1, &info), 2);
    EXPECT_EQ(MMG_parseReferencedDocument(nullptr, "x", (const uint8_t *)"<svg/>", 6), nullptr);
    EXPECT_EQ(MMG_loadDocFragment(nullptr, nullptr, 0, nullptr, 0), 2);
    MMG_destroyDocument(nullptr);
    EXPECT_EQ(MMG_addReferencedDocument(nullptr, "x", nullptr), 2);
    EXPECT_EQ(MMG_externalRequestCompleted(nullptr, nullptr, nullptr, nullptr, 0), 2);
    int pixmap = 0;
    EXPECT_EQ(MMG_imageDecodingCompleted(nullptr, nullptr, &pixmap, 1), &pixmap);
    EXPECT_EQ(MMG_getDocument(nullptr), nullptr);
    EXPECT_EQ(MMG_timeUpdate(nullptr, &state, 0), 0);
    EXPECT_EQ(state, MMG_IDLE);
    EXPECT_EQ(MMG_timeUpdate(nullptr, nullptr, 0), 0);
    EXPECT_EQ(MMG_redraw(nullptr, nullptr), 0);
    EXPECT_EQ(MMG_getDrawingTime(nullptr), 0u);
    MMG_seekTime(nullptr, 10);
    MMG_pause(nullptr, 1);
    MMG_reset(nullptr);
    MMG_zoom(nullptr, 0x20000);
    MMG_zoomCenter(nullptr, 0, 0, 0x20000);
    MMG_rotateCenter(nullptr, 0, 0, 0x10000);
    MMG_setMatrix(nullptr, nullptr);
    MMG_pan(nullptr, 0x10000, 0);
    EXPECT_EQ(MMG_keyEvent(nullptr, 0, 1), 0);
    EXPECT_EQ(MMG_mouseEvent(nullptr, 0, 1, 1), 0);
    EXPECT_EQ(MMG_focus(nullptr, 0), 0);
    MMG_setDocumentFocus(nullptr, nullptr);

    // A player without context or document answers the same way, and a
    // referenced document needs a document to go to.
    MMGPlayer *player = MMG_createPlayer(nullptr, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(MMG_addReferencedDocument(player, "x", nullptr), 2);
    EXPECT_EQ(MMG_redraw(player, nullptr), 0);
    EXPECT_EQ(MMG_mouseEvent(player, 0, 1, 1), 0);
    EXPECT_EQ(MMG_keyEvent(player, 0, 1), 0);
    EXPECT_EQ(MMG_focus(player, 0), 0);
    MMG_zoom(player, 0x20000);
    MMG_pan(player, 0x10000, 0);
    MMG_setMatrix(player, nullptr);
    MMG_destroyPlayer(player);
}

TEST(Player, PreferencesReachTheDocument)
{
    Screen screen(40, 40);
    ASSERT_EQ(screen.load(kSquare), 0);
    static const char *const languages[] = {"de", nullptr};
    MMGPreferences preferences = {languages, 0, 0, 0, 1, 0, 2, 0};
    MMG_setPreferences(screen.player, &preferences);
    EXPECT_EQ(screen.doc()->host.languages, languages);
    EXPECT_EQ(screen.doc()->host.rightToLeft, 1);
    EXPECT_EQ(screen.doc()->documentFlags & TIRN::MMS::Document::DF_DIRTY_RECTANGLES, 0u);
    MMG_redraw(screen.player, nullptr);
    EXPECT_EQ(screen.context.style.imageSampling, 2);
}

} // namespace

namespace {

const char *kCorner = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
  <circle cx="30" cy="30" r="6" fill="#0000ff"/>
</svg>)svg";

TEST(Player, PanningScrollsAsARedrawOfTheMovedViewWouldDraw)
{
    for (bool custom : {false, true}) {
        SCOPED_TRACE(custom ? "custom viewport" : "whole pixmap");
        Screen panned(40, 40), moved(40, 40);
        ASSERT_EQ(panned.load(kCorner), 0);
        ASSERT_EQ(moved.load(kCorner), 0);
        const MMGRect viewport = {0, 0, 40 << 16, 40 << 16};
        if (custom) {
            MMG_setViewport(panned.player, &viewport);
            MMG_setViewport(moved.player, &viewport);
        }
        MMG_pan(panned.player, 5 << 16, -(3 << 16));
        MMG_pan(panned.player, -(2 << 16), 0);
        const MMMatrix2D shift = {0x10000, 0, 0, 0x10000, 3 << 16, -(3 << 16)};
        MMG_setMatrix(moved.player, &shift);
        MMG_redraw(moved.player, nullptr);
        EXPECT_EQ(panned.pixels, moved.pixels);
        EXPECT_EQ(panned.pixel(4, 4), 0xFFFF0000u);
        EXPECT_EQ(panned.pixel(1, 4), 0u);
        // The pan stays for the next drawing.
        MMG_redraw(panned.player, nullptr);
        EXPECT_EQ(panned.pixels, moved.pixels);
    }
}

} // namespace
