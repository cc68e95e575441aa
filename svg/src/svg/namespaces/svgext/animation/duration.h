/* Simple and active durations of a timed element from dur, repeatCount,
 * repeatDur, min and max. */
#ifndef SVG_SVGEXT_ANIMATION_DURATION_H
#define SVG_SVGEXT_ANIMATION_DURATION_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

/* Durations in ms; this one stands for indefinite. */
static constexpr uint32_t IndefiniteDuration = 0xFFFFFFFFu;

/* One timing attribute as the durations see it. */
struct TimingValue {
    enum State : uint8_t { ABSENT, KEYWORD, NUMBER };
    uint8_t state;
    uint32_t value; /* ms, or a 16.16 count for repeatCount */
};

struct DurationAttributes {
    TimingValue dur, repeatCount, repeatDur, min, max;
};

/* The active duration, with the simple duration in *simpleDuration; either
 * may be IndefiniteDuration. A product that leaves 32 bits is indefinite
 * rather than wrapping round to a short time, and a repeatCount that is not
 * above 0 repeats nothing (it is ignored). */
uint32_t computeActiveDuration(const DurationAttributes &a, uint32_t *simpleDuration);

/* The durations of the element e from its attributes: an absent dur and
 * keywords such as "indefinite" count as keywords. */
DurationAttributes durationAttributesOf(const XML::XMLElement *e);
uint32_t getActiveDuration(const XML::XMLElement *e, uint32_t *simpleDuration);

/* The end of an interval that begins at begin: begin plus the active
 * duration, or plus the time to the end list's next listed end when that
 * comes sooner (endOffset, IndefiniteDuration when none). Indefinite when
 * either is and no end comes, and when the sum leaves 32 bits. */
uint32_t intervalEnd(uint32_t begin, uint32_t activeDuration, uint32_t endOffset);

/* The iteration in progress at time t of an interval begun at activeBegin:
 * when more than a simple duration has passed since *iterationBegin, the
 * completed iterations are added to *iteration, *iterationBegin moves to
 * the start of the one now running, and the answer is true (one repeat
 * however many passed). A zero or indefinite simple duration never
 * repeats. */
bool advanceIterations(uint32_t t, uint32_t activeBegin, uint32_t simpleDuration, uint32_t *iterationBegin,
                       uint32_t *iteration);

} // namespace MMS
} // namespace TIRN

#endif
