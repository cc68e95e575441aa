/* Namespace: the XML namespaces the engine knows, with their usual prefixes
 * and the namespace ids the parser works with.
 *
 * Several rows share a URI (SVG answers 0x01 and 0x10, the SMIL names 0x02
 * and 0x08): every lookup takes the first matching row, so the table's order
 * decides the answer. */
#ifndef SVG_CORE_DTD_NAMESPACE_H
#define SVG_CORE_DTD_NAMESPACE_H

#include <stddef.h>
#include <stdint.h>

namespace TIRN {
namespace XML {

struct Namespace {
    struct Row {
        const char *uri;
        const char *prefix;
        uint8_t id;
    };
    enum { RowCount = 11 };
    static const Row aNamespaces[RowCount];

    /* The URI of the first row with the id; "" when none. */
    static const char *getNamespace(uint32_t id);
    /* The prefix of the first row with the id; "" when none. */
    static const char *getNamespaceCommonPrefix(uint32_t id);
    /* The id of the first row whose URI is a prefix of the text and no longer
     * than length; 0 when none. */
    static uint8_t getNamespace(const char *uri, size_t length);
};

} // namespace XML
} // namespace TIRN

#endif
