// Random references against random bases: the input's lines are a base, a
// reference and xml:base values for a chain of nested groups. The reference
// goes through getAbsoluteURI, parseHref and resolveUri. Nothing may crash
// or leak, and an absolute reference comes back as itself.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "svg_fuzz_host.h"

namespace {

bool isAbsolute(const std::string &r)
{
    size_t i = 0;
    while (i < r.size() && ((r[i] >= 'a' && r[i] <= 'z') || (r[i] >= 'A' && r[i] <= 'Z')))
        ++i;
    return i < r.size() && r[i] == ':';
}

/* Text that may stand inside a quoted attribute value. */
std::string attributeSafe(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c != '"' && c != '<' && c != '&' && c != 0)
            out.push_back(c);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size && lines.size() < 40; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else if (data[i] != 0)
            lines.back().push_back((char)data[i]);
    }
    const std::string base = lines[0];
    const std::string reference = lines.size() > 1 ? lines[1] : "";

    char *out = TIRN::MMS::getAbsoluteURI(base.empty() ? nullptr : base.c_str(), reference.c_str());
    if (out && isAbsolute(reference) && reference != out)
        abort();
    TIRN::Graphics2D::mmFree(out);

    std::string svg = "<svg>";
    for (size_t i = 2; i < lines.size(); ++i)
        svg += "<g xml:base=\"" + attributeSafe(lines[i]) + "\">";
    svg += "<image id=\"target\" width=\"1\" height=\"1\" xlink:href=\"" + attributeSafe(reference) + "\"/>";
    for (size_t i = 2; i < lines.size(); ++i)
        svg += "</g>";
    svg += "</svg>";
    MMGPlayer *player = MMG_createPlayer(nullptr);
    if (!player)
        return 0;
    std::string url = base + "/doc.svg";
    MMG_createDocument(player, url.c_str(), (const uint8_t *)svg.data(), svg.size(), 1, nullptr);
    if (TIRN::MMS::Document *doc = player->document) {
        const TIRN::XML::XMLIdmapEntry *entry = doc->idMap.getObject("target");
        if (entry && entry->object) {
            char *u = TIRN::MMS::resolveUri(static_cast<TIRN::XML::XMLElement *>(entry->object), reference.c_str(), 0);
            TIRN::Graphics2D::mmFree(u);
        }
        uint32_t index;
        TIRN::XML::parseHref(doc, reference.data(), reference.size(), &index);
    }
    MMG_destroyPlayer(player);
    return 0;
}
