#include "syntax/syntax_support.h"

using namespace TIRN::XML;

namespace vesktest {

Parsed parse(XMLElement *e, uint32_t opcode, const std::string &text)
{
    Parsed p;
    p.pair = {(uint8_t)opcode, VK_UNDEFINED};
    p.value = 0;
    p.status = e->parseValue(e->ownerDocument, text.data(), text.size(), &p.value, &p.pair);
    return p;
}

void release(Parsed &p)
{
    releaseValue(p.pair.kind, p.value);
    p.value = 0;
}

std::string write(const XMLElement *e, const Parsed &p)
{
    char buffer[4096];
    size_t length = 0;
    int status = e->valueToString(&p.pair, &p.value, buffer, &length, sizeof buffer);
    if (status != 0)
        return "<status " + std::to_string(status) + ">";
    return std::string(buffer, length);
}

} // namespace vesktest
