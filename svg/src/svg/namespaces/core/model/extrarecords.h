/* The records element types keep after the plain element record, in the
 * type's extra words (DTD::aElementExtraWords, Element::recordSize). Each
 * type reads its record through extraRecord as one typed view, rather than
 * casting words; the records of the lower folders are here, a feature's own
 * record lives with the feature (text's TextState, layout's GroupWords). */
#ifndef SVG_CORE_MODEL_EXTRARECORDS_H
#define SVG_CORE_MODEL_EXTRARECORDS_H

#include "svg/namespaces/core/model/element.h"

namespace TIRN {
namespace XML {
class EventListener;
}
namespace MMS {

/* The record of an element's type after its plain element record. The
 * caller has checked the type (tests hold each record within its types'
 * extra words). */
template <typename Record>
inline Record *extraRecord(XML::XMLElement *element)
{
    return reinterpret_cast<Record *>(static_cast<Element *>(element) + 1);
}

template <typename Record>
inline const Record *extraRecord(const XML::XMLElement *element)
{
    return reinterpret_cast<const Record *>(static_cast<const Element *>(element) + 1);
}

/* A handler's script listener, or an ev:listener's handler object; owned
 * (Element::releaseHandlerListener). */
struct ListenerWords {
    XML::EventListener *listener;
};

/* An event-target proxy (XMLElement::F_PROXY): the element it stands for
 * and the use element that shows it. */
struct ProxyWords {
    XML::XMLElement *represented;
    XML::XMLElement *use;
};

} // namespace MMS
} // namespace TIRN

#endif
