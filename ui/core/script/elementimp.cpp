#include "ui/core/script/elementimp.h"

#include "svg/udom/svgnode.h"

const KJS::ClassInfo ElementImp::info = {"Element", nullptr, nullptr, nullptr};

ElementImp::~ElementImp()
{
    SVGNode::deleteRef(mElement);
}
