// Bounding boxes and box layout: getBBox of a group of 1,000 shapes, the
// layout of a row of 200 children and of a column of 50 rows of 5, each
// beside a double-precision computation of the same boxes over the same
// element tree (the answers are checked to agree within 1/65536 per unit
// first); and the layout of a 100-row list against the 66 ms of a frame at
// 15 frames per second.
#include "ratio_reporter.h"

#include "svg/namespaces/core/bbox/elementbox.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/layout/boxlayout.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/model/xmlidmap.h"
#include "svg/namespaces/core/render/renderer.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/context/mmcontext.h"
#include "graphics2d/path/mmpath.h"

#include <benchmark/benchmark.h>

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

using namespace TIRN::MMS::DTDNumbers;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::XML::XMLElement;

namespace {

const char *Head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:zind='urn:vesk:svg:zind' width='2400' height='2400'>";

// 1,000 shapes of five kinds in groups of 10, each group moved and scaled
// by values that 16.16 holds exactly.
std::string shapesDocument()
{
    std::string s = Head;
    s += "<g id='m'>";
    for (int group = 0; group < 100; group++) {
        const int gx = group % 10 * 37, gy = group / 10 * 41;
        s += "<g transform='translate(" + std::to_string(gx) + " " + std::to_string(gy) + ") scale(" +
             (group % 3 == 0 ? "0.5" : group % 3 == 1 ? "2" : "1.25") + ")'>";
        for (int i = 0; i < 10; i++) {
            const std::string a = std::to_string(i * 3 + group % 7), b = std::to_string(i * 2 + 1);
            switch (i % 5) {
            case 0: s += "<rect x='" + a + "' y='" + b + "' width='7.5' height='3.25'/>"; break;
            case 1: s += "<circle cx='" + a + "' cy='" + b + "' r='2.5'/>"; break;
            case 2: s += "<line x1='" + a + "' y1='" + b + "' x2='" + b + "' y2='" + a + "'/>"; break;
            case 3: s += "<polygon points='" + a + "," + b + " " + b + "," + a + " 1,2'/>"; break;
            default: s += "<path d='M" + a + " " + b + " L" + b + " 9 L3 " + a + " Z'/>"; break;
            }
        }
        s += "</g>";
    }
    return s + "</g></svg>";
}

// A row of 200 children (every 40th stretches), and a column of 50 rows of
// 5 fixed children.
std::string rowDocument()
{
    std::string s = Head;
    s += "<g id='m' zind:layout='hbox' zind:spacing='2'>";
    for (int i = 0; i < 200; i++) {
        if (i % 40 == 7)
            s += "<rect zind:stretch='" + std::to_string(1 + i % 3) + "' width='1' height='1'/>";
        else
            s += "<rect width='" + std::to_string(3 + i % 7) + "' height='" + std::to_string(2 + i % 5) + "'/>";
    }
    return s + "</g></svg>";
}

std::string columnDocument(int rows, int perRow)
{
    std::string s = Head;
    s += "<g id='m' zind:layout='vbox' zind:spacing='1.5'>";
    for (int r = 0; r < rows; r++) {
        s += "<g zind:layout='hbox' zind:spacing='3'>";
        for (int i = 0; i < perRow; i++)
            s += "<rect width='" + std::to_string(10 + (r + i) % 9) + "' height='" + std::to_string(12 + (r * i) % 5) +
                 "'/>";
        s += "</g>";
    }
    return s + "</g></svg>";
}

struct Scene {
    std::vector<uint32_t> pixels;
    TIRN::Graphics2D::MMContext2D context;
    MMGPlayer *player = nullptr;
    TIRN::MMS::Renderer renderer{};
    XMLElement *measured = nullptr;

    explicit Scene(const std::string &text) : pixels((size_t)2400 * 16)
    {
        context.target.width = 2400;
        context.target.height = 2400;
        context.target.bytesPerLine = 2400 * 4;
        context.target.pixels = pixels.data();
        context.style.deviceClip = {0, 0, 2400, 16};
        player = MMG_createPlayer(&context);
        MMGDocumentInfo info;
        if (MMG_createDocument(player, "file:///bench.svg", (const uint8_t *)text.data(), text.size(), 1, &info) != 0 ||
            renderer.initialize(player->document, &context) != 0)
            return;
        const TIRN::XML::XMLIdmapEntry *entry = player->document->idMap.getObject("m");
        measured = entry ? static_cast<XMLElement *>(entry->object) : nullptr;
    }
    ~Scene()
    {
        renderer.deinitialize();
        MMG_destroyPlayer(player);
    }

    // One layout of the measured group as the walk runs it: applied first.
    void layout()
    {
        TIRN::MMS::MMDimension size = {TIRN::MMS::LayoutSizeUnset, TIRN::MMS::LayoutSizeUnset};
        renderer.preAction(measured);
        const TIRN::XML::XMLAttrData *keyword = measured->getAttribute(ATTR_zind_layout);
        const bool vertical = keyword && TIRN::XML::valueWord(*keyword) == KW_vbox;
        TIRN::MMS::applyLayout(&renderer, measured, vertical ? TIRN::MMS::BOX_VERTICAL : TIRN::MMS::BOX_HORIZONTAL, &size);
        renderer.postAction(measured);
    }
};

double number(const XMLElement *e, uint32_t opcode)
{
    const TIRN::XML::XMLAttrData *v = e->getAttribute(opcode);
    return v ? (double)(int32_t)(TIRN::XML::valueWord(*v) & ~0x1Fu) / 65536.0 : 0;
}

// ---- the double-precision reference ----

struct Affine {
    double a, b, c, d, e, f;
    void map(double x, double y, double *ox, double *oy) const
    {
        *ox = a * x + c * y + e;
        *oy = b * x + d * y + f;
    }
    Affine then(const Affine &m) const // this first, then m
    {
        return {m.a * a + m.c * b, m.b * a + m.d * b, m.a * c + m.c * d, m.b * c + m.d * d, m.a * e + m.c * f + m.e,
                m.b * e + m.d * f + m.f};
    }
};

struct Box {
    double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
    void add(double x, double y)
    {
        x1 = fmin(x1, x), y1 = fmin(y1, y), x2 = fmax(x2, x), y2 = fmax(y2, y);
    }
    void addMapped(const Affine &m, double bx1, double by1, double bx2, double by2)
    {
        double x, y;
        m.map(bx1, by1, &x, &y), add(x, y);
        m.map(bx1, by2, &x, &y), add(x, y);
        m.map(bx2, by1, &x, &y), add(x, y);
        m.map(bx2, by2, &x, &y), add(x, y);
    }
};

Affine transformOf(const XMLElement *e)
{
    const TIRN::XML::XMLAttribute *pair = e->getAttributePair(ATTR_transform);
    if (!pair || pair->kind != TIRN::XML::VK_MATRIX)
        return {1, 0, 0, 1, 0, 0};
    const auto *m = TIRN::XML::valuePointer<TIRN::Graphics2D::MMMatrix2D>(*e->getAttribute(ATTR_transform));
    return {m->a / 65536.0, m->b / 65536.0, m->c / 65536.0, m->d / 65536.0, m->e / 65536.0, m->f / 65536.0};
}

void referenceBox(const XMLElement *e, const Affine &m, Box *box)
{
    Box own;
    switch (e->type) {
    case ELEM_g:
        for (const XMLElement *c = e->firstChild; c; c = c->nextSibling)
            referenceBox(c, transformOf(c).then(m), box);
        return;
    case ELEM_rect: {
        const double x = number(e, ATTR_x), y = number(e, ATTR_y);
        own.add(x, y), own.add(x + number(e, ATTR_width), y + number(e, ATTR_height));
        break;
    }
    case ELEM_circle: {
        const double cx = number(e, ATTR_cx), cy = number(e, ATTR_cy), r = number(e, ATTR_r);
        own.add(cx - r, cy - r), own.add(cx + r, cy + r);
        break;
    }
    case ELEM_line:
        own.add(number(e, ATTR_x1), number(e, ATTR_y1)), own.add(number(e, ATTR_x2), number(e, ATTR_y2));
        break;
    case ELEM_polygon: {
        const auto *list = TIRN::XML::valuePointer<TIRN::XML::XMLNumberList>(*e->getAttribute(ATTR_points));
        for (uint32_t i = 0; i + 1 < list->count; i += 2)
            own.add((list->numbers[i] & ~0x1F) / 65536.0, (list->numbers[i + 1] & ~0x1F) / 65536.0);
        break;
    }
    case ELEM_path: {
        const auto *path = TIRN::XML::valuePointer<TIRN::Graphics2D::MMPath>(*e->getAttribute(ATTR_d));
        for (uint32_t i = 0; i < path->pointCount; i++)
            own.add(path->points[i].x / 65536.0, path->points[i].y / 65536.0);
        break;
    }
    default:
        return;
    }
    box->addMapped(m, own.x1, own.y1, own.x2, own.y2);
}

// The placements of a row or column laid out in doubles: children's main
// sizes (rects, or rows of rects laid out the other way), spacing after a
// child that takes room, stretch weights sharing the room left.
struct Placed {
    std::vector<double> at;
    double total = 0, cross = 0;
};

void referenceLayout(const XMLElement *g, bool vertical, double room, Placed *out)
{
    const double spacing = number(g, ATTR_zind_spacing);
    std::vector<double> main;
    std::vector<double> weight;
    std::vector<bool> spaced;
    out->at.clear();
    out->total = out->cross = 0;
    double weights = 0;
    for (const XMLElement *c = g->firstChild; c; c = c->nextSibling) {
        double m = 0, x = 0, w = 0;
        if (c->type == ELEM_g) {
            Placed inner;
            referenceLayout(c, !vertical, room, &inner);
            m = inner.cross, x = inner.total;
        } else if (const TIRN::XML::XMLAttrData *s = c->getAttribute(ATTR_zind_stretch)) {
            w = floor((int32_t)(TIRN::XML::valueWord(*s) & ~0x1Fu) / 65536.0);
        } else {
            m = number(c, vertical ? ATTR_height : ATTR_width);
            x = number(c, vertical ? ATTR_width : ATTR_height);
        }
        const bool counts = c->nextSibling && (w > 0 || m > 0);
        out->total += m + (counts ? spacing : 0);
        out->cross = fmax(out->cross, x);
        weights += w;
        main.push_back(m), weight.push_back(w), spaced.push_back(counts);
    }
    const double unit = weights > 0 ? (room - out->total) / weights : 0;
    double offset = 0;
    for (size_t i = 0; i < main.size(); i++) {
        out->at.push_back(offset);
        offset += (weight[i] > 0 ? fmax(0, unit * weight[i]) : main[i]) + (spaced[i] ? spacing : 0);
    }
}

// ---- agreement, checked once before timing ----

bool agrees(double ours, double reference)
{
    return fabs(ours - reference) <= fmax(1.0, fabs(reference)) / 65536.0;
}

bool boxesAgree(Scene &scene)
{
    MMFixedRegion ours;
    if (TIRN::MMS::getBBox(&scene.renderer, scene.measured, &ours) != 0)
        return false;
    Box reference;
    referenceBox(scene.measured, {1, 0, 0, 1, 0, 0}, &reference);
    return agrees(ours.x1 / 65536.0, reference.x1) && agrees(ours.y1 / 65536.0, reference.y1) &&
           agrees(ours.x2 / 65536.0, reference.x2) && agrees(ours.y2 / 65536.0, reference.y2);
}

double placementOf(const XMLElement *e, bool vertical)
{
    const TIRN::XML::XMLAttrData *v = e->getAttribute(ATTR_zind_transform);
    const auto *m = v ? TIRN::XML::valuePointer<TIRN::Graphics2D::MMMatrix2D>(*v) : nullptr;
    return m ? (vertical ? m->f : m->e) / 65536.0 : NAN;
}

bool placementsAgree(Scene &scene, bool vertical)
{
    scene.layout();
    Placed reference;
    referenceLayout(scene.measured, vertical, 2400, &reference);
    size_t i = 0;
    for (const XMLElement *c = scene.measured->firstChild; c; c = c->nextSibling, i++) {
        if (!agrees(placementOf(c, vertical), reference.at[i]))
            return false;
        if (c->type != ELEM_g)
            continue;
        Placed inner;
        referenceLayout(c, !vertical, 2400, &inner);
        size_t k = 0;
        for (const XMLElement *d = c->firstChild; d; d = d->nextSibling, k++)
            if (!agrees(placementOf(d, !vertical), inner.at[k]))
                return false;
    }
    return true;
}

// ---- the benchmarks ----

void BM_BBoxOurs(benchmark::State &state)
{
    Scene scene(shapesDocument());
    if (!scene.measured || !boxesAgree(scene)) {
        state.SkipWithError("the boxes disagree with the reference");
        return;
    }
    MMFixedRegion box;
    for (auto _ : state) {
        TIRN::MMS::getBBox(&scene.renderer, scene.measured, &box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_BBoxOurs)->Name("Box/bbox1000/ours")->Unit(benchmark::kMicrosecond);

void BM_BBoxDouble(benchmark::State &state)
{
    Scene scene(shapesDocument());
    for (auto _ : state) {
        Box box;
        referenceBox(scene.measured, {1, 0, 0, 1, 0, 0}, &box);
        benchmark::DoNotOptimize(box);
    }
}
BENCHMARK(BM_BBoxDouble)->Name("Box/bbox1000/double")->Unit(benchmark::kMicrosecond);

void layoutOurs(benchmark::State &state, const std::string &text, bool vertical)
{
    Scene scene(text);
    if (!scene.measured || !placementsAgree(scene, vertical)) {
        state.SkipWithError("the placements disagree with the reference");
        return;
    }
    for (auto _ : state)
        scene.layout();
}

void layoutDouble(benchmark::State &state, const std::string &text, bool vertical)
{
    Scene scene(text);
    Placed placed;
    for (auto _ : state) {
        referenceLayout(scene.measured, vertical, 2400, &placed);
        benchmark::DoNotOptimize(placed.at.data());
    }
}

void BM_RowOurs(benchmark::State &state) { layoutOurs(state, rowDocument(), false); }
void BM_RowDouble(benchmark::State &state) { layoutDouble(state, rowDocument(), false); }
void BM_ColumnOurs(benchmark::State &state) { layoutOurs(state, columnDocument(50, 5), true); }
void BM_ColumnDouble(benchmark::State &state) { layoutDouble(state, columnDocument(50, 5), true); }
BENCHMARK(BM_RowOurs)->Name("Box/hbox200/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowDouble)->Name("Box/hbox200/double")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnOurs)->Name("Box/vbox50x5/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColumnDouble)->Name("Box/vbox50x5/double")->Unit(benchmark::kMicrosecond);

// A list of 100 rows of an icon, two labels and a stretch between them,
// laid out as a frame would: its time against the 66.7 ms of a frame at 15
// frames per second (the counter frame_share: below 1, fits).
void BM_ListFrame(benchmark::State &state)
{
    std::string s = Head;
    s += "<g id='m' zind:layout='vbox' zind:spacing='2'>";
    for (int r = 0; r < 100; r++)
        s += "<g zind:layout='hbox' zind:spacing='4'><rect width='24' height='24'/><rect width='" +
             std::to_string(80 + r % 40) + "' height='14'/><rect zind:stretch='1' width='1' height='1'/>"
             "<rect width='30' height='14'/></g>";
    s += "</g></svg>";
    Scene scene(s);
    if (!scene.measured) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state)
        scene.layout();
    // (1/15 x iterations / seconds) inverted: seconds per layout over the
    // seconds of a frame.
    state.counters["frame_share"] = benchmark::Counter(
        1.0 / 15, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListFrame)->Name("Box/list100/frame")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("median", {{"ours", "double"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
