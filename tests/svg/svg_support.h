#pragma once
// Helpers of the engine tests: a document whose host callback counts the
// attribute mutations it reports, elements made by type, owned strings.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"

#include <stdint.h>

namespace vesktest {

using namespace TIRN::MMS::DTDNumbers;

class SvgDocument
{
public:
    // A document whose namespace is fixed by a root of rootType (svg by
    // default), linked as its only child.
    explicit SvgDocument(uint8_t rootType = ELEM_svg);
    ~SvgDocument();
    SvgDocument(const SvgDocument &) = delete;
    SvgDocument &operator=(const SvgDocument &) = delete;

    TIRN::MMS::Document *doc() const { return mDocument; }
    TIRN::XML::XMLElement *root() const { return mDocument->firstChild; }

    // A new detached element; the test fails when creation is refused.
    TIRN::XML::XMLElement *make(uint8_t type);
    // A new element appended to parent.
    TIRN::XML::XMLElement *add(TIRN::XML::XMLElement *parent, uint8_t type);

    // Mutation reports of the host callback so far, and the redraw flag of
    // the last one.
    int mutations = 0;
    int lastRedraw = -1;

private:
    static void onMutation(void *self, int redraw);
    TIRN::MMS::Document *mDocument;
};

// Owned value storage made with mmAlloc, as the engine's parsers make it.
TIRN::XML::XMLAttrData narrowString(const char *text);
TIRN::XML::XMLAttrData wideString(const char *ascii);

// Clears the changed and redraw bits of every element of the tree.
void clearMarks(TIRN::XML::XMLElement *root);

} // namespace vesktest
