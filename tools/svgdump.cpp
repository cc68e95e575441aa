// svgdump FILE: loads a plain or gzip SVG file through the engine and prints
// the status, the error report when there is one, and the element tree with
// each element's type and attributes, so that a person can see what the
// engine made of a file. The files it names are answered as svgrender
// answers them (toolhost.h): other documents parsed as referenced documents,
// PNG and JPEG pictures decoded; a refused one is listed on standard error.
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "hostfiles.h"
#include "svgraster.h"
#include "toolhost.h"

#include "graphics2d/memory/mmalloc.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

using TIRN::MMS::DTD;
using TIRN::XML::XMLAttribute;
using TIRN::XML::XMLElement;

namespace {

/* A value as the engine writes it back, or its kind when it cannot. */
std::string valueText(const XMLElement *element, const XMLAttribute *pair, const TIRN::XML::XMLAttrData *value)
{
    std::vector<char> buffer(256);
    size_t length = 0;
    int status = element->valueToString(pair, value, buffer.data(), &length, buffer.size());
    if (status == 1) {
        buffer.resize(length + 1);
        status = element->valueToString(pair, value, buffer.data(), &length, buffer.size());
    }
    if (status != 0)
        return "<kind " + std::to_string(pair->kind) + ">";
    return std::string(buffer.data(), length);
}

void printElement(const XMLElement *element, int depth)
{
    const char *name = DTD::elementName(element->type);
    printf("%*s%s (type %u)", depth * 2, "", name ? name : "?", element->type);
    const XMLAttribute *pairs = element->getAttributePairs();
    for (unsigned i = 0; pairs[i].opcode != DTD::None; ++i) {
        const char *attribute = DTD::attributeName(pairs[i].opcode);
        printf(" %s=\"%s\"", attribute ? attribute : "?",
               valueText(element, &pairs[i], &element->attributes[i]).c_str());
    }
    printf("\n");
    for (const XMLElement *child = element->firstChild; child; child = child->nextSibling)
        printElement(child, depth + 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: svgdump FILE\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    const std::string why = readOutsideFile(argv[1], &bytes);
    if (!why.empty()) {
        fprintf(stderr, "svgdump: cannot read %s: %s\n", argv[1], why.c_str());
        return 2;
    }
    interruptScriptsOnSignals();
    MMGPlayer *player = MMG_createPlayer(nullptr);
    if (!player) {
        fprintf(stderr, "svgdump: out of memory\n");
        return 2;
    }
    ToolHost *host = new ToolHost(player, false, ReadRoots(argv[1], {}));
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, argv[1], bytes.data(), bytes.size(), 1, &info);
    if (status == 0)
        host->deliver();
    for (const std::string &refusal : host->refused)
        fprintf(stderr, "svgdump: %s: %s\n", argv[1], refusal.c_str());
    printf("status %d\n", status);
    if (info.message[0])
        printf("%s%s", info.message, info.message[strlen(info.message) - 1] == '\n' ? "" : "\n");
    if (player->document && player->document->firstChild)
        printElement(player->document->firstChild, 0);
    host->takePicturesBack();
    MMG_destroyPlayer(player);
    delete host;
    return status == 0 ? 0 : 1;
}
