#include "render_support.h"

#include <string.h>

namespace vesktest {

using TIRN::XML::XMLElement;

Scene::Scene(int w, int h) : width(w), height(h), pixels((size_t)w * h, 0), player(nullptr)
{
    context.target.width = (uint16_t)w;
    context.target.height = (uint16_t)h;
    context.target.bytesPerLine = (uint32_t)w * 4;
    context.target.pixels = pixels.data();
    context.target.hasAlpha = 1;
    context.target.fillColour = 0;
    context.style.deviceClip = {0, 0, (int16_t)w, (int16_t)h};
    context.style.viewportMatrix.translate(-0x8000, -0x8000);
    player = MMG_createPlayer(&context);
    memset(&renderer, 0, sizeof renderer);
}

Scene::~Scene()
{
    renderer.deinitialize();
    MMG_destroyPlayer(player);
}

int Scene::load(const std::string &svg, const char *url)
{
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, (const uint8_t *)svg.data(), svg.size(), 1, &info);
    renderer.deinitialize();
    memset(&renderer, 0, sizeof renderer);
    if (status == 0)
        status = renderer.initialize(player->document, &context);
    return status;
}

int Scene::redraw(bool all)
{
    return renderer.redraw(all, &drawn);
}

XMLElement *Scene::byId(const char *name) const
{
    if (!doc())
        return nullptr;
    const TIRN::XML::XMLIdmapEntry *entry = doc()->idMap.getObject(name);
    return entry && entry->kind == TIRN::XML::XMLIdmapEntry::ELEMENT ? static_cast<XMLElement *>(entry->object)
                                                                    : nullptr;
}

int Scene::set(XMLElement *element, uint32_t opcode, const char *text)
{
    TIRN::XML::XMLAttribute pair = {(uint8_t)opcode, 0};
    TIRN::XML::XMLAttrData value = 0;
    int status = element->parseValue(doc(), text, strlen(text), &value, &pair);
    if (status != 0) {
        TIRN::XML::releaseValue(pair.kind, value);
        return status;
    }
    return element->setAttribute(opcode, pair.kind, value);
}

bool differs(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = (int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return true;
    }
    return false;
}

} // namespace vesktest
