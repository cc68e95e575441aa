/* The document's list of upcoming interval end times: every interval that
 * begins puts its end there, so that a host can wake up for the next end
 * without ticking in between. Sorted, without duplicates, and only ever
 * holding times later than the clock (passed ones are dropped as new ones
 * arrive). Seeks replay without recording; the list is made again from the
 * animations' pending ends when a seek is over. */
#ifndef SVG_SVGEXT_ANIMATION_ENDTIMES_H
#define SVG_SVGEXT_ANIMATION_ENDTIMES_H

#include <stdint.h>

namespace TIRN {
namespace MMS {

struct Document;
struct TimeList;

/* Inserts time in order unless it is there already or not later than
 * clock; entries not later than clock leave first. Answers 0, or 1 when
 * memory runs out (the list is unchanged then). */
int insertUpcomingTime(TimeList *times, uint32_t time, uint32_t clock);

/* The first upcoming end later than the document's clock, or 0xFFFFFFFF. */
uint32_t nextUpcomingEndTime(const Document *document);

/* Makes the list again from the pending ends of the running intervals
 * (after a seek, which records nothing on its way). */
void rebuildUpcomingEndTimes(Document *document);

/* Frees the list's storage. */
void releaseUpcomingEndTimes(Document *document);

} // namespace MMS
} // namespace TIRN

#endif
