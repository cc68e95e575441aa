/* The class map: items, membership, and rules applied to members. */
#include "svg/namespaces/core/style/classmap.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/strings/mmutf.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/documentlink.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/wstring.h"
#include "svg/namespaces/core/style/declarations.h"

#include <stdlib.h>

namespace TIRN {
namespace XML {

using namespace MMS::DTDNumbers;

namespace {

template <typename T> T itemAt(const Graphics2D::MMVector &v, uint16_t i)
{
    return *static_cast<T *>(v.at(i));
}

bool initializeItemVectors(XMLClassMapItem *item)
{
    return item->values.initialize(sizeof(void *), 4, 0) == 0 && item->pairs.initialize(sizeof(void *), 4, 0) == 0 &&
           item->members.initialize(sizeof(void *), 4, 0) == 0;
}

void destroyItem(XMLClassMapItem *item, MMS::Document *document)
{
    item->deleteParsedAttributes(document);
    item->values.deinitialize();
    item->pairs.deinitialize();
    item->members.deinitialize();
    Graphics2D::mmFree(item->name);
    Graphics2D::mmFree(item->ruleText);
    Graphics2D::mmFree(item);
}

} // namespace

bool XMLClassMapItem::hasElement(const XMLElement *e) const
{
    return members.contains(e);
}

void XMLClassMapItem::removeElement(const XMLElement *e)
{
    const int index = members.indexOf(e);
    if (index >= 0)
        members.remove(members.at((uint16_t)index));
}

void XMLClassMapItem::deleteParsedAttributes(MMS::Document *)
{
    for (uint16_t i = 0; i < values.count; ++i) {
        XMLAttrData *value = itemAt<XMLAttrData *>(values, i);
        XMLAttribute *pair = itemAt<XMLAttribute *>(pairs, i);
        releaseValue(pair->kind, *value);
        Graphics2D::mmFree(value);
        Graphics2D::mmFree(pair);
    }
    values.count = 0;
    pairs.count = 0;
}

XMLClassMap *XMLClassMap::create(MMS::Document *document)
{
    XMLClassMap *map = static_cast<XMLClassMap *>(Graphics2D::mmAlloc(sizeof(XMLClassMap)));
    if (!map)
        return nullptr;
    *map = XMLClassMap{};
    map->document = document;
    if (map->items.initialize(sizeof(void *), 8, 0) != 0) {
        Graphics2D::mmFree(map);
        return nullptr;
    }
    return map;
}

void XMLClassMap::destroy(XMLClassMap *map)
{
    if (!map)
        return;
    for (uint16_t i = 0; i < map->items.count; ++i)
        destroyItem(itemAt<XMLClassMapItem *>(map->items, i), map->document);
    map->items.deinitialize();
    Graphics2D::mmFree(map);
}

XMLClassMapItem *XMLClassMap::getClassMapItemObject(const uint16_t *name) const
{
    for (uint16_t i = 0; i < items.count; ++i) {
        XMLClassMapItem *item = itemAt<XMLClassMapItem *>(items, i);
        if (wstringEqual(item->name, name))
            return item;
    }
    return nullptr;
}

XMLClassMapItem *XMLClassMap::createItem(uint16_t *name)
{
    XMLClassMapItem *item = static_cast<XMLClassMapItem *>(Graphics2D::mmAlloc(sizeof(XMLClassMapItem)));
    if (!item)
        return nullptr;
    *item = XMLClassMapItem{};
    if (!initializeItemVectors(item) || items.push(&item) != 0) {
        item->values.deinitialize();
        item->pairs.deinitialize();
        item->members.deinitialize();
        Graphics2D::mmFree(item);
        return nullptr;
    }
    item->name = name;
    return item;
}

int XMLClassMap::addElementToClass(XMLAttrData *value, XMLAttribute *pair, XMLElement *e)
{
    uint16_t *name = valuePointer<uint16_t>(*value);
    XMLClassMapItem *item = getClassMapItemObject(name);
    if (item) {
        Graphics2D::mmFree(name);
    } else {
        item = createItem(name);
        if (!item)
            return XC_NO_MEMORY;
    }
    *value = pointerData(item);
    pair->kind = VK_NUMBER;
    if (e && !item->hasElement(e) && item->members.push(&e) != 0)
        return XC_NO_MEMORY;
    return XC_OK;
}

int XMLClassMap::setValueOnElementWithClass(XMLAttrData *value, XMLAttribute *pair, XMLElement *e, bool nameOnly)
{
    XMLClassMapItem *item = nullptr;
    if (pair->kind == VK_NUMBER && *value) {
        item = valuePointer<XMLClassMapItem>(*value);
        if (item->hasElement(e))
            return XC_OK;
        if (item->members.push(&e) != 0)
            return XC_NO_MEMORY;
    } else if (pair->kind == VK_STRING && *value) {
        const int status = addElementToClass(value, pair, nameOnly ? nullptr : e);
        if (status != XC_OK || nameOnly)
            return status;
        item = valuePointer<XMLClassMapItem>(*value);
    } else {
        return XC_MISSING;
    }
    if (item->values.count == 0 && item->ruleText) {
        const int status = applyRule(item, e);
        if (status != XC_OK)
            return status;
    }
    return giveRecordedValues(item, e, 0);
}

void XMLClassMap::removeElementFromClass(XMLAttrData *value, XMLAttribute *pair, XMLElement *e)
{
    /* Only an item of this map is touched: a value may name an item of
     * another map (one the document does not own). */
    if (pair->kind == VK_NUMBER && *value && items.contains(valuePointer<XMLClassMapItem>(*value)))
        valuePointer<XMLClassMapItem>(*value)->removeElement(e);
}

/* Declared with the element record (model/documentlink.h). */
void leaveClass(XMLElement *element, XMLAttrData *value, XMLAttribute *pair)
{
    if (element->ownerDocument && element->ownerDocument->classMap)
        element->ownerDocument->classMap->removeElementFromClass(value, pair, element);
}

/* Reads the item's rule on e into the item's records; the rule text is
 * freed once it was read whole. */
int XMLClassMap::applyRule(XMLClassMapItem *item, XMLElement *e)
{
    char *utf8 = Graphics2D::MMutf16ToUtf8(item->ruleText);
    if (!utf8)
        return XC_NO_MEMORY;
    const int status = recordDeclarations(e, utf8, &item->values, &item->pairs);
    free(utf8);
    if (status == XC_OK) {
        Graphics2D::mmFree(item->ruleText);
        item->ruleText = nullptr;
    }
    return status;
}

int XMLClassMap::giveRecordedValues(XMLClassMapItem *item, XMLElement *e, uint16_t from)
{
    for (uint16_t i = from; i < item->values.count; ++i) {
        const XMLAttribute *pair = itemAt<XMLAttribute *>(item->pairs, i);
        XMLAttrData copy = 0;
        if (!copyRecordedValue(e, *pair, *itemAt<XMLAttrData *>(item->values, i), &copy))
            return XC_NO_MEMORY;
        if (e->setAttribute(pair->opcode, pair->kind, copy) != 0)
            return XC_NO_MEMORY;
    }
    return XC_OK;
}

int XMLClassMap::storeClassString(uint16_t *name, uint16_t *ruleText)
{
    if (!name || !ruleText) {
        Graphics2D::mmFree(name);
        Graphics2D::mmFree(ruleText);
        return XC_MISSING;
    }
    XMLClassMapItem *item = getClassMapItemObject(name);
    if (!item) {
        item = createItem(name);
        if (!item) {
            Graphics2D::mmFree(name);
            Graphics2D::mmFree(ruleText);
            return XC_NO_MEMORY;
        }
        item->ruleText = ruleText;
        return XC_OK;
    }
    Graphics2D::mmFree(name);
    Graphics2D::mmFree(item->ruleText);
    item->ruleText = ruleText;
    if (item->members.count == 0)
        return XC_OK;
    char *utf8 = Graphics2D::MMutf16ToUtf8(ruleText);
    if (!utf8)
        return XC_NO_MEMORY;
    const uint16_t firstNew = item->values.count;
    /* Read once, on the first member, after the records already there;
     * what was recorded before a refused declaration is given all the same,
     * as it is to members that join later. */
    int status = recordDeclarations(itemAt<XMLElement *>(item->members, 0), utf8, &item->values, &item->pairs);
    free(utf8);
    for (uint16_t m = 0; m < item->members.count; ++m) {
        if (giveRecordedValues(item, itemAt<XMLElement *>(item->members, m), firstNew) != XC_OK) {
            status = XC_NO_MEMORY;
            break;
        }
    }
    if (item->values.count > firstNew) {
        Graphics2D::mmFree(item->ruleText);
        item->ruleText = nullptr;
    }
    return status;
}

} // namespace XML
} // namespace TIRN
