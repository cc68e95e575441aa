/* Horizontally (or, in a text area, vertically) scrolling text: zind:scroll
 * starts, pauses and stops it; each animation tick moves it through waiting
 * at the start, scrolling, and waiting at the end; drawing moves the offset
 * on by the time since the last draw. Times are the document's clock. */
#include "svg/namespaces/core/text/textinternal.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/style/geometry.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;

bool isRunning(uint32_t state)
{
    return state >= TSS_WAITING && state <= TSS_AT_END;
}

void restart(TextState *s, uint32_t now)
{
    s->scrollState = TSS_WAITING;
    s->scrollOffset = 0;
    s->lastScrollTime = now;
}

void leaveList(XMLElement *e)
{
    Document *d = e->ownerDocument;
    if (!d)
        return;
    const int at = d->scrollingTexts.indexOf(e);
    if (at >= 0)
        d->scrollingTexts.remove(d->scrollingTexts.at((uint16_t)at));
}

void joinList(XMLElement *e)
{
    Document *d = e->ownerDocument;
    if (!d || d->scrollingTexts.indexOf(e) >= 0)
        return;
    if (d->scrollingTexts.push(&e) != 0 && d->context)
        d->context->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
    d->documentFlags |= Document::DF_ANIMATED | Document::DF_MUTATED;
}

} // namespace

void Text::updateScrollState(XMLElement *e, uint32_t now)
{
    TextState *s = stateOf(e);
    if (!s)
        return;
    const uint32_t keyword = keywordOf(e, ATTR_zind_scroll);
    if (keyword == 0xFF && !e->getAttribute(ATTR_zind_scroll))
        return;
    if (keyword == KW_pause) {
        if (isRunning(s->scrollState))
            s->scrollState = TSS_PAUSED;
        return;
    }
    if (keyword != KW_start) {
        s->scrollState = TSS_STOPPED;
        s->scrollOffset = 0;
        leaveList(e);
        return;
    }
    if (isRunning(s->scrollState))
        return;
    s->lastScrollTime = now;
    if (s->scrollState == TSS_PAUSED) {
        s->scrollState = TSS_SCROLLING;
        return;
    }
    const uint32_t previous = s->scrollState;
    s->scrollOffset = 0;
    s->scrollDelay = ScrollDelay;
    s->scrollState = TSS_WAITING;
    if (previous == TSS_STOPPED) {
        MMFixed speed = MM_FIX_ONE;
        numberAttribute(e, ATTR_zind_scroll_speed, &speed);
        s->scrollSpeed = speed;
        e->flags |= XMLElement::F_ANIMATED;
        joinList(e);
    }
}

void Text::scrollUpdate(XMLElement *e, uint32_t now)
{
    TextState *s = stateOf(e);
    if (!s || s->fits || !e->getAttribute(ATTR_zind_scroll))
        return;
    if (!isRunning(s->scrollState))
        return;
    if (now < s->lastScrollTime) {
        /* The clock went back (a seek): start over rather than scroll by
         * a negative time. */
        restart(s, now);
    } else if (s->scrollState == TSS_WAITING) {
        if (now - s->lastScrollTime < s->scrollDelay)
            return;
        s->scrollState = TSS_SCROLLING;
        s->lastScrollTime = now;
    } else if (s->scrollState == TSS_AT_END) {
        if (now - s->lastScrollTime < s->scrollDelay)
            return;
        restart(s, now);
    }
    e->attributeMutation(true);
}

void Text::advanceScroll(TextState *s, uint32_t now, MMFixed range)
{
    if (s->scrollState != TSS_SCROLLING)
        return;
    if (now < s->lastScrollTime) {
        restart(s, now);
        return;
    }
    s->scrollOffset = Graphics2D::fixAdd(s->scrollOffset, scrollDistance(s->scrollSpeed, now - s->lastScrollTime));
    s->lastScrollTime = now;
    if (s->scrollOffset < 0)
        s->scrollOffset = 0;
    if (s->scrollOffset >= range) {
        s->scrollOffset = range > 0 ? range : 0;
        s->scrollState = TSS_AT_END;
    }
}

} // namespace MMS
} // namespace TIRN
