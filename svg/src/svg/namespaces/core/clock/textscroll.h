/* The clock's call into scrolling texts: Text::scrollUpdate advances one
 * text of the document's scrolling list. Text elements define it; until
 * they exist, textscroll.cpp answers it by doing nothing. */
#ifndef SVG_CORE_CLOCK_TEXTSCROLL_H
#define SVG_CORE_CLOCK_TEXTSCROLL_H

namespace TIRN {
namespace XML {
struct XMLElement;
}
namespace MMS {

void textScrollUpdate(XML::XMLElement *text);

} // namespace MMS
} // namespace TIRN

#endif
