#include "ui/tags/canvastag.h"

CanvasTag::CanvasTag() = default;

CanvasTag::~CanvasTag() = default;

Tag *CanvasTag::createTag()
{
    return new CanvasTag;
}
