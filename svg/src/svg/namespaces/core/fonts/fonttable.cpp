/* The document font table: registering font elements by family name, and
 * finding a style's font. */
#include "svg/namespaces/core/fonts/svgfont.h"

#include "svg/namespaces/core/fonts/fontindex.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/xmlattribute.h"
#include "svg/namespaces/core/model/xmlelement.h"
#include "svg/namespaces/core/model/xmlidmap.h"
#include "svg/namespaces/core/syntax/numbers.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/text/mmtextlayout.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMSVGFont;
using XML::XMLAttrData;
using XML::XMLElement;
using XML::XMLIdmap;
using XML::XMLIdmapEntry;
using XML::XMLStringList;

namespace {

const MMFixed DefaultUnitsPerEm = 1000 << 16;

/* Every record, newest first (the engine runs on one thread). */
MMSVGFont *sRecords = nullptr;

/* A number attribute without its unit tag, or fallback when absent. */
MMFixed numberAttribute(const XMLElement *element, uint32_t opcode, MMFixed fallback)
{
    const XML::XMLAttribute *pair = element->getAttributePair(opcode);
    if (!pair || pair->kind != XML::VK_NUMBER)
        return fallback;
    return (MMFixed)(XML::valueWord(*element->getAttribute(opcode)) & ~(uint32_t)XML::UNIT_BITS);
}

const XMLElement *firstChildOfType(const XMLElement *parent, uint8_t type)
{
    for (const XMLElement *child = parent->firstChild; child; child = child->nextSibling) {
        if (child->type == type)
            return child;
    }
    return nullptr;
}

/* The first item of a string list and its length, or null. */
const uint16_t *firstItem(const XMLStringList *list, uint32_t *length)
{
    if (!list || list->count == 0 || !list->items || list->items[0] == 0)
        return nullptr;
    *length = list->items[0];
    return list->items + 1;
}

const XMLStringList *familiesOf(const XMLElement *fontFace)
{
    const XML::XMLAttribute *pair = fontFace->getAttributePair(ATTR_font_family);
    if (!pair || pair->kind != XML::VK_STRING_LIST)
        return nullptr;
    return XML::valuePointer<const XMLStringList>(*fontFace->getAttribute(ATTR_font_family));
}

void unlink(MMSVGFont *record)
{
    if (record->prev)
        record->prev->next = record->next;
    else if (sRecords == record)
        sRecords = record->next;
    if (record->next)
        record->next->prev = record->prev;
    record->next = record->prev = nullptr;
}

/* The table's release callback: font entries own their record, never the
 * font element (the tree owns it). */
void releaseFontEntry(void *, XMLIdmapEntry *entry)
{
    MMSVGFont *record = static_cast<MMSVGFont *>(entry->extra);
    if (!record)
        return;
    unlink(record);
    SVGFontIndex::destroy(static_cast<SVGFontIndex *>(record->index));
    Graphics2D::mmFree(record);
    entry->extra = nullptr;
}

MMSVGFont *createRecord()
{
    MMSVGFont *record = (MMSVGFont *)Graphics2D::mmAlloc(sizeof(MMSVGFont));
    if (!record)
        return nullptr;
    *record = MMSVGFont{nullptr, DefaultUnitsPerEm, 0, sRecords, nullptr, nullptr, 0};
    if (sRecords)
        sRecords->prev = record;
    sRecords = record;
    return record;
}

} // namespace

int Font::prepareSVGFont(XMLElement *font, Document *document)
{
    if (!font || font->type != ELEM_font)
        return NotRegistered;
    if (!document)
        document = font->ownerDocument;
    const XMLElement *fontFace = firstChildOfType(font, ELEM_font_face);
    uint32_t length = 0;
    const uint16_t *family = fontFace ? firstItem(familiesOf(fontFace), &length) : nullptr;
    if (!document || !family)
        return NotRegistered;
    XMLIdmap &table = document->fontTable;
    table.release = releaseFontEntry;
    const uint32_t index = table.addId(family, length);
    XMLIdmapEntry *entry = table.getEntry(index);
    if (!entry)
        return NoMemory;
    MMSVGFont *record = entry->kind == FontEntryKind ? static_cast<MMSVGFont *>(entry->extra) : nullptr;
    if (!record) {
        record = createRecord();
        if (!record)
            return NoMemory;
        entry->extra = record;
        entry->owned = 1;
    }
    /* A units-per-em of 0 or less would make every scale meaningless. */
    MMFixed unitsPerEm = numberAttribute(fontFace, ATTR_units_per_em, DefaultUnitsPerEm);
    record->unitsPerEm = unitsPerEm > 0 ? unitsPerEm : DefaultUnitsPerEm;
    record->horizOriginX = numberAttribute(font, ATTR_horiz_origin_x, 0);
    record->font = font;
    record->indexStale = 1;
    table.bind(index, font, FontEntryKind);
    /* From now on text layouts measure styles with an SVG font by it. */
    Graphics2D::MMTextLayout::setSvgGlyphWidthHelperFunction(svgGlyphWidthHelper);
    return Registered;
}

void Font::forgetSVGFont(const XMLElement *font)
{
    for (MMSVGFont *record = sRecords; record; record = record->next) {
        if (record->font == font) {
            record->font = nullptr;
            record->indexStale = 1;
        }
    }
}

void Font::fontChanged(const XMLElement *element)
{
    const XMLElement *font = element && element->type == ELEM_font                       ? element
                             : element && element->parent && element->parent->type == ELEM_font ? element->parent
                                                                                                : nullptr;
    for (MMSVGFont *record = sRecords; font && record; record = record->next) {
        if (record->font == font)
            record->indexStale = 1;
    }
}

void Font::fontChildGone()
{
    for (MMSVGFont *record = sRecords; record; record = record->next)
        record->indexStale = 1;
}

MMSVGFont *Font::findSVGFont(const Document *document, const XMLStringList *families)
{
    uint32_t length = 0;
    const uint16_t *family = firstItem(families, &length);
    if (!document || !family || document->fontTable.getCount() == 0)
        return nullptr;
    /* The item is zero-terminated in the list. */
    const XMLIdmapEntry *entry = document->fontTable.getObject(family);
    if (!entry || entry->kind != FontEntryKind)
        return nullptr;
    return static_cast<MMSVGFont *>(entry->extra);
}

} // namespace MMS
} // namespace TIRN
