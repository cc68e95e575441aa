// A sink that offers a list of rows (MMSpanSink::gathered) gets the rows of
// a fill partly in the list, which the sweep fills while rows fit, and
// partly through paintRows (rows that do not fit, repeated rows). Drained as
// the context drains it (the list first whenever paintRows is called, and
// once the fill is done), it must give exactly the rows, in the same order,
// that a sink without a list gets one call each.
#include "raster_support.h"

#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/scan/mmgatheredrows.h"
#include "graphics2d/scan/mmscan.h"
#include "graphics2d/status/mmstatus.h"

#include <gtest/gtest.h>

#include <vector>

using namespace TIRN::Graphics2D;
using vesktest::pt;

namespace {

struct Row {
    int32_t y;
    int32_t rows;
    std::vector<MMSpan> spans;
};

bool operator==(const Row &a, const Row &b)
{
    if (a.y != b.y || a.rows != b.rows || a.spans.size() != b.spans.size())
        return false;
    for (size_t i = 0; i < a.spans.size(); ++i) {
        if (a.spans[i].x != b.spans[i].x || a.spans[i].length != b.spans[i].length ||
            a.spans[i].coverage != b.spans[i].coverage)
            return false;
    }
    return true;
}

// Records the calls and list entries a sink gets, in painting order.
struct Recorder {
    std::vector<Row> rows;
    MMGatheredRows list;
    int fromList = 0;
    int called = 0;

    void drain()
    {
        for (uint32_t e = 0; e < list.rowCount; ++e) {
            const MMSpanRow &entry = list.rows[e];
            rows.push_back({ entry.y, 1, { list.spans + entry.first, list.spans + entry.first + entry.count } });
            ++fromList;
        }
        list.clear();
    }

    static void paintRows(void *target, int32_t y, int32_t rows, const MMSpan *spans, uint32_t count)
    {
        Recorder *self = static_cast<Recorder *>(target);
        self->drain();
        self->rows.push_back({ y, rows, { spans, spans + count } });
        ++self->called;
    }
};

// The rows of the shape through a sink without a list and through one with
// a list (its recorder in listed).
void convertBoth(const std::vector<MMPoint2D> &shape, std::vector<Row> &alone, Recorder &listed)
{
    MMStackContext stack{};
    stack.Create(2000);
    MMCoverageLine line{};
    line.Release();
    line.Reserve(1024);
    Recorder plain;
    Recorder &gathering = listed;
    for (Recorder *recorder : { &plain, &gathering }) {
        MMScanJob job{};
        job.shape = MMScanPolygon{ shape.data(), (uint32_t)shape.size() };
        job.antiAliasing = MM_ANTIALIAS_EXACT;
        job.bounds = MMRegion{ 0, 0, 1000, 200 };
        job.surface = job.bounds;
        MMSpanSink sink{ &Recorder::paintRows, recorder };
        if (recorder == &gathering)
            sink.gathered = &recorder->list;
        ASSERT_EQ(mmScanConvert(job, &stack, &line, sink), MM_OK);
        ASSERT_TRUE(vesktest::coverageLineIsClean(line));
        recorder->drain();
    }
    stack.Destroy();
    line.Release();
    alone = plain.rows;
}

// Teeth across the row: rows of many spans, more than a list holds over a
// few rows, and more than one batch of the sweep holds.
std::vector<MMPoint2D> comb(int teeth, double pitch)
{
    std::vector<MMPoint2D> points = { pt(2.5, 190.5), pt(2.5, 150.25) };
    for (int k = 0; k < teeth; ++k) {
        const double x = 4.5 + k * pitch;
        points.push_back(pt(x, 150.25));
        points.push_back(pt(x + pitch * 0.2, 4.75 + k % 7));
        points.push_back(pt(x + pitch * 0.6, 150.25));
    }
    points.push_back(pt(4.5 + teeth * pitch, 150.25));
    points.push_back(pt(4.5 + teeth * pitch, 190.5));
    return points;
}

} // namespace

TEST(GatheredRows, SameRowsInTheSameOrderAsOneCallEach)
{
    const std::vector<std::vector<MMPoint2D>> shapes = {
        // Steep sides, one run between them: held rows, more than a list holds.
        { pt(20.3, 1.5), pt(260.6, 9.25), pt(520.2, 187.7), pt(140.5, 170.5) },
        // Straight sides: repeated rows between single ones.
        vesktest::rectangle(10.25, 3.5, 600.75, 185.25),
        { pt(320, 0.5), pt(630.5, 90), pt(320, 199.5), pt(9.5, 90) },
        comb(40, 6.0),
        comb(160, 6.0),
        // Partly outside the bounds: clipped rows.
        { pt(-50.5, -20.25), pt(1100.5, 30.5), pt(980.25, 260.5), pt(-10.75, 120.5) },
    };
    int fromList = 0, called = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::vector<Row> alone;
        Recorder listed;
        convertBoth(shapes[i], alone, listed);
        ASSERT_FALSE(alone.empty()) << "shape " << i;
        EXPECT_TRUE(alone == listed.rows) << "shape " << i << ": " << alone.size() << " rows alone, "
                                          << listed.rows.size() << " through the list";
        fromList += listed.fromList;
        called += listed.called;
    }
    // Both ways of handing rows over were taken, many times.
    EXPECT_GT(fromList, 500);
    EXPECT_GT(called, 20);
}
