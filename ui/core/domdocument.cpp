#include "ui/core/domdocument.h"

#include "ui/core/domelement.h"
#include "ui/core/widgets/svgwidget.h"
#include "ui/core/widgets/svgwidgethost.h"

#include "svg/namespaces/core/host/mmgelements.h"
#include "svg/namespaces/core/host/mmglinks.h"
#include "svg/namespaces/core/host/mmgplayer.h"

#include "graphics2d/context/mmcontext.h"

using TIRN::XML::XMLIdmapEntry;

SVGNode *DOMDocument::createDocument(TIRN::XML::XMLElement *document)
{
    return new DOMDocument(document);
}

void DOMDocument::setPixmap(DOMElement *element, const char *url, TIRN::Graphics2D::MMPixmap *image)
{
    TIRN::MMS::Document *engine = document();
    if (!engine || !image) {
        if (mWidget)
            mWidget->releaseImage(image);
        return;
    }
    void *released = image;
    TIRN::XML::XMLElement *e = element ? element->element() : nullptr;
    const MMGElementKind kind = MMG_elementKind(e);
    XMLIdmapEntry *entry =
        MMG_elementDocument(e) == engine && (kind == MMG_ELEMENT_IMAGE || kind == MMG_ELEMENT_FOREIGN_OBJECT)
            ? MMG_linkEntry(e)
            : nullptr;
    if (entry && entry->kind == XMLIdmapEntry::IMAGE) {
        // The replaced picture: the widget's to release when the entry owned it,
        // else the table's own record, freed as the table frees it.
        released = entry->owned ? entry->object : nullptr;
        if (!entry->owned && entry->object)
            SVGWidgetHost::freeImage(entry->object);
        entry->object = image;
        entry->owned = 1;
        MMG_elementChanged(e, true);
    } else {
        released = MMG_documentImageDecoded(engine, url, image);
    }
    if (released && mWidget)
        mWidget->releaseImage(released);
}

int DOMDocument::getClipping(SVGRect *rect) const
{
    TIRN::MMS::Document *engine = document();
    if (!rect || !engine || !engine->context)
        return 2;
    const TIRN::Graphics2D::MMRegion &clip = engine->context->style.deviceClip;
    rect->x = TIRN::Graphics2D::MMFixed(clip.x1) << 16;
    rect->y = TIRN::Graphics2D::MMFixed(clip.y1) << 16;
    rect->width = TIRN::Graphics2D::MMFixed(clip.x2 - clip.x1) << 16;
    rect->height = TIRN::Graphics2D::MMFixed(clip.y2 - clip.y1) << 16;
    return clip.x1 > clip.x2 || clip.y1 > clip.y2 ? 2 : 0;
}

int DOMDocument::processEvent(TIRN::MMS::Event *event)
{
    TIRN::MMS::Document *engine = document();
    return engine && event ? engine->processEvent(event) : 0;
}
