#include "svg/namespaces/core/focus/receivers.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/model/element.h"

namespace TIRN {
namespace MMS {

using XML::XMLElement;

namespace {

XMLElement *entryAt(const Graphics2D::MMVector &list, uint32_t index)
{
    return *(XMLElement **)list.at((uint16_t)index);
}

uint32_t separators(const Graphics2D::MMVector &list)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < list.count; ++i)
        n += entryAt(list, i) == nullptr;
    return n;
}

} // namespace

ReceiverFrame::ReceiverFrame(Document *document) : mDocument(document), mDepth(0)
{
    XMLElement *separator = nullptr;
    if (document && document->eventReceivers.push(&separator) == 0)
        mDepth = separators(document->eventReceivers);
}

ReceiverFrame::~ReceiverFrame()
{
    if (!mDepth)
        return;
    mDocument->eventReceivers.count = (uint16_t)(begin() - 1);
}

uint32_t ReceiverFrame::begin() const
{
    const Graphics2D::MMVector &list = mDocument->eventReceivers;
    uint32_t seen = 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        if (entryAt(list, i) == nullptr && ++seen == mDepth)
            return i + 1;
    }
    return list.count + 1; /* cannot happen: separators are never removed */
}

uint32_t ReceiverFrame::end(uint32_t from) const
{
    const Graphics2D::MMVector &list = mDocument->eventReceivers;
    uint32_t i = from;
    while (i < list.count && entryAt(list, i) != nullptr)
        ++i;
    return i;
}

bool ReceiverFrame::append(XMLElement *element)
{
    if (!mDepth || !element)
        return false;
    /* Only the topmost frame grows; an inner delivery's frame is closed
     * before its outer one appends again. */
    if (end(begin()) != mDocument->eventReceivers.count)
        return false;
    return mDocument->eventReceivers.push(&element) == 0;
}

uint32_t ReceiverFrame::count() const
{
    if (!mDepth)
        return 0;
    const uint32_t from = begin();
    return end(from) - from;
}

XMLElement *ReceiverFrame::at(uint32_t index) const
{
    if (!mDepth)
        return nullptr;
    const uint32_t from = begin();
    return from + index < end(from) ? entryAt(mDocument->eventReceivers, from + index) : nullptr;
}

int32_t ReceiverFrame::indexOf(const XMLElement *element) const
{
    if (!mDepth || !element)
        return -1;
    const uint32_t from = begin(), to = end(from);
    for (uint32_t i = from; i < to; ++i) {
        if (entryAt(mDocument->eventReceivers, i) == element)
            return (int32_t)(i - from);
    }
    return -1;
}

void ReceiverFrame::clear()
{
    if (mDepth)
        mDocument->eventReceivers.count = (uint16_t)begin();
}

bool appendChain(ReceiverFrame &frame, XMLElement *element)
{
    for (XMLElement *at = element; at && !at->isDocument(); at = at->parent) {
        if (!frame.append(at))
            return false;
    }
    return true;
}

uint32_t deliverAlong(ReceiverFrame &frame, Event *event, uint32_t from, const XMLElement *stop, bool ownTargets)
{
    uint32_t i = from;
    while (i < frame.count()) {
        XMLElement *element = frame.at(i);
        if (element == stop)
            return i;
        if (element->ownerDocument && (element->ownerDocument->documentFlags & Document::DF_DISPATCHING))
            return i;
        if (ownTargets)
            event->target = element;
        Element::executeListeners(element, event);
        const int32_t now = frame.indexOf(element);
        if (event->deliveryEnded())
            return now >= 0 ? (uint32_t)now : i;
        i = now >= 0 ? (uint32_t)now + 1 : i;
    }
    return i;
}

} // namespace MMS
} // namespace TIRN
