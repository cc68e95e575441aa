/* BaseAnimation: the state the document clock drives (see the header). */
#include "svg/namespaces/core/animation/baseanimation.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/animationhooks.h"
#include "svg/namespaces/core/model/xmlelement.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;

BaseAnimation *BaseAnimation::create(XML::XMLElement *element)
{
    BaseAnimation *animation = (BaseAnimation *)Graphics2D::mmAlloc(sizeof(BaseAnimation));
    if (!animation)
        return nullptr;
    memset((void *)animation, 0, sizeof *animation);
    animation->element = element;
    return animation;
}

void BaseAnimation::destroy(BaseAnimation *animation)
{
    Graphics2D::mmFree(animation);
}

const XML::XMLBeginEndList *BaseAnimation::beginList() const
{
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_begin);
    if (!pair || pair->kind != XML::VK_BEGIN_END)
        return nullptr;
    return XML::valuePointer<const XML::XMLBeginEndList>(*element->getAttribute(ATTR_begin));
}

int32_t BaseAnimation::activeDuration() const
{
    const XML::XMLAttribute *pair = element->getAttributePair(ATTR_dur);
    if (!pair || pair->kind != XML::VK_TIME)
        return XML::XMLIndefiniteTime;
    return (int32_t)XML::valueWord(*element->getAttribute(ATTR_dur));
}

void BaseAnimation::initialize()
{
    flags |= INITIALIZED;
    ++initializeCount;
}

void BaseAnimation::computeState(uint32_t time, int)
{
    ++computeCount;
    lastComputeTime = time;
}

void BaseAnimation::reset()
{
    ++resetCount;
}

void BaseAnimation::recordTime(Document *document)
{
    const XML::XMLBeginEndList *list = beginList();
    for (uint32_t i = 0; list && i < list->timeCount; ++i) {
        if (list->times[i] > 0)
            document->recordSeekTime((uint32_t)list->times[i]);
    }
}

void BaseAnimation::applyEventTime(XML::EventTime *, uint32_t time, uint16_t)
{
    ++eventTimeCount;
    lastEventTime = time;
}

void BaseAnimation::hyperlink()
{
    ++hyperlinkCount;
}

} // namespace MMS
} // namespace TIRN
