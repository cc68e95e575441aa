#pragma once
// The element "href": where a handler navigates to ("uri", evaluated on every use),
// an optional set-up script ("setup"), whether a new flow starts ("startFlow") and
// the parameters passed to the next view (its "setProperty" children).
//
// Only what the document builder and scripts need is here yet: the maker and the
// type of "uri". Following an href (set-up, parameter texts, the cached URI)
// arrives with the href-execution issue.
#include "player/tag.h"

class Href : public Tag
{
public:
    // The maker of "href".
    static Tag *createTag();

    // "uri" takes strings (128); every other name as MetaBase answers.
    unsigned int getSupportedTypes(const QString &name) override;
};
