#include "ui/tags/models/listbasedm.h"

#include "ui/tags/listtagbase.h"

#include "player/document/vocabulary.h"

#include <cstring>

namespace {

char kRowItem[] = "item";
char kFieldVisible[] = "___v_ListDM";
char kFieldEnabled[] = "___e_ListDM";
char kFieldSelected[] = "___s_ListDM";
char kFieldChecked[] = "___c_ListDM";

const FieldMapping kListBaseRows[] = {
    {FieldMapping::kEvent, kFieldVisible, kRowItem, 0},
    {FieldMapping::kEvent, kFieldEnabled, kRowItem, 0},
    {FieldMapping::kEvent, kFieldSelected, kRowItem, 0},
    {FieldMapping::kEvent, kFieldChecked, kRowItem, 0},
};

} // namespace

ListBaseDM::ListBaseDM(ListTagBase *tag) : TagDM(tag)
{
}

ListBaseDM::~ListBaseDM() = default;

ListTagBase *ListBaseDM::listTag() const
{
    return static_cast<ListTagBase *>(mTag);
}

void ListBaseDM::getFieldMapping(FieldMapping **rows, unsigned long *count)
{
    TagDM::getFieldMapping(rows, count);
    appendFieldMapping(kListBaseRows, sizeof kListBaseRows / sizeof kListBaseRows[0]);
    *rows = mRows;
    *count = mRowCount;
}

void *ListBaseDM::getItem(unsigned long index)
{
    if (!mTag || index >= getItemCount())
        return nullptr;
    return listTag()->getChildList().at(int(index));
}

unsigned long ListBaseDM::getItemCount()
{
    return mTag ? static_cast<unsigned long>(listTag()->getChildList().size()) : 0;
}

QString ListBaseDM::getField(void *item, char *field)
{
    if (!item || !field)
        return QString(QLatin1String(""));
    auto *child = static_cast<Tag *>(item);
    if (std::strcmp(field, kFieldVisible) == 0)
        return QLatin1String(child->getAttribute(ATTR_VISIBILITY, true) == ENUM_FALSE ? "hide" : "show");
    if (std::strcmp(field, kFieldEnabled) == 0)
        return QLatin1String(child->getAttribute(ATTR_ENABLE, true) == ENUM_FALSE ? "disable" : "enable");
    if (std::strcmp(field, kFieldChecked) == 0)
        return QLatin1String(child->getAttribute(ATTR_CHECKED, true) == ENUM_TRUE ? "check" : "uncheck");
    return TagDM::getField(item, field);
}
