/* Hyperlinks of a elements. */
#include "svg/namespaces/core/events/enginelisteners.h"

#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/events/elementevents.h"
#include "svg/namespaces/core/events/event.h"
#include "svg/namespaces/core/host/mmgplayer.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/style/applystyle.h"

#include "graphics2d/memory/mmalloc.h"

using namespace TIRN::MMS::DTDNumbers;
using TIRN::MMS::Document;
using TIRN::MMS::Event;
using TIRN::XML::XMLElement;

namespace {

/* The animation state of the element a local reference names, or null. */
TIRN::MMS::BaseAnimation *linkedAnimation(XMLElement *anchor)
{
    const TIRN::XML::XMLAttribute *pair = anchor->getAttributePair(ATTR_xlink_href);
    Document *document = anchor->ownerDocument;
    if (!pair || pair->kind != TIRN::XML::VK_KEY_INDEX || !document)
        return nullptr;
    const TIRN::XML::XMLIdmapEntry *entry =
        document->idMap.getEntry(TIRN::XML::valueWord(*anchor->getAttribute(ATTR_xlink_href)));
    if (!entry || entry->kind != TIRN::XML::XMLIdmapEntry::ELEMENT || !entry->object)
        return nullptr;
    return document->getBaseAnimation(static_cast<XMLElement *>(entry->object));
}

} // namespace

void AnchorListener::handleEvent(Event *event)
{
    if (!event || event->targetKind == Event::TARGET_TIMER || !event->currentTarget)
        return;
    XMLElement *anchor = TIRN::MMS::representedElementOf(static_cast<XMLElement *>(event->currentTarget));
    if (!anchor || anchor->type != ELEM_a || !anchor->getAttributePair(ATTR_xlink_href))
        return;
    if (TIRN::MMS::BaseAnimation *animation = linkedAnimation(anchor)) {
        animation->hyperlink();
        return;
    }
    MMGPlayer *player = static_cast<MMGPlayer *>(mPlayer);
    if (!player || !player->followHyperlink)
        return;
    char *written = TIRN::MMS::getComputedString(anchor, ATTR_xlink_href);
    if (!written)
        return;
    char *url = TIRN::MMS::resolveUri(anchor, written, 0);
    TIRN::Graphics2D::mmFree(written);
    if (!url)
        return;
    player->followHyperlink(player->callbackUserData, url, 1, player);
    TIRN::Graphics2D::mmFree(url);
    event->handled = 1;
    event->propagationStopped = 1;
}
