#pragma once
// Helpers of the loading tests: fixture bytes, a player that loads them,
// and questions about the tree the engine made.
#include "svg/namespaces/core/host/mmgplayer.h"

#include <string>
#include <vector>

namespace vesktest {

// The bytes of tests/fixtures/svg/<path>; the test fails when it is missing.
std::vector<uint8_t> svgFixture(const std::string &path);

// A player without a graphics context, destroyed with its document.
class Loader
{
public:
    Loader();
    ~Loader();
    Loader(const Loader &) = delete;
    Loader &operator=(const Loader &) = delete;

    // Loads bytes as the player's document for url; answers the status.
    int load(const std::string &bytes, const char *url = "file:///skins/test.svg");
    int load(const std::vector<uint8_t> &bytes, const char *url = "file:///skins/test.svg");

    TIRN::MMS::Document *doc() const { return player->document; }
    // The element whose id is bound to name, or null.
    TIRN::XML::XMLElement *byId(const char *name) const;
    // The types of the children of element, in order.
    std::vector<int> childTypes(const TIRN::XML::XMLElement *element) const;

    MMGPlayer *player;
    MMGDocumentInfo info;
};

// The paint word of an attribute, or 0 when it is absent.
uint32_t paintOf(const TIRN::XML::XMLElement *element, uint32_t opcode);
// A text-data element's text as 8-bit (ASCII) text.
std::string textOf(const TIRN::XML::XMLElement *data);

} // namespace vesktest
