#include "ui/tags/progressbartag.h"

ProgressBarTag::ProgressBarTag() = default;

ProgressBarTag::~ProgressBarTag() = default;

Tag *ProgressBarTag::createTag()
{
    return new ProgressBarTag;
}
