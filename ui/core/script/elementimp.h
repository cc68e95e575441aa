#pragma once
// The script object of an element, as the script bindings will make it: it holds
// one reference on the element's wrapper, so that the wrapper outlives no script
// object that shows it (an element destroyed meanwhile leaves the wrapper detached,
// answering null). Until the bindings exist it shows no members of its own.
#include "zscript/collectedcell_kjs.h"

#include <kjs/object.h>

class SVGNode;

class ElementImp : public KJS::JSObject
{
public:
    KJS_COLLECTED_CELL
    static const KJS::ClassInfo info;

    // Takes over one reference on `element` (as SVGNode::addRef answers it).
    explicit ElementImp(SVGNode *element) : mElement(element) {}
    ~ElementImp() override;

    const KJS::ClassInfo *classInfo() const override { return &info; }
    SVGNode *element() const { return mElement; }

private:
    SVGNode *mElement;
};
