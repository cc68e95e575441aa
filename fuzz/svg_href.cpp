// References from untrusted text: random IRIs and data: URLs through
// parseHref (as the xlink:href of the element the first byte picks) and
// getAbsoluteURI, against random document bases and xml:base chains (long
// ".." runs, backslashes, HTTP bases without '/', deep chains).
//
// Input: byte 0 picks the element and switches; the rest is split at line
// feeds into the reference (first), the document's base (second) and the
// xml:base values of a chain of g elements (the rest, outermost first).
// Checks, besides "no memory error, no hang": the status is one parseHref
// answers, and the absolute form of an absolute reference is itself, made
// directly or through the xml:base chain.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/syntax/strings.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include "graphics2d/memory/mmalloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace TIRN::XML;
using TIRN::MMS::Document;
using namespace TIRN::MMS::DTDNumbers;

namespace {

const uint8_t kElements[] = {ELEM_image, ELEM_use, ELEM_script, ELEM_a, ELEM_font_face_uri, ELEM_xml_stylesheet};
const size_t kMaxChain = 64;

bool isAbsolute(const std::string &r)
{
    size_t i = 0;
    while (i < r.size() && ((r[i] >= 'a' && r[i] <= 'z') || (r[i] >= 'A' && r[i] <= 'Z')))
        ++i;
    return i < r.size() && r[i] == ':';
}

std::string take(char *text)
{
    std::string out = text ? text : "(null)";
    TIRN::Graphics2D::mmFree(text);
    return out;
}

void onRequest(void *, const char *url, int, Document *)
{
    if (!url)
        abort();
}

void onDecode(void *, char *key, char *mediaType, uint8_t *bytes, uint32_t)
{
    TIRN::Graphics2D::mmFree(key);
    TIRN::Graphics2D::mmFree(mediaType);
    TIRN::Graphics2D::mmFree(bytes);
}

XMLElement *add(Document *document, XMLElement *parent, uint8_t type)
{
    XMLElement *e = nullptr;
    if (document->createElement(type, &e) != 0)
        abort();
    parent->insertBefore(e, nullptr, true);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    std::vector<std::string> parts(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == '\n' && parts.size() < kMaxChain + 2)
            parts.emplace_back();
        else
            parts.back().push_back((char)data[i]);
    }
    const std::string &reference = parts[0];
    const std::string base = parts.size() > 1 ? parts[1] : std::string();
    const bool withBase = (mode & 0x40) != 0;

    // The rule alone.
    std::string direct = take(getAbsoluteURI(withBase ? base.data() : nullptr, base.size(), reference.data(),
                                             reference.size()));
    if (isAbsolute(reference) && direct != reference) {
        fprintf(stderr, "absolute \"%s\" came back as \"%s\"\n", reference.c_str(), direct.c_str());
        abort();
    }

    Document *document = Document::create();
    if (!document)
        return 0;
    document->requestCallback = onRequest;
    document->imageDecodeCallback = onDecode;
    if (withBase)
        document->baseUri = copyNarrow(base.c_str(), strlen(base.c_str()));
    XMLElement *root = nullptr;
    document->createElement(ELEM_svg, &root);
    document->insertBefore(root, nullptr, true);
    XMLElement *parent = root;
    for (size_t i = 2; i < parts.size(); ++i) {
        parent = add(document, parent, ELEM_g);
        parent->setAttribute(ATTR_xml_base, VK_STRING, pointerData(copyNarrow(parts[i].c_str(), strlen(parts[i].c_str()))));
    }
    XMLElement *e = add(document, parent, kElements[mode % sizeof kElements]);

    // Through the chain: an absolute reference stays itself.
    const std::string zeroTerminated = reference.c_str();
    if (!zeroTerminated.empty()) {
        std::string resolved = take(e->resolveUri(zeroTerminated.c_str(), 0));
        if (isAbsolute(zeroTerminated) && resolved != zeroTerminated) {
            fprintf(stderr, "absolute \"%s\" resolved to \"%s\"\n", zeroTerminated.c_str(), resolved.c_str());
            abort();
        }
    }

    // The value parser, with references read at once or postponed.
    document->immediateLoad = (mode & 0x80) != 0;
    XMLAttribute pair = {ATTR_xlink_href, VK_UNDEFINED};
    XMLAttrData value = 0;
    XMLElement::setDefaultValue(&pair, &value);
    int status = e->parseValue(document, reference.data(), reference.size(), &value, &pair);
    if (status != XS_OK && status != XS_NO_MEMORY && status != XS_INVALID && status != XS_POSTPONED)
        abort();
    e->deleteValue(&pair, &value);
    // And as a paint of the same element.
    XMLAttribute fill = {ATTR_fill, VK_UNDEFINED};
    XMLAttrData paint = 0;
    XMLElement::setDefaultValue(&fill, &paint);
    e->parseValue(document, reference.data(), reference.size(), &paint, &fill);
    e->deleteValue(&fill, &paint);

    Document::destroy(document);
    return 0;
}
