#pragma once
// The model of the shared status bar: one item, one row ("sbtitle" into the element
// "title"), whose text is the title of the view the top window shows ("" without a
// window or a view).
//
// GUI thread only.
#include "ui/core/widgets/svgdatamodel.h"

class StatusbarModel : public SVGDataModel
{
public:
    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    void *getItem(unsigned long index) override;
    // The item and field are not read.
    QString getField(void *item, char *field) override;
    unsigned long getItemCount() override { return 1; }
};
