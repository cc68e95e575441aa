#include "svg/namespaces/core/events/eventnames.h"

#include "svg/namespaces/core/events/event.h"

#include <string.h>

namespace TIRN {
namespace XML {

namespace {

typedef MMS::Event E;

#define EVENT_ROW(text, code) { text, (uint8_t)(sizeof(text) - 1), code }

} // namespace

const XMLEventName XMLElement::aEvents[32] = {
    EVENT_ROW("begin", E::BEGIN),
    EVENT_ROW("end", E::END),
    EVENT_ROW("repeat", E::REPEAT),
    EVENT_ROW("accessKey", E::ACCESS_KEY),
    EVENT_ROW("focusin", E::FOCUSIN),
    EVENT_ROW("focusout", E::FOCUSOUT),
    EVENT_ROW("activate", E::ACTIVATE),
    EVENT_ROW("focus", E::FOCUS),
    EVENT_ROW("blur", E::BLUR),
    EVENT_ROW("windowActivate", E::WINDOW_ACTIVATE),
    EVENT_ROW("windowDeactivate", E::WINDOW_DEACTIVATE),
    EVENT_ROW("click", E::CLICK),
    EVENT_ROW("mousedown", E::MOUSEDOWN),
    EVENT_ROW("mouseup", E::MOUSEUP),
    EVENT_ROW("mouseover", E::MOUSEOVER),
    EVENT_ROW("mousemove", E::MOUSEMOVE),
    EVENT_ROW("mouseout", E::MOUSEOUT),
    EVENT_ROW("keydown", E::KEYDOWN),
    EVENT_ROW("keyup", E::KEYUP),
    EVENT_ROW("load", E::LOAD),
    EVENT_ROW("unload", E::UNLOAD),
    EVENT_ROW("abort", E::ABORT),
    EVENT_ROW("error", E::ERROR),
    EVENT_ROW("resize", E::RESIZE),
    EVENT_ROW("scroll", E::SCROLL),
    EVENT_ROW("zoom", E::ZOOM),
    EVENT_ROW("timer", E::TIMER),
    EVENT_ROW("SVGConnectionConnected", E::CONNECTION_CONNECTED),
    EVENT_ROW("SVGConnectionDataSent", E::CONNECTION_DATA_SENT),
    EVENT_ROW("SVGConnectionDataReceived", E::CONNECTION_DATA_RECEIVED),
    EVENT_ROW("SVGConnectionClosed", E::CONNECTION_CLOSED),
    EVENT_ROW("SVGConnectionError", E::CONNECTION_ERROR),
};

uint32_t XMLElement::readEventName(const char *name, size_t length)
{
    if (!name || length == 0)
        return 0;
    for (const XMLEventName &row : aEvents) {
        if (row.name[0] == name[0] && row.length == length && memcmp(row.name, name, length) == 0)
            return row.code;
    }
    return 0;
}

const char *eventCodeName(uint32_t code)
{
    for (const XMLEventName &row : XMLElement::aEvents) {
        if (row.code == code)
            return row.name;
    }
    return nullptr;
}

} // namespace XML
} // namespace TIRN
