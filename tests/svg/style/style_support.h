#pragma once
// A document with a graphics context and the engine's drawing state, for
// applying attributes and reading the style block they leave.
#include "svg_support.h"

#include "graphics2d/context/mmcontext.h"
#include "svg/namespaces/core/style/applystyle.h"

#include <string>

namespace vesktest {

class StyleFixture
{
public:
    StyleFixture();

    // Parses text as attribute opcode of e and stores it; the test fails
    // when the text does not parse.
    void set(TIRN::XML::XMLElement *e, uint32_t opcode, const std::string &text);
    // Applies e's attributes to the current state.
    int apply(TIRN::XML::XMLElement *e);
    // An element of the type appended to parent, with an id.
    TIRN::XML::XMLElement *addWithId(TIRN::XML::XMLElement *parent, uint8_t type, const char *id);

    TIRN::Graphics2D::MMStyle &style() { return gc.style; }

    SvgDocument document;
    TIRN::Graphics2D::MMContext2D gc;
    TIRN::MMS::EngineStyle engine;
    TIRN::MMS::StyleDocumentState documentState;
    TIRN::MMS::StyleContext context;
    TIRN::MMS::AppliedAttributes applied;
};

} // namespace vesktest
