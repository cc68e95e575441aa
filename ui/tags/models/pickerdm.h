#pragma once
// The data model of a date picker's tag: every field the picker answers ("field1",
// "field2", "field3", "weekday", "data") comes from the tag's PickerWidget, which is
// made on first use; without a picker, the tag's attribute (TagDM).
//
// GUI thread only.
#include "ui/tags/models/tagdm.h"

class PickerDM : public TagDM
{
public:
    explicit PickerDM(UITag *tag) : TagDM(tag) {}

    QString getField(void *item, char *field) override;
};
