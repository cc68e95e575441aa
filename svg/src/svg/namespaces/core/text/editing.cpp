/* The editing state of a text: cursor visibility and position, the input
 * range before the cursor and the predictive range after it. Every index is
 * clamped into the text when it is stored. */
#include "svg/namespaces/core/text/text.h"

#include "svg/namespaces/core/model/xmlelement.h"

#include "graphics2d/text/mmtextlayout.h"

namespace TIRN {
namespace MMS {

using XML::XMLElement;

namespace {

/* The text's length, building the layout when needed; -1 without one. */
int32_t textLength(XMLElement *e, TextState *s)
{
    if (!s->layout)
        Text::getLogicalBuffer(e);
    return s->layout ? s->layout->getBufferLength() : -1;
}

/* Stores value clamped into 0..limit (0 without a limit) and marks the
 * element when it changed. */
int store(XMLElement *e, uint16_t *field, int32_t value, int32_t limit)
{
    int status = TXT_OK;
    if (limit < 0) {
        value = 0;
        status = TXT_FAILED;
    } else if (value < 0 || value > limit) {
        value = value < 0 ? 0 : limit;
        status = TXT_FAILED;
    }
    if (value > 0xFFFF) {
        value = 0xFFFF;
        status = TXT_FAILED;
    }
    if (*field != (uint16_t)value) {
        *field = (uint16_t)value;
        e->attributeMutation(true);
    }
    return status;
}

} // namespace

uint8_t Text::getCursorVisibility(XMLElement *e)
{
    TextState *s = stateOf(e);
    return s ? s->cursorVisible : 0;
}

void Text::setCursorVisibility(XMLElement *e, uint8_t visible)
{
    TextState *s = stateOf(e);
    if (!s || s->cursorVisible == visible)
        return;
    s->cursorVisible = visible;
    e->attributeMutation(true);
}

uint16_t Text::getCursorPosition(XMLElement *e)
{
    TextState *s = stateOf(e);
    return s ? s->cursorPosition : 0;
}

int Text::setCursorPosition(XMLElement *e, int32_t index)
{
    TextState *s = stateOf(e);
    if (!s)
        return TXT_FAILED;
    return store(e, &s->cursorPosition, index, textLength(e, s));
}

uint16_t Text::getInputOffset(XMLElement *e)
{
    TextState *s = stateOf(e);
    return s ? s->inputOffset : 0;
}

int Text::setInputOffset(XMLElement *e, int32_t n)
{
    TextState *s = stateOf(e);
    if (!s)
        return TXT_FAILED;
    const int32_t length = textLength(e, s);
    const int32_t cursor = s->cursorPosition;
    return store(e, &s->inputOffset, n, length < 0 ? -1 : cursor < length ? cursor : length);
}

uint16_t Text::getPredictOffset(XMLElement *e)
{
    TextState *s = stateOf(e);
    return s ? s->predictOffset : 0;
}

int Text::setPredictOffset(XMLElement *e, int32_t n)
{
    TextState *s = stateOf(e);
    if (!s)
        return TXT_FAILED;
    const int32_t length = textLength(e, s);
    const int32_t cursor = s->cursorPosition;
    return store(e, &s->predictOffset, n, length < 0 ? -1 : cursor < length ? length - cursor : 0);
}

} // namespace MMS
} // namespace TIRN
