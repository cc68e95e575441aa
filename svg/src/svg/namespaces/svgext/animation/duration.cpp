#include "svg/namespaces/svgext/animation/duration.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/syntax/numbers.h"

namespace TIRN {
namespace MMS {

using namespace XML;
using namespace DTDNumbers;

namespace {

bool isNumber(const TimingValue &v)
{
    return v.state == TimingValue::NUMBER;
}

TimingValue timingValueOf(const XMLElement *e, uint32_t opcode)
{
    const XMLAttribute *pair = e->getAttributePair(opcode);
    if (!pair)
        return {TimingValue::ABSENT, 0};
    uint32_t word = valueWord(*e->getAttribute(opcode));
    if (pair->kind == VK_TIME)
        /* A clock value past the range read as indefinite. */
        return word >= (uint32_t)XMLIndefiniteTime ? TimingValue{TimingValue::KEYWORD, 0}
                                                   : TimingValue{TimingValue::NUMBER, word};
    if (pair->kind == VK_NUMBER)
        return {TimingValue::NUMBER, word & ~(uint32_t)UNIT_FLAG};
    return {TimingValue::KEYWORD, 0};
}

/* dur x count (16.16) to the nearest ms, or indefinite when the product
 * leaves 32 bits. Rounding keeps a count read a unit low (2.5 as
 * 2.49998) from ending a millisecond early. */
uint32_t repeated(uint32_t dur, uint32_t count)
{
    uint64_t product = ((uint64_t)dur * count + 0x8000) >> 16;
    return product >= IndefiniteDuration ? IndefiniteDuration : (uint32_t)product;
}

} // namespace

uint32_t computeActiveDuration(const DurationAttributes &a, uint32_t *simpleDuration)
{
    uint32_t active = IndefiniteDuration, simple = IndefiniteDuration;
    TimingValue repeatCount = a.repeatCount;
    if (isNumber(repeatCount) && (int32_t)repeatCount.value <= 0)
        repeatCount.state = TimingValue::ABSENT;
    if (repeatCount.state != TimingValue::KEYWORD && a.repeatDur.state != TimingValue::KEYWORD) {
        /* A repeated duration too long for 32 bits stays indefinite. */
        bool repeats = isNumber(repeatCount) && isNumber(a.dur);
        if (repeats) {
            active = repeated(a.dur.value, repeatCount.value);
            simple = a.dur.value;
        }
        if (isNumber(a.repeatDur) && a.repeatDur.value < active) {
            active = a.repeatDur.value;
            repeats = true;
            if (isNumber(a.dur))
                simple = a.dur.value;
        }
        if (!repeats && isNumber(a.dur))
            active = a.dur.value;
    }
    bool both = a.min.state != TimingValue::ABSENT && a.max.state != TimingValue::ABSENT;
    bool ordered = !(isNumber(a.min) && isNumber(a.max) && a.min.value > a.max.value);
    bool raisedByMin = false;
    if (!both || ordered) {
        if (isNumber(a.min) && a.min.value > active) {
            active = a.min.value;
            raisedByMin = true;
        }
        if (isNumber(a.max) && a.max.value <= active) {
            active = a.max.value;
            raisedByMin = false;
        }
    }
    /* A numeric dur is the simple duration, except that without repeat
     * attributes a min past it stretches the one iteration over the active
     * duration. A max over an indefinite repeat does not stretch an
     * iteration (a mend: the repeats would slow down to fill it); only an
     * active duration shorter than dur cuts it. */
    const bool repeatAttributes = repeatCount.state != TimingValue::ABSENT || a.repeatDur.state != TimingValue::ABSENT;
    if (isNumber(a.dur) && !(raisedByMin && !repeatAttributes))
        simple = a.dur.value;
    if (active != IndefiniteDuration && (simple == IndefiniteDuration || simple > active))
        simple = active;
    *simpleDuration = simple;
    return active;
}

uint32_t intervalEnd(uint32_t begin, uint32_t activeDuration, uint32_t endOffset)
{
    uint32_t length = endOffset < activeDuration ? endOffset : activeDuration;
    if (length == IndefiniteDuration)
        return IndefiniteDuration;
    uint64_t end = (uint64_t)begin + length;
    return end >= IndefiniteDuration ? IndefiniteDuration : (uint32_t)end;
}

bool advanceIterations(uint32_t t, uint32_t activeBegin, uint32_t simpleDuration, uint32_t *iterationBegin,
                       uint32_t *iteration)
{
    if (simpleDuration == 0 || simpleDuration == IndefiniteDuration || t < *iterationBegin)
        return false;
    uint32_t elapsed = t - *iterationBegin;
    if (elapsed <= simpleDuration)
        return false;
    *iteration += elapsed / simpleDuration;
    uint64_t next = (uint64_t)activeBegin + (uint64_t)simpleDuration * *iteration;
    *iterationBegin = next >= IndefiniteDuration ? IndefiniteDuration : (uint32_t)next;
    return true;
}

DurationAttributes durationAttributesOf(const XMLElement *e)
{
    DurationAttributes a;
    a.dur = timingValueOf(e, ATTR_dur);
    if (a.dur.state == TimingValue::ABSENT)
        a.dur.state = TimingValue::KEYWORD;
    a.repeatCount = timingValueOf(e, ATTR_repeatCount);
    a.repeatDur = timingValueOf(e, ATTR_repeatDur);
    a.min = timingValueOf(e, ATTR_min);
    a.max = timingValueOf(e, ATTR_max);
    return a;
}

uint32_t getActiveDuration(const XMLElement *e, uint32_t *simpleDuration)
{
    return computeActiveDuration(durationAttributesOf(e), simpleDuration);
}

} // namespace MMS
} // namespace TIRN
