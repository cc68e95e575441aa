// Style sheet text from untrusted documents through the class-rule scanner:
// each input byte is one UTF-16 unit of the text (comments left open, '.'
// without braces, huge names, url anywhere, declarations of any name). The
// text is scanned, a member is made for every class found, and the text is
// scanned again so that the rules are applied to the members too. Checks,
// besides "no memory error, no hang": every class stored names text that
// occurs in the input.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/classmap.h"

#include "graphics2d/memory/mmalloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "svg_fuzz_host.h"

using namespace TIRN::XML;
using TIRN::MMS::Document;
using namespace TIRN::MMS::DTDNumbers;

namespace {

bool occursIn(const std::u16string &text, const uint16_t *name)
{
    std::u16string wanted;
    for (const uint16_t *p = name; *p; ++p)
        wanted.push_back((char16_t)*p);
    return text.find(wanted) != std::u16string::npos;
}

uint16_t *copyName(const uint16_t *name)
{
    size_t n = 0;
    while (name[n])
        ++n;
    uint16_t *copy = (uint16_t *)TIRN::Graphics2D::mmAlloc((n + 1) * sizeof(uint16_t));
    if (copy)
        memcpy(copy, name, (n + 1) * sizeof(uint16_t));
    return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    std::u16string text(data, data + size);
    Document *document = Document::create();
    XMLElement *svg = nullptr;
    if (!document || document->createElement(ELEM_svg, &svg) != 0)
        abort();
    document->insertBefore(svg, nullptr, false);
    XMLClassMap *map = XMLClassMap::create(document);
    if (!map)
        abort();
    const uint16_t *units = reinterpret_cast<const uint16_t *>(text.data());
    scanClassRules(map, units, text.size());

    const uint16_t found = map->items.count;
    for (uint16_t i = 0; i < found; ++i) {
        XMLClassMapItem *item = *static_cast<XMLClassMapItem **>(map->items.at(i));
        if (!occursIn(text, item->name)) {
            fprintf(stderr, "stored a class whose name is not in the text\n");
            abort();
        }
        XMLElement *rect = nullptr;
        if (document->createElement(ELEM_rect, &rect) != 0 || svg->insertBefore(rect, nullptr, true) != 0)
            abort();
        uint16_t *name = copyName(item->name);
        if (!name || rect->setAttribute(ATTR_class, VK_STRING, pointerData(name)) != 0)
            continue;
        map->setValueOnElementWithClass(rect->getAttribute(ATTR_class), rect->getAttributePair(ATTR_class), rect,
                                        false);
    }
    scanClassRules(map, units, text.size());
    if (map->items.count != found) {
        fprintf(stderr, "a second scan of the same text found other classes\n");
        abort();
    }
    XMLClassMap::destroy(map);
    Document::destroy(document);
    return 0;
}
