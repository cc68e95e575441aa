// The valid-attribute lists against the attribute groups they are built
// from: every list is its row expanded, the groups each kind of element
// carries, and equal lists sharing one run.
#include "svg/namespaces/core/dtd/attributegroups.h"
#include "svg/namespaces/core/dtd/dtd.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace TIRN::MMS;
using namespace TIRN::MMS::AttributeGroups;

namespace {

std::vector<uint8_t> listOf(uint32_t type)
{
    std::vector<uint8_t> list;
    for (const uint8_t *a = DTD::validAttributes(type); *a != DTD::None; ++a)
        list.push_back(*a);
    return list;
}

std::vector<uint8_t> rowExpanded(uint32_t type)
{
    std::vector<uint8_t> list;
    for (uint16_t item : aRows[type].items) {
        if (item == AttributeRowEnd)
            break;
        if (item < GroupItem) {
            list.push_back((uint8_t)item);
            continue;
        }
        const Group &group = aGroups[item - GroupItem];
        list.insert(list.end(), group.attributes, group.attributes + group.count);
    }
    return list;
}

bool carries(uint32_t type, AttributeGroup group)
{
    const std::vector<uint8_t> list = listOf(type);
    const std::set<uint8_t> present(list.begin(), list.end());
    for (uint8_t i = 0; i < aGroups[group].count; ++i) {
        if (!present.count(aGroups[group].attributes[i]))
            return false;
    }
    return true;
}

} // namespace

TEST(AttributeGroups, EveryElementsListIsItsRowExpanded)
{
    for (uint32_t type = 0; type < DTD::ElementCount; ++type) {
        SCOPED_TRACE(DTD::elementName(type));
        const std::vector<uint8_t> list = listOf(type);
        EXPECT_EQ(list, rowExpanded(type));
        EXPECT_EQ(std::set<uint8_t>(list.begin(), list.end()).size(), list.size()) << "an attribute listed twice";
    }
    EXPECT_EQ(*DTD::validAttributes(DTD::ElementCount), DTD::None);
    EXPECT_EQ(*DTD::validAttributes(DTD::DocumentType), DTD::None);
}

TEST(AttributeGroups, GroupsAreNamedOnceAndHoldKnownAttributesOnce)
{
    std::set<std::string> names;
    for (const Group &group : aGroups) {
        SCOPED_TRACE(group.name);
        EXPECT_TRUE(names.insert(group.name).second);
        std::set<uint8_t> seen;
        for (uint8_t i = 0; i < group.count; ++i) {
            EXPECT_LT(group.attributes[i], DTD::AttributeCount);
            EXPECT_TRUE(seen.insert(group.attributes[i]).second);
        }
    }
}

TEST(AttributeGroups, EachKindOfElementCarriesItsGroups)
{
    struct Case {
        uint32_t type;
        std::vector<AttributeGroup> carried;
        std::vector<AttributeGroup> notCarried;
    };
    const Case cases[] = {
        {ELEM_rect, {AG_CORE, AG_CONDITIONAL, AG_FOCUS, AG_EXTENSION, AG_PRESENTATION}, {AG_XLINK, AG_TIMING}},
        {ELEM_use, {AG_CORE, AG_XLINK, AG_CONDITIONAL, AG_FOCUS, AG_EXTENSION, AG_PRESENTATION}, {AG_TIMING}},
        {ELEM_a, {AG_CORE, AG_XLINK, AG_CONDITIONAL, AG_FOCUS, AG_EXTENSION, AG_PRESENTATION}, {AG_TIMING}},
        {ELEM_svg, {AG_CORE, AG_FOCUS, AG_EXTENSION, AG_PRESENTATION}, {AG_CONDITIONAL, AG_XLINK}},
        {ELEM_switch, {AG_CORE, AG_CONDITIONAL, AG_EXTENSION, AG_PRESENTATION}, {AG_FOCUS}},
        {ELEM_stop, {AG_CORE, AG_EXTENSION, AG_PRESENTATION}, {AG_FOCUS, AG_CONDITIONAL}},
        {ELEM_animate, {AG_CORE, AG_XLINK, AG_TIMING, AG_ANIMATION_VALUES, AG_ANIMATION_TARGET}, {AG_PRESENTATION}},
        {ELEM_animateMotion, {AG_CORE, AG_XLINK, AG_TIMING, AG_ANIMATION_VALUES}, {AG_ANIMATION_TARGET}},
        {ELEM_set, {AG_CORE, AG_XLINK, AG_TIMING, AG_ANIMATION_TARGET}, {AG_ANIMATION_VALUES}},
        {ELEM_image, {AG_CORE, AG_XLINK, AG_CONDITIONAL, AG_FOCUS}, {AG_PRESENTATION}},
        {ELEM_p, {AG_XHTML_CORE}, {AG_CORE, AG_PRESENTATION}},
        {ELEM_desc, {AG_CORE}, {AG_PRESENTATION, AG_XLINK}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(DTD::elementName(c.type));
        for (AttributeGroup group : c.carried)
            EXPECT_TRUE(carries(c.type, group)) << aGroups[group].name;
        for (AttributeGroup group : c.notCarried)
            EXPECT_FALSE(carries(c.type, group)) << aGroups[group].name;
    }
}

TEST(AttributeGroups, TypesWithEqualListsShareOneRun)
{
    for (uint32_t a = 0; a < DTD::ElementCount; ++a) {
        for (uint32_t b = a + 1; b < DTD::ElementCount; ++b) {
            if (listOf(a) == listOf(b)) {
                EXPECT_EQ(DTD::validAttributes(a), DTD::validAttributes(b))
                    << DTD::elementName(a) << " and " << DTD::elementName(b);
            }
        }
    }
    EXPECT_EQ(DTD::validAttributes(ELEM_polygon), DTD::validAttributes(ELEM_polyline));
    EXPECT_NE(DTD::validAttributes(ELEM_rect), DTD::validAttributes(ELEM_circle));
}
