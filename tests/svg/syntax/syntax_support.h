#pragma once
// Parsing one attribute value on an element, as the parser does, and
// writing it back.
#include "svg_support.h"

#include <string>

namespace vesktest {

struct Parsed {
    int status;
    TIRN::XML::XMLAttribute pair;
    TIRN::XML::XMLAttrData value;
};

// Parses text as attribute opcode of element e; the result is owned by the
// caller (release it with release()).
Parsed parse(TIRN::XML::XMLElement *e, uint32_t opcode, const std::string &text);
void release(Parsed &p);
// The written text, or "<status N>" when writing fails.
std::string write(const TIRN::XML::XMLElement *e, const Parsed &p);

} // namespace vesktest
