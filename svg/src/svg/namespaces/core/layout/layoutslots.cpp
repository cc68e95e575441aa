/* The slots a laid-out g keeps for its children, the placement written into
 * a child's matrix attribute, and the references layout follows. */
#include "svg/namespaces/core/style/layoutdata.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/extrarecords.h"

#include "graphics2d/memory/mmalloc.h"

#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMMatrix2D;
using XML::XMLElement;

LayoutSlots *layoutSlotsOf(const XMLElement *g)
{
    if (!g || g->isDocument() || g->type != ELEM_g)
        return nullptr;
    return extraRecord<GroupWords>(g)->slots;
}

void releaseLayoutSlots(XMLElement *g)
{
    if (!g || g->isDocument() || g->type != ELEM_g)
        return;
    LayoutSlots **slots = &extraRecord<GroupWords>(g)->slots;
    Graphics2D::mmFree(*slots);
    *slots = nullptr;
}

LayoutSlots *reallocateLayoutSlots(XMLElement *g, uint32_t count)
{
    releaseLayoutSlots(g);
    if (!g || g->isDocument() || g->type != ELEM_g || count == 0)
        return nullptr;
    const size_t bytes = offsetof(LayoutSlots, records) + (size_t)count * sizeof(MMLayoutData);
    LayoutSlots *table = static_cast<LayoutSlots *>(Graphics2D::mmAlloc(bytes));
    if (!table)
        return nullptr;
    memset(table, 0, bytes);
    table->count = count;
    extraRecord<GroupWords>(g)->slots = table;
    return table;
}

MMLayoutData *layoutSlotOf(const XMLElement *element)
{
    if (!element || element->isDocument() || element->layout == NoLayoutSlot)
        return nullptr;
    LayoutSlots *table = layoutSlotsOf(element->parent);
    if (!table || element->layout >= table->count)
        return nullptr;
    return &table->records[element->layout];
}

MMLayoutData *foreignObjectSizeOf(XMLElement *foreignObject)
{
    if (!foreignObject || foreignObject->isDocument() || foreignObject->type != ELEM_foreignObject)
        return nullptr;
    static_assert(sizeof(MMLayoutData) <= 8 * sizeof(void *), "a foreignObject has eight extra words");
    return extraRecord<MMLayoutData>(foreignObject);
}

XMLElement *elementNamedBy(const XMLElement *element, uint32_t opcode)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    Document *document = element->ownerDocument;
    if (!pair || pair->kind != XML::VK_KEY_INDEX || !document)
        return nullptr;
    const XML::XMLIdmapEntry *entry = document->idMap.getEntry(XML::valueWord(*element->getAttribute(opcode)));
    if (!entry || entry->kind != XML::XMLIdmapEntry::ELEMENT || !entry->object)
        return nullptr;
    return static_cast<XMLElement *>(entry->object);
}

int Element::scaleAndTranslate(XMLElement *element, long sx, long sy, long tx, long ty, unsigned char attribute)
{
    MMMatrix2D wanted = MMMatrix2D::identity();
    wanted.a = (Graphics2D::MMFixed)sx;
    wanted.d = (Graphics2D::MMFixed)sy;
    wanted.e = (Graphics2D::MMFixed)tx;
    wanted.f = (Graphics2D::MMFixed)ty;
    const XML::XMLAttribute *pair = element->getAttributePair(attribute);
    if (pair && pair->kind == XML::VK_MATRIX) {
        MMMatrix2D *held = XML::valuePointer<MMMatrix2D>(*element->getAttribute(attribute));
        if (held) {
            if (*held == wanted)
                return 0;
            *held = wanted;
            element->attributeMutation(true);
            return 0;
        }
    }
    MMMatrix2D *matrix = XML::createMatrix(wanted);
    if (!matrix)
        return 1;
    if (element->setAttribute(attribute, XML::VK_MATRIX, XML::pointerData(matrix)) != XML::XML_ATTR_OK)
        return 1;
    element->attributeMutation(true);
    return 0;
}

} // namespace MMS
} // namespace TIRN
