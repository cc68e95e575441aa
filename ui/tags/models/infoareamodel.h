#pragma once
// The model of a view's info area: one item, one row ("infolabel" into the element
// "infolabel"), whose text is the view's attribute of the field's name, evaluated.
//
// GUI thread only.
#include "ui/core/widgets/svgdatamodel.h"

class ViewTag;

class InfoareaModel : public SVGDataModel
{
public:
    explicit InfoareaModel(ViewTag *view) : mView(view) {}

    void getFieldMapping(FieldMapping **rows, unsigned long *count) override;
    void *getItem(unsigned long index) override;
    QString getField(void *item, char *field) override;
    unsigned long getItemCount() override { return 1; }

private:
    ViewTag *mView; // not owned
};
