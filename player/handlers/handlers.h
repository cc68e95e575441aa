#pragma once
// The element "handlers": only groups handlers in a document. The document builder
// dissolves it at once (its children go to the enclosing tag) and deletes it, so it
// never appears in a tag tree.
#include "player/document/tag.h"

class Handlers : public Tag
{
public:
    // The maker of "handlers".
    static Tag *createTag();

    // True: the builder dissolves this tag into its parent.
    bool eliminateAsContainerDuringDOMLoad() override;
};
