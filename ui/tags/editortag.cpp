#include "ui/tags/editortag.h"

EditorTag::EditorTag() = default;

EditorTag::~EditorTag() = default;

Tag *EditorTag::createTag()
{
    return new EditorTag;
}

QString EditorTag::generateScript()
{
    return Tag::generateScript();
}
