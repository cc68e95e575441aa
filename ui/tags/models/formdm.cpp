#include "ui/tags/models/formdm.h"

#include "ui/tags/formtag.h"

FormDM::FormDM(FormTag *tag) : ListBaseDM(tag)
{
}

FormDM::~FormDM() = default;

void FormDM::focus(unsigned long index)
{
    if (index >= getItemCount() || static_cast<long>(index) == mFocusedIndex)
        return;
    mFocusedIndex = static_cast<int>(index);
    TagDM::focus(index);
}

SVGWidget *FormDM::getForeignObject(void *item, char *, unsigned char *owned)
{
    if (owned)
        *owned = 0;
    return item ? static_cast<UITag *>(item)->getWidget() : nullptr;
}
