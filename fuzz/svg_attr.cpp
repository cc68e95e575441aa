// Attribute values from untrusted text: the first byte picks the element,
// the second the attribute, the rest is the value's text (numbers with huge
// exponents, bad units, colours of every shape, transform lists, path data,
// clock values, lists of any length). Checks, besides "no memory error, no
// hang":
//   - the status is one the dispatcher answers, and a refused value leaves
//     the attribute's default kind;
//   - writing is stable: when the written text is plain ASCII (and so was a
//     string's own text: the writer writes each character's low byte, so
//     other text cannot come back the same), reading it again succeeds and
//     writes the same text.
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/syntax/valuesyntax.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "svg_fuzz_host.h"

using namespace TIRN::XML;
using TIRN::MMS::Document;
using TIRN::MMS::DTD;
using namespace TIRN::MMS::DTDNumbers;

namespace {

const uint8_t kElements[] = {
    ELEM_rect, ELEM_g, ELEM_text, ELEM_animate, ELEM_animateTransform, ELEM_animateMotion,
    ELEM_set, ELEM_path, ELEM_polygon, ELEM_use, ELEM_image, ELEM_linearGradient,
    ELEM_stop, ELEM_hkern, ELEM_handler, ELEM_svg,
};

bool plainAscii(const std::string &text)
{
    for (char c : text) {
        if ((unsigned char)c < 0x20 || (unsigned char)c > 0x7E)
            return false;
    }
    return true;
}

std::string writeText(const XMLElement *e, const XMLAttribute &pair, const XMLAttrData &value, bool *ok)
{
    static char buffer[1 << 16];
    size_t length = 0;
    *ok = e->valueToString(&pair, &value, buffer, &length, sizeof buffer) == 0;
    return *ok ? std::string(buffer, length) : std::string();
}

bool knownStatus(int status)
{
    return status == XS_OK || status == XS_NO_MEMORY || status == TIRN::ST_UNUSABLE_INPUT || status == TIRN::ST_INVALID_VALUE ||
           status == TIRN::ST_NEGATIVE || status == TIRN::ST_DECLINED;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    useFuzzFont();
    if (size < 2)
        return 0;
    Document *document = Document::create();
    if (!document)
        return 0;
    XMLElement *root = nullptr;
    document->createElement(ELEM_svg, &root);
    document->insertBefore(root, nullptr, true);
    XMLElement *parent = nullptr;
    document->createElement(ELEM_rect, &parent);
    root->insertBefore(parent, nullptr, true);
    XMLElement *e = nullptr;
    document->createElement(kElements[data[0] % sizeof kElements], &e);
    /* Half the inputs read animation values at once instead of postponing. */
    document->immediateLoad = (data[0] & 0x80) != 0;
    parent->insertBefore(e, nullptr, true);

    const uint32_t opcode = data[1] % DTD::AttributeCount;
    const char *text = (const char *)data + 2;
    const size_t length = size - 2;
    XMLAttribute pair = {(uint8_t)opcode, VK_UNDEFINED};
    XMLAttrData value = 0;
    int status = e->parseValue(document, text, length, &value, &pair);
    if (!knownStatus(status))
        abort();
    if (status != XS_OK && pair.kind != DTD::aDefaultValueTypes[opcode] && pair.kind != VK_KEYWORD)
        abort();

    bool ok = false;
    std::string first = writeText(e, pair, value, &ok);
    const bool switchCondition = (DTD::aDataTypes[opcode] & DTD::DT_SWITCH_CONDITION) != 0;
    /* Strings are written as the low byte of each character: characters
     * beyond ASCII cannot come back, even when their low byte is ASCII. */
    const bool text8 = (pair.kind == VK_STRING || pair.kind == VK_STRING_LIST) &&
                       !plainAscii(std::string(text, length));
    if (status == XS_OK && ok && !first.empty() && plainAscii(first) && !switchCondition && !text8 &&
        pair.kind != VK_PATH) {
        XMLAttribute again = {(uint8_t)opcode, VK_UNDEFINED};
        XMLAttrData againValue = 0;
        int againStatus = e->parseValue(document, first.data(), first.size(), &againValue, &again);
        if (againStatus != XS_OK) {
            fprintf(stderr, "written \"%s\" reads back with status 0x%x\n", first.c_str(), againStatus);
            abort();
        }
        bool ok2 = false;
        std::string second = writeText(e, again, againValue, &ok2);
        if (!ok2 || second != first) {
            fprintf(stderr, "written \"%s\", then \"%s\"\n", first.c_str(), second.c_str());
            abort();
        }
        releaseValue(again.kind, againValue);
    }
    releaseValue(pair.kind, value);
    Document::destroy(document);
    return 0;
}
