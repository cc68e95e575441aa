/* CSS classes of a document: the class map, one item per class name with
 * the declarations of its rule, the values recorded from them and the
 * elements that carry the class.
 *
 * A class rule is read on the first member (its declarations are parsed as
 * that element's attribute values and recorded); every member, the first
 * included, then receives its own copy of each recorded value. A rule that
 * arrives after its members is applied to each of them; an element that
 * arrives after the rule gets the recorded values at once. */
#ifndef SVG_CORE_STYLE_CLASSMAP_H
#define SVG_CORE_STYLE_CLASSMAP_H

#include "graphics2d/memory/mmvector.h"
#include "svg/namespaces/core/model/xmlattribute.h"

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace MMS {
struct Document;
}
namespace XML {

struct XMLElement;

/* Statuses of the class operations. */
enum XMLClassStatus {
    XC_OK = 0,
    XC_NO_MEMORY = 1,
    XC_MISSING = 2,  /* a missing text, or a value that is no class */
    XC_REFUSED = 0x20 /* a member refused a declaration of the rule */
};

struct XMLClassMapItem {
    uint16_t *name;               /* owned, UTF-16 */
    uint16_t *ruleText;           /* owned; null without a rule, or once read */
    Graphics2D::MMVector values;  /* of XMLAttrData *, each owned */
    Graphics2D::MMVector pairs;   /* of XMLAttribute *, each owned, parallel to values */
    Graphics2D::MMVector members; /* of XMLElement *, not owned */

    bool hasElement(const XMLElement *e) const;
    /* Removes the first occurrence of e from the members. */
    void removeElement(const XMLElement *e);
    /* Releases the recorded values and their pairs. */
    void deleteParsedAttributes(MMS::Document *document);
};

struct XMLClassMap {
    Graphics2D::MMVector items; /* of XMLClassMapItem * */
    MMS::Document *document;

    /* A new empty map of the document, or null when memory runs out. */
    static XMLClassMap *create(MMS::Document *document);
    /* Releases every item with its records, then the map. */
    static void destroy(XMLClassMap *map);

    /* The item named name (exact), or null. */
    XMLClassMapItem *getClassMapItemObject(const uint16_t *name) const;

    /* Turns the class name in *value (pair kind 2) into its item (kind 4),
     * creating the item when missing; e (or null) becomes a member. */
    int addElementToClass(XMLAttrData *value, XMLAttribute *pair, XMLElement *e);

    /* Makes e a member of the class in *value and gives it the class's
     * values (reading the rule on e first when nothing is recorded yet).
     * With nameOnly the name is only registered. Answers XMLClassStatus. */
    int setValueOnElementWithClass(XMLAttrData *value, XMLAttribute *pair, XMLElement *e, bool nameOnly);

    /* e leaves the members of the class item in *value (kind 4), when that
     * item is one of this map's. */
    void removeElementFromClass(XMLAttrData *value, XMLAttribute *pair, XMLElement *e);

    /* Creates or replaces the rule of a class; the map owns both texts from
     * the call on, whatever the answer. A known class's new rule is applied
     * to every member (later rules override the same properties and keep
     * the others). Answers XMLClassStatus. */
    int storeClassString(uint16_t *name, uint16_t *ruleText);

private:
    XMLClassMapItem *createItem(uint16_t *name);
    int applyRule(XMLClassMapItem *item, XMLElement *e);
    /* Gives e a copy of each record from index from on. */
    int giveRecordedValues(XMLClassMapItem *item, XMLElement *e, uint16_t from);
};

/* Reads the text of an xml-stylesheet element (UTF-16, length units) and
 * stores its class rules in map: ".name { declarations }", with // and
 * block comments passed over. Malformed text prints a warning and ends the
 * scan, keeping the rules stored before. Answers true when the scan reached
 * the end of the text. */
bool scanClassRules(XMLClassMap *map, const uint16_t *text, size_t length);

/* Reads the class rules of an xml-stylesheet element: its character-data
 * children's texts, joined in order, scanned by scanClassRules. A sheet with
 * a type other than "text/css", or whose first child is not character data,
 * is left alone. Answers true when a scan reached the end of the text (the
 * document counts as post-processed then), false otherwise. */
bool readStyleSheet(XMLClassMap *map, XMLElement *sheet);

/* The largest class name the scanner accepts. */
static constexpr size_t MaxClassNameLength = 9999;

} // namespace XML
} // namespace TIRN

#endif
