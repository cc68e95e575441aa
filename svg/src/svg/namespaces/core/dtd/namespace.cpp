#include "svg/namespaces/core/dtd/namespace.h"

#include <string.h>

namespace TIRN {
namespace XML {

#define SVG_NS "http://www.w3.org/2000/svg"
#define SMIL_2001_NS "http://www.w3.org/2001/SMIL20/"
#define SMIL_2000_NS "http://www.w3.org/2000/SMIL20/"

const Namespace::Row Namespace::aNamespaces[Namespace::RowCount] = {
    {SVG_NS, "svg", 0x01},
    {SVG_NS, "svg", 0x10},
    {"http://www.w3.org/1999/xlink", "xlink", 0x22},
    {SMIL_2001_NS, "smil", 0x02},
    {SMIL_2001_NS, "smil", 0x08},
    {"http://www.w3.org/1999/xhtml", "xhtml", 0x04},
    {"http://www.w3.org/XML/1998/namespace", "xml", 0x21},
    {SMIL_2000_NS, "smil", 0x02},
    {SMIL_2000_NS, "smil", 0x08},
    {"http://www.w3.org/2001/xml-events", "ev", 0x24},
    /* The engine's own extension attributes and elements. */
    {"urn:vesk:svg:zind", "zind", 0x28},
};

namespace {
const Namespace::Row *rowOfId(uint32_t id)
{
    for (const Namespace::Row &row : Namespace::aNamespaces) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}
} // namespace

const char *Namespace::getNamespace(uint32_t id)
{
    const Row *row = rowOfId(id);
    return row ? row->uri : "";
}

const char *Namespace::getNamespaceCommonPrefix(uint32_t id)
{
    const Row *row = rowOfId(id);
    return row ? row->prefix : "";
}

uint8_t Namespace::getNamespace(const char *uri, size_t length)
{
    if (!uri)
        return 0;
    for (const Row &row : aNamespaces) {
        size_t n = strlen(row.uri);
        if (n <= length && memcmp(row.uri, uri, n) == 0)
            return row.id;
    }
    return 0;
}

} // namespace XML
} // namespace TIRN
