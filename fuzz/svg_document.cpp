// Arbitrary bytes as one SVG document through MMG_createDocument, then the
// document destroyed: once as they are (plain or gzip), and once wrapped in a
// gzip member of their own, so that the tokenizer sees every input through
// the unpacking path too. Nothing may crash, hang or leak, and the bytes and
// their gzip member load the same: the same status, and a document that
// writes as the same text.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/model/element.h"

#include "graphics2d/memory/mmalloc.h"

#include "fuzz_support.h"
#include "svg_fuzz_host.h"
#include "gzip_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {


// What a load gives: its status and the document written as text.
struct Loaded {
    int status = -1;
    std::string text;
    bool operator==(const Loaded &other) const { return status == other.status && text == other.text; }
};

Loaded load(const uint8_t *data, size_t size)
{
    Loaded loaded;
    MMGPlayer *player = MMG_createPlayer(nullptr);
    if (!player)
        return loaded;
    MMGDocumentInfo info;
    loaded.status = MMG_createDocument(player, "file:///fuzz/input.svg", data, size, 1, &info);
    if (player->document) {
        char *text = TIRN::MMS::Element::toString(player->document);
        loaded.text = text ? text : "";
        TIRN::Graphics2D::mmFree(text);
    }
    /* A second document referring back to the first exercises the
     * referenced-document path and its destruction order. */
    if (TIRN::MMS::Document *other = MMG_parseReferencedDocument(player, "other.svg", data, size))
        TIRN::MMS::Document::destroy(other);
    MMG_destroyPlayer(player);
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    const Loaded plain = load(data, size);
    if (size < 65536 && !(size > 2 && data[0] == 0x1F && data[1] == 0x8B)) {
        std::vector<uint8_t> packed = gzipOf(data, size);
        if (!packed.empty())
            fuzzCheck(load(packed.data(), packed.size()) == plain);
    }
    return 0;
}
