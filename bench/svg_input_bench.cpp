// Input on documents through the player's calls: a key that moves the
// focus along a ring of 500 focusable elements, and a click hit-tested
// over 1,000 shapes, each beside a brute-force reference in double
// precision (a plain scan over the same geometry, without the engine), and
// one full render of the same document to measure them against (a frame
// of the phone is 66 ms).
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/events/eventlistener.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/element.h"

#include "graphics2d/context/mmcontext.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const int Width = 480, Height = 400;

// The shapes of the documents, kept for the reference: rectangles in user
// space under a per-group translation and scale.
struct Shape {
    double tx, ty, scale; // the group's transform
    double x, y, w, h;    // the rectangle in the group
    bool focusable;
};

std::vector<Shape> shapesOf(int count)
{
    std::vector<Shape> shapes;
    const int columns = 25;
    for (int i = 0; i < count; ++i) {
        const int row = i / columns, column = i % columns;
        Shape s = {column * 19.0, row * 9.5, 1.0 + (i % 3) * 0.25, 1.0, 1.0, 12.0, 6.0, i % 2 == 0 || count <= 500};
        shapes.push_back(s);
    }
    return shapes;
}

std::string documentOf(const std::vector<Shape> &shapes)
{
    std::string s = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(Width) + "' height='" +
                    std::to_string(Height) + "'><g id='all'>";
    for (size_t i = 0; i < shapes.size(); ++i) {
        const Shape &h = shapes[i];
        s += "<g transform='translate(" + std::to_string(h.tx) + " " + std::to_string(h.ty) + ") scale(" +
             std::to_string(h.scale) + ")'><rect x='" + std::to_string(h.x) + "' y='" + std::to_string(h.y) +
             "' width='" + std::to_string(h.w) + "' height='" + std::to_string(h.h) + "' fill='#3366aa'" +
             (h.focusable ? " focusable='true'" : "") + "/></g>";
    }
    return s + "</g></svg>";
}

class Counter : public TIRN::XML::EventListener {
public:
    void handleEvent(TIRN::MMS::Event *) override { ++heard; }
    long heard = 0;
};

struct Screen {
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMPixmap pixmap{};
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player;
    Counter clicks;

    explicit Screen(const std::string &svg) : pixels((size_t)Width * Height)
    {
        pixmap.width = Width;
        pixmap.height = Height;
        pixmap.bytesPerLine = Width * 4;
        pixmap.pixels = pixels.data();
        pixmap.hasAlpha = 1;
        player = MMG_createPlayer(&context, &pixmap);
        MMGDocumentInfo info;
        MMG_createDocument(player, "file:///bench/input.svg", (const uint8_t *)svg.data(), svg.size(), 1, &info);
        MMG_redraw(player, nullptr);
    }
    ~Screen() { MMG_destroyPlayer(player); }
};

// A key moving the focus to the next element of a 500-element ring (back
// to the start after the last).
void BM_KeyToFocusChangeOurs(benchmark::State &state)
{
    Screen screen(documentOf(shapesOf(500)));
    TIRN::MMS::Document *document = MMG_getDocument(screen.player);
    MMG_focus(screen.player, 0);
    for (auto _ : state) {
        TIRN::XML::XMLElement *before = document->focusedElement;
        MMG_focus(screen.player, 0);
        if (document->focusedElement == before) {
            // The end of the ring: start again.
            MMG_setDocumentFocus(screen.player, nullptr);
            MMG_focus(screen.player, 0);
        }
    }
    if (!document->focusedElement)
        state.SkipWithError("no focus");
}
BENCHMARK(BM_KeyToFocusChangeOurs)->Unit(benchmark::kMicrosecond);

// The reference: the next focusable shape after the current one in a list
// of 500, and the focus-change notifications as two calls.
void BM_KeyToFocusChangeReference(benchmark::State &state)
{
    std::vector<Shape> shapes = shapesOf(500);
    size_t current = 0;
    long notified = 0;
    for (auto _ : state) {
        size_t next = current + 1;
        while (next < shapes.size() && !shapes[next].focusable)
            ++next;
        if (next >= shapes.size())
            next = 0;
        notified += (long)current + (long)next; // focusout, focusin
        current = next;
        benchmark::DoNotOptimize(notified);
    }
}
BENCHMARK(BM_KeyToFocusChangeReference)->Unit(benchmark::kMicrosecond);

// Click points spread over the document, inside and between the shapes.
std::vector<std::pair<int, int>> clickPoints()
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 64; ++i)
        points.push_back({(i * 137) % Width, (i * 71) % Height});
    return points;
}

void BM_ClickHitTestOurs(benchmark::State &state)
{
    Screen screen(documentOf(shapesOf(1000)));
    TIRN::MMS::Document *document = MMG_getDocument(screen.player);
    TIRN::MMS::Element::addEventListener(document->firstChild, TIRN::MMS::Event::CLICK, &screen.clicks, nullptr, 0, 0);
    const auto points = clickPoints();
    size_t i = 0;
    for (auto _ : state) {
        const auto &p = points[i++ % points.size()];
        MMG_mouseEvent(screen.player, MMG_CLICK, p.first, p.second);
    }
    state.counters["hits"] = (double)screen.clicks.heard / (double)state.iterations();
}
BENCHMARK(BM_ClickHitTestOurs)->Unit(benchmark::kMicrosecond);

// The reference: every shape, topmost first, its rectangle tested against
// the pixel mapped back through the group's transform, in doubles.
void BM_ClickHitTestReference(benchmark::State &state)
{
    const std::vector<Shape> shapes = shapesOf(1000);
    const auto points = clickPoints();
    size_t i = 0;
    long hits = 0;
    for (auto _ : state) {
        const auto &p = points[i++ % points.size()];
        // The pixel's square (pixel centres at whole device units), as the
        // engine's picking counts any coverage of the pixel.
        const double px = p.first - 0.5, py = p.second - 0.5;
        for (size_t k = shapes.size(); k-- > 0;) {
            const Shape &s = shapes[k];
            const double x1 = (px - s.tx) / s.scale, y1 = (py - s.ty) / s.scale;
            const double x2 = x1 + 1.0 / s.scale, y2 = y1 + 1.0 / s.scale;
            if (x1 < s.x + s.w && x2 > s.x && y1 < s.y + s.h && y2 > s.y) {
                ++hits;
                break;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = (double)hits / (double)state.iterations();
}
BENCHMARK(BM_ClickHitTestReference)->Unit(benchmark::kMicrosecond);

// One full render of each document, the measure of the two above.
void BM_FullRender(benchmark::State &state)
{
    Screen screen(documentOf(shapesOf((int)state.range(0))));
    for (auto _ : state)
        MMG_redraw(screen.player, nullptr);
}
BENCHMARK(BM_FullRender)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
