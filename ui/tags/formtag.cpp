#include "ui/tags/formtag.h"

FormTag::FormTag() = default;

FormTag::~FormTag() = default;

Tag *FormTag::createTag()
{
    FormTag *form = new FormTag;
    form->mFlags |= kFlagContainer;
    return form;
}
