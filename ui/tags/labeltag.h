#pragma once
// The visible tag of the element "label": a text drawn by a plain SVGWidget on the
// skin that its "file" names, with a TagDM as its model. A label never takes the
// focus. Scripts write "label" as a string (title.label = "Done"): the attribute is
// stored and the label rebuilt from its skin at once; another type is refused with
// an error line.
//
// GUI thread only.
#include "ui/tags/uitag.h"

class LabelTag : public UITag
{
public:
    LabelTag();
    ~LabelTag() override;

    // The maker of "label": a new tag, owned by the caller.
    static Tag *createTag();

    // "label": a string (128); other names as for any visible tag.
    unsigned int getSupportedTypes(const QString &name) override;
    bool setNativeProperty(const QString &name, const variant &value) override;
    bool isFocusable() override;
};
