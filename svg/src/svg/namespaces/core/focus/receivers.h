/* Frames of the document's receiver list.
 *
 * A delivery lists the elements it will reach in the document's receiver
 * list, and listeners may start further deliveries (a click listener that
 * moves the focus) or destroy elements. Each delivery therefore keeps a
 * frame: a null separator followed by its elements, above the frames of the
 * deliveries it runs inside. Destroying an element takes it out of every
 * frame, so a delivery only ever reaches live elements; it reads its frame
 * again after every listener call. */
#ifndef SVG_CORE_FOCUS_RECEIVERS_H
#define SVG_CORE_FOCUS_RECEIVERS_H

#include <stdint.h>

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

struct Document;
struct Event;

class ReceiverFrame {
public:
    /* Opens a frame above the open ones; ok() is false when memory ran
     * out (the frame is then empty and takes nothing). */
    explicit ReceiverFrame(Document *document);
    /* Closes the frame and every frame above it. */
    ~ReceiverFrame();
    ReceiverFrame(const ReceiverFrame &) = delete;
    ReceiverFrame &operator=(const ReceiverFrame &) = delete;

    bool ok() const { return mDepth != 0; }
    /* Appends an element; false when memory runs out. */
    bool append(XML::XMLElement *element);
    /* The live elements of the frame. */
    uint32_t count() const;
    XML::XMLElement *at(uint32_t index) const;
    /* The place of element in the frame, -1 when it is not there (any
     * more). */
    int32_t indexOf(const XML::XMLElement *element) const;
    void clear();

private:
    /* Index of the frame's first element in the list, and its end. */
    uint32_t begin() const;
    uint32_t end(uint32_t from) const;

    Document *mDocument;
    uint32_t mDepth; /* the frame's separator is the mDepth-th null */
};

/* Appends element and its ancestors below the document; false when memory
 * runs out. */
bool appendChain(ReceiverFrame &frame, XML::XMLElement *element);

/* Delivers event to the frame's elements in order from index from, until
 * the element stop (not included), the event's delivery ends or a listener
 * sets the document's dispatching flag; with ownTargets each element is
 * the event's target. Answers the frame index where delivery stopped (the
 * count when the frame ran out). */
uint32_t deliverAlong(ReceiverFrame &frame, Event *event, uint32_t from, const XML::XMLElement *stop,
                      bool ownTargets);

} // namespace MMS
} // namespace TIRN

#endif
