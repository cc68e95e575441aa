#include "host/screen_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"

#include <string.h>

namespace vesktest {

using TIRN::MMS::Event;
using TIRN::XML::XMLElement;

std::string eventName(uint32_t code)
{
    switch (code) {
    case Event::FOCUSIN: return "focusin";
    case Event::FOCUSOUT: return "focusout";
    case Event::ACTIVATE: return "activate";
    case Event::CLICK: return "click";
    case Event::MOUSEDOWN: return "mousedown";
    case Event::MOUSEUP: return "mouseup";
    case Event::MOUSEOVER: return "mouseover";
    case Event::MOUSEOUT: return "mouseout";
    case Event::KEYDOWN: return "keydown";
    case Event::ZOOM: return "zoom";
    default: return std::to_string(code);
    }
}

Screen::Screen(int w, int h, bool withPixmap) : width(w), height(h), pixels((size_t)w * h, 0)
{
    memset(&pixmap, 0, sizeof pixmap);
    pixmap.width = (uint16_t)w;
    pixmap.height = (uint16_t)h;
    pixmap.bytesPerLine = (uint32_t)w * 4;
    pixmap.pixels = pixels.data();
    pixmap.hasAlpha = 1;
    player = MMG_createPlayer(&context, withPixmap ? &pixmap : nullptr);
}

Screen::~Screen()
{
    MMG_destroyPlayer(player);
}

int Screen::load(const std::string &svg, const char *url)
{
    MMGDocumentInfo info;
    int status = MMG_createDocument(player, url, (const uint8_t *)svg.data(), svg.size(), 1, &info);
    if (status == 0)
        MMG_redraw(player, nullptr);
    return status;
}

XMLElement *Screen::byId(const char *id) const
{
    if (!doc())
        return nullptr;
    const TIRN::XML::XMLIdmapEntry *entry = doc()->idMap.getObject(id);
    return entry && entry->kind == TIRN::XML::XMLIdmapEntry::ELEMENT ? static_cast<XMLElement *>(entry->object)
                                                                    : nullptr;
}

std::string Screen::idOf(const XMLElement *element) const
{
    if (!element || !doc())
        return "";
    const TIRN::XML::XMLAttribute *pair = element->getAttributePair(TIRN::MMS::DTDNumbers::ATTR_id);
    if (!pair || pair->kind != TIRN::XML::VK_KEY_INDEX)
        return "";
    const TIRN::XML::XMLIdmapEntry *entry = doc()->idMap.getEntry(TIRN::XML::valueWord(*element->getAttribute(TIRN::MMS::DTDNumbers::ATTR_id)));
    return entry && entry->key ? std::string((const char *)entry->key, entry->keyLength) : "";
}

void Screen::listen(const char *id, uint32_t code)
{
    listeners.push_back(std::make_unique<RecordingListener>(&log, id));
    TIRN::MMS::Element::addEventListener(byId(id), code, listeners.back().get(), nullptr, 0, 0);
}

std::vector<std::string> Screen::heard() const
{
    std::vector<std::string> names;
    for (const Heard &h : log)
        names.push_back(h.who + ":" + eventName(h.code));
    return names;
}

std::string Screen::focus() const
{
    return doc() ? idOf(doc()->focusedElement) : "";
}

} // namespace vesktest
