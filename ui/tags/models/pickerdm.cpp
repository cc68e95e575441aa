#include "ui/tags/models/pickerdm.h"

#include "ui/core/widgets/picker/pickerwidget.h"
#include "ui/tags/uitag.h"

QString PickerDM::getField(void *item, char *field)
{
    if (mTag) {
        if (auto *picker = dynamic_cast<PickerWidget *>(mTag->getWidget()))
            return picker->getPickerAttributeValue(field);
    }
    return TagDM::getField(item, field);
}
