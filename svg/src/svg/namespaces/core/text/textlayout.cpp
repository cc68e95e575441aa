/* The cached layout of a text or text area: built from the element's
 * children in their styles, dropped on changes, and what is asked of it from
 * outside a walk (the logical text, a character's box). */
#include "svg/namespaces/core/text/text.h"
#include "svg/namespaces/core/text/textinternal.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/walk/walkstate.h"
#include "svg/namespaces/core/model/extrarecords.h"
#include "svg/namespaces/core/model/worksteps.h"

#include "graphics2d/text/mmtextlayout.h"

#include <new>
#include <string.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMFixed;
using Graphics2D::MMTextLayout;
using XML::XMLElement;

bool Text::isText(const XMLElement *e)
{
    return e && !e->isDocument() && (e->type == ELEM_text || e->type == ELEM_textArea);
}

TextState *Text::stateOf(XMLElement *e)
{
    static_assert(sizeof(TextState) <= 8 * sizeof(void *), "the text state fits the text record's extra words");
    if (!isText(e))
        return nullptr;
    return extraRecord<TextState>(e);
}

/* What a cached layout was built from beside the element's own content:
 * the style fields its runs keep (see takeRunStyle) and the white-space
 * handling its text was normalised with, and the width it was composed
 * for. Compared field by field: a digest of them could take a changed
 * style for the old one. */
struct TextLayoutKey {
    struct Paint {
        uint32_t kind;
        uint32_t colour; /* of a solid paint; 0 for others */
        MMFixed opacity;
        bool operator==(const Paint &o) const { return kind == o.kind && colour == o.colour && opacity == o.opacity; }
    };
    MMFixed width;
    MMFixed fontSize;
    uint32_t fontStyle;
    uint32_t textDecoration;
    uint32_t fontFace;
    const void *svgFont;
    uint32_t preserveSpace;
    Paint fill, stroke;

    bool operator==(const TextLayoutKey &o) const
    {
        return width == o.width && fontSize == o.fontSize && fontStyle == o.fontStyle &&
               textDecoration == o.textDecoration && fontFace == o.fontFace && svgFont == o.svgFont &&
               preserveSpace == o.preserveSpace && fill == o.fill && stroke == o.stroke;
    }
};

namespace {

TextLayoutKey layoutKeyOf(const Graphics2D::MMStyle &style, MMFixed width)
{
    auto paint = [](const Graphics2D::MMRenderStyle &p) {
        return TextLayoutKey::Paint{(uint32_t)p.kind, p.kind == Graphics2D::MM_PAINT_SOLID ? p.colour : 0u,
                                    (MMFixed)p.opacity};
    };
    TextLayoutKey key;
    key.width = width;
    key.fontSize = style.fontSize;
    key.fontStyle = style.fontStyle;
    key.textDecoration = style.textDecoration;
    key.fontFace = style.fontFace;
    key.svgFont = style.svgFont;
    key.preserveSpace = style.preserveSpace;
    key.fill = paint(style.fillPaint);
    key.stroke = paint(style.strokePaint);
    return key;
}

} // namespace

void Text::destroyCachedTextLayout(XMLElement *e)
{
    TextState *s = stateOf(e);
    if (!s)
        return;
    delete s->layout;
    s->layout = nullptr;
    delete s->layoutKey;
    s->layoutKey = nullptr;
}

void Text::dropStaleLayout(WalkState *r, XMLElement *e, MMFixed width)
{
    TextState *s = stateOf(e);
    if (s && s->layout &&
        ((e->flags & XMLElement::F_REDRAW) || !s->layoutKey ||
         !(*s->layoutKey == layoutKeyOf(r->context->style, width))))
        destroyCachedTextLayout(e);
}

const XML::XMLAttrData *textDataOf(const XMLElement *data)
{
    return data->getAttribute(ATTR_PCDATA);
}

int Text::buildTextLayoutFromDom(WalkState *r, MMTextLayout *layout, XMLElement *textElement, XMLElement *node,
                                 uint32_t *pieces)
{
    for (XMLElement *child = node->firstChild; child; child = child->nextSibling) {
        switch (child->type) {
        case ELEM_textData: {
            ++*pieces;
            const XML::XMLAttrData *value = textDataOf(child);
            const uint16_t *text = value ? XML::valuePointer<const uint16_t>(*value) : nullptr;
            if (text && *text && layout->appendText(text, r->context->style) != 0)
                return TXT_FAILED;
            break;
        }
        case ELEM_tspan: {
            const int status = r->preAction(child);
            if (status == ST_SKIP)
                break;
            if (status != RS_OK)
                return TXT_FAILED;
            const int built = buildTextLayoutFromDom(r, layout, textElement, child, pieces);
            r->postAction(child);
            if (built != TXT_OK)
                return built;
            break;
        }
        case ELEM_tbreak:
            if (textElement->type == ELEM_textArea && layout->appendLineBreak() != 0)
                return TXT_FAILED;
            break;
        default:
            break;
        }
    }
    return TXT_OK;
}

int Text::createCachedTextLayout(WalkState *r, XMLElement *e, MMFixed width)
{
    TextState *s = stateOf(e);
    if (!s)
        return TXT_FAILED;
    if (s->layout)
        return TXT_EXISTS;
    WORKSTEP(textLayouts);
    Graphics2D::MMContext2D *c = r->context;
    if (!c->textLayoutManager) {
        c->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return TXT_FAILED;
    }
    MMTextLayout *layout = c->textLayoutManager->createTextLayout();
    if (!layout) {
        c->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return TXT_FAILED;
    }
    TextLayoutKey *builtFrom = new (std::nothrow) TextLayoutKey(layoutKeyOf(c->style, width));
    if (!builtFrom) {
        delete layout;
        c->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return TXT_FAILED;
    }
    /* tspans inside a text are part of it: their z-order, if any, is not
     * the walk's business while the text is built. */
    const int32_t zReplay = r->zReplay;
    r->zReplay = 0;
    uint32_t pieces = 0;
    int status = buildTextLayoutFromDom(r, layout, e, e, &pieces);
    r->zReplay = zReplay;
    if (status != TXT_OK) {
        delete layout;
        delete builtFrom;
        c->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return TXT_FAILED;
    }
    if (pieces == 0 || layout->getBufferLength() == 0) {
        delete layout;
        delete builtFrom;
        return TXT_FAILED;
    }
    if (layout->compose(width) != 0) {
        delete layout;
        delete builtFrom;
        c->errors |= Graphics2D::MM_ERROR_NO_MEMORY;
        return TXT_FAILED;
    }
    s->layout = layout;
    s->layoutKey = builtFrom;
    return TXT_OK;
}

int Text::buildLayout(WalkState *r, XMLElement *e)
{
    return e->type == ELEM_textArea ? TextArea::createCachedTextLayout(r, e) : createCachedTextLayout(r, e);
}

/* ---- outside a walk ---- */

StandaloneText::StandaloneText(XMLElement *e) : element(e)
{
    memset(&renderer, 0, sizeof renderer);
    Document *d = e ? e->ownerDocument : nullptr;
    if (!d || !d->context || !d->firstChild || !Text::isText(e))
        return;
    /* A renderer of its own marks the root to be drawn whole; that is not
     * this measurement's business. */
    const uint16_t rootFlags = d->firstChild->flags;
    if (renderer.initialize(d, d->context) != 0) {
        renderer.deinitialize();
        d->firstChild->flags = rootFlags;
        return;
    }
    d->firstChild->flags = rootFlags;
    initialized = true;
    savedStyle = d->context->style;
    if (renderer.applyAncestors(e) != 0)
        return;
    ancestors = true;
    if (renderer.preAction(e) != RS_OK)
        return;
    applied = true;
}

StandaloneText::~StandaloneText()
{
    if (applied)
        renderer.postAction(element);
    if (ancestors)
        renderer.unapplyAncestors(element);
    if (initialized) {
        renderer.deinitialize();
        element->ownerDocument->context->style = savedStyle;
    }
}

const Graphics2D::MMWChar *Text::getLogicalBuffer(XMLElement *e)
{
    TextState *s = stateOf(e);
    if (!s)
        return nullptr;
    if (!s->layout) {
        StandaloneText standalone(e);
        if (!standalone.applied || buildLayout(&standalone.renderer, e) != TXT_OK)
            return nullptr;
        e->flags |= XMLElement::F_REDRAW;
    }
    return s->layout->getLogicalBuffer();
}

int Text::getGlyphBBox(XMLElement *e, int32_t index, Graphics2D::MMFixedRegion *out)
{
    TextState *s = stateOf(e);
    if (!s || !out)
        return TXT_FAILED;
    StandaloneText standalone(e);
    if (!standalone.applied)
        return TXT_FAILED;
    if (!s->layout && buildLayout(&standalone.renderer, e) != TXT_OK)
        return TXT_FAILED;
    Graphics2D::MMStyle &style = standalone.renderer.context->style;
    const Graphics2D::MMMatrix2D ctm = style.ctm;
    const uint16_t drawFlags = style.drawFlags;
    style.ctm = Graphics2D::MMMatrix2D::identity();
    style.drawFlags |= Graphics2D::MM_DRAW_BOUNDS;
    const int status = s->layout->getGlyphBBox(index, out);
    style.ctm = ctm;
    style.drawFlags = drawFlags;
    return status == 0 ? TXT_OK : TXT_FAILED;
}

} // namespace MMS
} // namespace TIRN
