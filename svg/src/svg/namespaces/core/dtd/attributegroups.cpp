/* The valid-attribute lists, expanded from the rows and groups of
 * attributegroups.h when the engine is compiled. */
#include "svg/namespaces/core/dtd/attributegroups.h"

namespace TIRN {
namespace MMS {

namespace {

using namespace AttributeGroups;

/* The longest list a row expands to; the end byte not counted. */
enum { MaxListLength = 255 };

/* Row type expanded into list; answers its length. */
constexpr size_t expand(uint32_t type, uint8_t (&list)[MaxListLength])
{
    size_t n = 0;
    for (uint16_t item : aRows[type].items) {
        if (item == AttributeRowEnd)
            break;
        if (item < GroupItem) {
            list[n++] = (uint8_t)item;
            continue;
        }
        const Group &group = aGroups[item - GroupItem];
        for (uint8_t i = 0; i < group.count; ++i)
            list[n++] = group.attributes[i];
    }
    return n;
}

constexpr bool sameList(uint32_t a, uint32_t b)
{
    uint8_t first[MaxListLength] = {};
    uint8_t second[MaxListLength] = {};
    size_t n = expand(a, first);
    if (expand(b, second) != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (first[i] != second[i])
            return false;
    }
    return true;
}

/* Every type's list ended by DTD::None in one byte string of Size bytes (a
 * smaller Size only counts what is needed), the first type of equal lists
 * giving the run the others share. */
template <size_t Size>
struct Lists {
    uint8_t data[Size];
    uint16_t offsets[DTD::ElementCount];
    size_t used;
};

template <size_t Size>
constexpr Lists<Size> buildLists()
{
    Lists<Size> lists{};
    for (uint32_t type = 0; type < DTD::ElementCount; ++type) {
        uint32_t equal = type;
        for (uint32_t earlier = 0; earlier < type && equal == type; ++earlier) {
            if (sameList(earlier, type))
                equal = earlier;
        }
        if (equal != type) {
            lists.offsets[type] = lists.offsets[equal];
            continue;
        }
        lists.offsets[type] = (uint16_t)lists.used;
        uint8_t list[MaxListLength] = {};
        size_t n = expand(type, list);
        for (size_t i = 0; i <= n; ++i) {
            if (lists.used < Size)
                lists.data[lists.used] = i < n ? list[i] : (uint8_t)DTD::None;
            ++lists.used;
        }
    }
    return lists;
}

constexpr size_t kListBytes = buildLists<1>().used;
constexpr Lists<kListBytes> kLists = buildLists<kListBytes>();
static_assert(kListBytes <= 0xFFFF, "list offsets are 16-bit");

const uint8_t kEmptyList[1] = {DTD::None};

} // namespace

const uint8_t *DTD::validAttributes(uint32_t type)
{
    return type < ElementCount ? kLists.data + kLists.offsets[type] : kEmptyList;
}

} // namespace MMS
} // namespace TIRN
