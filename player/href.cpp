#include "player/href.h"

#include "player/vocabulary.h"

Tag *Href::createTag()
{
    return new Href;
}

unsigned int Href::getSupportedTypes(const QString &name)
{
    if (name == ATTR_URI)
        return VARIANT_TYPE_STRING;
    return MetaBase::getSupportedTypes(name);
}
