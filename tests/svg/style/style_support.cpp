#include "style/style_support.h"

#include "svg/namespaces/core/dtd/dtdnumbers.h"

#include <gtest/gtest.h>

using namespace TIRN::MMS;
using namespace TIRN::XML;

namespace vesktest {

StyleFixture::StyleFixture()
    : engine(EngineStyle::initial()),
      documentState{0, 0x10000, 0x10000, 0, 0, 0, nullptr},
      context{document.doc(), &gc, &engine, &documentState},
      applied{}
{
    gc.style.deviceClip = {0, 0, 240, 320};
    engine.viewport = engine.workingViewport = SVGViewport{0, 0, 240 << 16, 320 << 16};
}

void StyleFixture::set(XMLElement *e, uint32_t opcode, const std::string &text)
{
    XMLAttribute pair = {(uint8_t)opcode, VK_UNDEFINED};
    XMLAttrData value = 0;
    const int status = e->parseValue(document.doc(), text.data(), text.size(), &value, &pair);
    ASSERT_EQ(status, 0) << DTD::attributeName(opcode) << "=\"" << text << "\"";
    ASSERT_EQ(e->setAttribute(opcode, pair.kind, value), 0);
}

int StyleFixture::apply(XMLElement *e)
{
    /* As the walk applies an element: the attributes, then (with no
     * transform here) the paint servers. */
    const int status = applyPresentationAttributes(&context, e, &applied);
    if (status == 0)
        resolvePaintReferences(&context, e, applied);
    return status;
}

XMLElement *StyleFixture::addWithId(XMLElement *parent, uint8_t type, const char *id)
{
    XMLElement *e = document.add(parent, type);
    set(e, DTDNumbers::ATTR_id, id);
    return e;
}

} // namespace vesktest
