/* BaseAnimation: the timing state of one animation element, as the document
 * clock sees it.
 *
 * The document lists one state per timed element and drives it: set-up,
 * sampling, resetting and replaying for a backward seek, and event-based
 * instance times. Animation timing proper (intervals, repeats, fill, values)
 * replaces this small state; until then a state knows its element, its
 * listed begin times and its simple duration, and counts what it was asked
 * to do so that the clock's order can be seen. */
#ifndef SVG_CORE_ANIMATION_BASEANIMATION_H
#define SVG_CORE_ANIMATION_BASEANIMATION_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct EventTime;
struct XMLElement;
struct XMLBeginEndList;
}
namespace MMS {

struct Document;

struct BaseAnimation {
    enum Flag : uint32_t { INITIALIZED = 0x100 };

    XML::XMLElement *element;
    uint32_t flags;
    /* What the clock asked for, in counts and the last times given. */
    uint32_t initializeCount;
    uint32_t computeCount;
    uint32_t resetCount;
    uint32_t lastComputeTime;
    uint32_t eventTimeCount;
    uint32_t lastEventTime;
    uint32_t hyperlinkCount;

    /* A state for the timed element; null when memory runs out. */
    static BaseAnimation *create(XML::XMLElement *element);
    static void destroy(BaseAnimation *animation);

    /* The element's begin list, or null. */
    const XML::XMLBeginEndList *beginList() const;
    /* The active duration in ms: the simple duration, or 0x7FFFFFFF when it
     * is indefinite. */
    int32_t activeDuration() const;

    void initialize();
    void computeState(uint32_t time, int flag);
    void reset();
    /* Records the listed begin times above 0 into the document's seek list,
     * in time order. */
    void recordTime(Document *document);
    void applyEventTime(XML::EventTime *record, uint32_t time, uint16_t parameter);
    void hyperlink();
};

} // namespace MMS
} // namespace TIRN

#endif
