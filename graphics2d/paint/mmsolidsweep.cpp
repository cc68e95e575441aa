/* The coverage sweep of a solid fill: each span is painted as the sweep
 * finds it (mmsolidfill.h), and kept only for rows the converter repeats. */
#include "graphics2d/paint/mmsolidfill.h"
#include "graphics2d/scan/mmcoverage.h"
#include "graphics2d/scan/mmsweep.h"

#include <algorithm>

namespace TIRN {
namespace Graphics2D {

namespace {

struct SolidSpan {
    static void paint(const sweep::SpanWriter &out, int32_t x, int32_t length, int32_t coverage)
    {
        mmPaintSolidSpan(*out.solid, out.row, x, length, coverage);
    }
};

} // namespace

/* Apart from sweepBatches, whose registers it would take if the two were
 * one function. */
void MMCoverageLine::sweepSolid(int32_t y, const MMSpanSink &sink, int32_t paintEnd, bool keepForReplay)
{
    replaySpans = 0;
    replayable = keepForReplay;
    if (isEmpty())
        return;
    sweep::SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink,
                           sink.solid, mmSolidFillRow(*sink.solid, y) };
    const bool within = isWithin(out.paintRight);
    if (keepForReplay)
        sweep::sweepRow<sweep::SpanOut::PaintAndKeep, SolidSpan>(out, within, cells, cover, marks, spanMin >> 5,
                                                                  spanMax >> 5);
    else
        sweep::sweepRow<sweep::SpanOut::Paint, SolidSpan>(out, within, cells, cover, marks, spanMin >> 5,
                                                           spanMax >> 5);
    endSweep(out.count, keepForReplay && out.batches <= 1);
}

/* sweepSolid of a row that holds only a held pair: its three spans at most
 * are painted as they are made, without the accumulators. */
void MMCoverageLine::sweepHeldSolid(int32_t y, const MMSpanSink &sink, int32_t paintEnd, bool keepForReplay)
{
    holding = false;
    replaySpans = 0;
    replayable = keepForReplay;
    sweep::SpanWriter out{ spans, 0, 0, 0, 0, origin, paintLeft, std::min(paintRight, paintEnd), y, &sink,
                           sink.solid, mmSolidFillRow(*sink.solid, y) };
    const bool within = isHeldWithin(out.paintRight);
    if (keepForReplay)
        sweep::sweepPairRow<sweep::SpanOut::PaintAndKeep, SolidSpan>(out, within, held);
    else
        sweep::sweepPairRow<sweep::SpanOut::Paint, SolidSpan>(out, within, held);
    endSweep(out.count, keepForReplay && out.batches <= 1);
}

} // namespace Graphics2D
} // namespace TIRN
