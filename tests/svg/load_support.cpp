#include "load_support.h"

#include "svg/namespaces/core/dtd/dtd.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace vesktest {

using namespace TIRN::MMS::DTDNumbers;
using TIRN::XML::XMLElement;

std::vector<uint8_t> svgFixture(const std::string &path)
{
    const char *root = getenv("VESK_FIXTURES");
    std::string full = std::string(root ? root : "tests/fixtures") + "/svg/" + path;
    std::ifstream in(full, std::ios::binary);
    EXPECT_TRUE(in.good()) << full;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Loader::Loader() : player(MMG_createPlayer(nullptr)), info() {}

Loader::~Loader()
{
    MMG_destroyPlayer(player);
}

int Loader::load(const std::string &bytes, const char *url)
{
    return MMG_createDocument(player, url, (const uint8_t *)bytes.data(), bytes.size(), 1, &info);
}

int Loader::load(const std::vector<uint8_t> &bytes, const char *url)
{
    return MMG_createDocument(player, url, bytes.data(), bytes.size(), 1, &info);
}

XMLElement *Loader::byId(const char *name) const
{
    if (!doc())
        return nullptr;
    const TIRN::XML::XMLIdmapEntry *entry = doc()->idMap.getObject(name);
    return entry && entry->kind == TIRN::XML::XMLIdmapEntry::ELEMENT ? static_cast<XMLElement *>(entry->object)
                                                                    : nullptr;
}

std::vector<int> Loader::childTypes(const XMLElement *element) const
{
    std::vector<int> types;
    for (const XMLElement *c = element ? element->firstChild : nullptr; c; c = c->nextSibling)
        types.push_back(c->type);
    return types;
}

uint32_t paintOf(const XMLElement *element, uint32_t opcode)
{
    TIRN::XML::XMLAttrData *value = element ? element->getAttribute(opcode) : nullptr;
    return value ? TIRN::XML::valueWord(*value) : 0;
}

std::string textOf(const XMLElement *data)
{
    TIRN::XML::XMLAttrData *value = data ? data->getAttribute(ATTR_PCDATA) : nullptr;
    const uint16_t *wide = value ? TIRN::XML::valuePointer<const uint16_t>(*value) : nullptr;
    std::string text;
    for (; wide && *wide; ++wide)
        text.push_back((char)*wide);
    return text;
}

} // namespace vesktest
