/* The XHTML steps of the render walk. */
#include "svg/namespaces/core/xhtml/xhtml.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtd.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/extrarecords.h"

#include "graphics2d/math/mmfixed.h"

#include <stdio.h>

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using Graphics2D::MMContext2D;
using Graphics2D::MMFixed;
using Graphics2D::MMWChar;
using XML::XMLElement;

namespace {

using Graphics2D::MM_FIX_ONE;
const MMWChar NoBreakSpace = 0xA0;
const uint32_t Bold = 7;
const uint32_t WeightBits = 0xF;
const uint32_t Italic = 0x10;
const uint32_t Blue = 0xFF0000FF;
const MMWChar Quote[] = {'"', 0};

/* The pen of a text-data element's last drawing: its two extra words. */
intptr_t *penWords(XMLElement *text)
{
    return extraRecord<intptr_t>(text);
}

const MMWChar *textOf(const XMLElement *text)
{
    const XML::XMLAttribute *pair = text->getAttributePair(ATTR_PCDATA);
    if (!pair || pair->kind != XML::VK_STRING)
        return nullptr;
    return XML::valuePointer<const MMWChar>(*text->getAttribute(ATTR_PCDATA));
}

/* The rasteriser wraps and offsets text by its own copy of the viewport. */
void useWorkingViewport(StyleContext *context)
{
    const SVGViewport &v = context->engine->workingViewport;
    context->gc->style.viewport = Graphics2D::MMViewportRect{v.x, v.y, v.width, v.height};
}

void drawWrapped(StyleContext *context, const MMWChar *text)
{
    useWorkingViewport(context);
    context->gc->drawWrappedText(text);
}

/* Text written at the pen on the current line: the pen moves on and no
 * line ends. */
void writeAtPen(StyleContext *context, const MMWChar *text, uint32_t length)
{
    MMContext2D *gc = context->gc;
    const SVGViewport &v = context->engine->workingViewport;
    gc->penX = Graphics2D::fixAdd(gc->penX, v.x);
    gc->penY = Graphics2D::fixAdd(gc->penY, v.y);
    gc->renderText(text, length, 0);
    gc->penX = Graphics2D::fixSub(gc->penX, v.x);
    gc->penY = Graphics2D::fixSub(gc->penY, v.y);
}

void indent(StyleContext *context, unsigned spaces)
{
    MMWChar text[Xhtml::IndentLimit + 1];
    if (spaces > Xhtml::IndentLimit)
        spaces = Xhtml::IndentLimit;
    for (unsigned i = 0; i < spaces; i++)
        text[i] = NoBreakSpace;
    text[spaces] = 0;
    writeAtPen(context, text, spaces);
}

void setWeight(Graphics2D::MMStyle &style, uint32_t weight)
{
    style.fontStyle = (style.fontStyle & ~WeightBits) | weight;
}

/* A horizontal rule across the working viewport, a font size above the
 * pen. */
void drawRule(StyleContext *context)
{
    MMContext2D *gc = context->gc;
    const Graphics2D::MMStyle &style = gc->style;
    if (style.strokePaint.kind == Graphics2D::MM_PAINT_NONE)
        return;
    const SVGViewport &v = context->engine->workingViewport;
    const MMFixed y = Graphics2D::fixAdd(v.y, Graphics2D::fixSub(gc->penY, style.fontSize));
    Graphics2D::MMPoint2D ends[2] = {{v.x, y}, {Graphics2D::fixAdd(v.x, v.width), y}};
    Graphics2D::MMLinkPath run = {ends, 2};
    if (style.dashArray)
        gc->drawDashArray(&run, 1, false);
    else
        gc->drawPolyline(&run, 1, false, 1);
}

bool isHeading(uint8_t type)
{
    return type >= ELEM_h1 && type <= ELEM_h6;
}

} // namespace

bool Xhtml::isXhtml(const XMLElement *e)
{
    return (e->nameSpace & DTD::NS_XHTML) != 0 && !e->isDocument();
}

uint32_t Xhtml::listMarker(uint8_t depth, uint8_t kind, uint8_t number, MMWChar *out)
{
    uint32_t n = 0;
    for (unsigned level = 0; level < depth && n + IndentPerLevel <= IndentLimit; level++)
        for (unsigned i = 0; i < IndentPerLevel; i++)
            out[n++] = NoBreakSpace;
    if (kind == LIST_ORDERED) {
        char digits[8];
        const int length = snprintf(digits, sizeof digits, "%d. ", number);
        for (int i = 0; i < length; i++)
            out[n++] = (MMWChar)digits[i];
    } else if (kind == LIST_UNORDERED) {
        out[n++] = '-';
        out[n++] = NoBreakSpace;
    }
    out[n] = 0;
    return n;
}

const MMWChar *Xhtml::textStart(const MMWChar *text, uint32_t *documentFlags)
{
    if (!(*documentFlags & DocumentFlags::DF_XHTML_BLOCK_START))
        return text;
    while (*text == '\n' || *text == ' ' || *text == '\r' || *text == '\t')
        text++;
    *documentFlags &= ~DocumentFlags::DF_XHTML_BLOCK_START;
    return text;
}

void Xhtml::preAction(StyleContext *context, XMLElement *e)
{
    MMContext2D *gc = context->gc;
    Graphics2D::MMStyle &style = gc->style;
    EngineStyle *engine = context->engine;
    const MMFixed base = context->document ? context->document->fontSize : 12 * MM_FIX_ONE;
    style.fillPaint.colour = engine->currentColour;
    bool styled = true;
    switch (e->type) {
    case ELEM_h1:
    case ELEM_h2:
    case ELEM_h3:
    case ELEM_h4:
        style.fontSize = base + (MMFixed)(ELEM_h4 - e->type) * 2 * MM_FIX_ONE;
        setWeight(style, Bold);
        gc->newLine();
        break;
    case ELEM_h5:
    case ELEM_h6:
        style.fontSize = base - MM_FIX_ONE;
        setWeight(style, Bold);
        gc->newLine();
        break;
    case ELEM_b:
    case ELEM_strong:
        setWeight(style, Bold);
        break;
    case ELEM_i:
    case ELEM_em:
    case ELEM_cite:
    case ELEM_dfn:
    case ELEM_var:
        style.fontStyle |= Italic;
        break;
    case ELEM_address:
        gc->newLine();
        style.fontStyle |= Italic;
        break;
    case ELEM_big:
        style.fontSize = Graphics2D::fixMul(style.fontSize, 0x13333);
        break;
    case ELEM_small:
        style.fontSize = Graphics2D::fixMul(style.fontSize, 0xCCCD);
        break;
    case ELEM_code:
    case ELEM_kbd:
    case ELEM_samp:
        style.fontSize -= MM_FIX_ONE;
        break;
    case ELEM_a:
        style.textDecoration = 1;
        engine->currentColour = Blue;
        break;
    case ELEM_hr:
        style.strokePaint.kind = Graphics2D::MM_PAINT_SOLID;
        style.strokePaint.colour = 0xFF000000u;
        break;
    case ELEM_pre:
        style.preserveSpace = 1;
        gc->newLine();
        styled = false;
        break;
    case ELEM_q:
        drawWrapped(context, Quote);
        styled = false;
        break;
    case ELEM_body:
        break;
    default:
        styled = false;
        break;
    }
    if (styled) {
        style.drawFlags |= EDF_FONT_CHANGED;
        gc->updateFont();
    }
}

bool Xhtml::action(StyleContext *context, XMLElement *e, bool changed)
{
    MMContext2D *gc = context->gc;
    EngineStyle *engine = context->engine;
    Document *document = context->document;
    uint32_t scratchFlags = 0;
    uint32_t &flags = document ? document->documentFlags : scratchFlags;
    switch (e->type) {
    case ELEM_textData: {
        const MMWChar *text = textOf(e);
        if (!text)
            return false;
        intptr_t *pen = penWords(e);
        if (changed) {
            pen[0] = gc->penX;
            pen[1] = gc->penY;
        } else {
            gc->penX = (MMFixed)pen[0];
            gc->penY = (MMFixed)pen[1];
        }
        drawWrapped(context, textStart(text, &flags));
        return true;
    }
    case ELEM_br:
    case ELEM_p:
    case ELEM_div:
    case ELEM_dl:
    case ELEM_dt:
        gc->newLine();
        break;
    case ELEM_hr:
        gc->newLine();
        drawRule(context);
        gc->newLine();
        break;
    case ELEM_ol:
        engine->listDepth++;
        engine->listKind = LIST_ORDERED;
        engine->listCounter = 0;
        break;
    case ELEM_ul:
        engine->listDepth++;
        engine->listKind = LIST_UNORDERED;
        flags |= DocumentFlags::DF_XHTML_BLOCK_START;
        break;
    case ELEM_li: {
        gc->newLine();
        flags |= DocumentFlags::DF_XHTML_BLOCK_START;
        if (engine->listKind == LIST_ORDERED)
            engine->listCounter++;
        MMWChar marker[IndentLimit + 8];
        const uint32_t length = listMarker(engine->listDepth, engine->listKind, engine->listCounter, marker);
        writeAtPen(context, marker, length);
        break;
    }
    case ELEM_dd:
        gc->newLine();
        flags |= DocumentFlags::DF_XHTML_BLOCK_START;
        indent(context, IndentPerLevel);
        break;
    case ELEM_blockquote: {
        gc->newLine();
        flags |= DocumentFlags::DF_XHTML_BLOCK_START;
        static const MMWChar fourSpaces[] = {NoBreakSpace, NoBreakSpace, NoBreakSpace, NoBreakSpace, 0};
        const MMFixed inset = gc->getTextWidth(fourSpaces, 4);
        SVGViewport &v = engine->workingViewport;
        v.x = Graphics2D::fixAdd(v.x, inset);
        v.width = Graphics2D::fixSub(v.width, 2 * inset);
        if (v.width < 0)
            v.width = 0;
        gc->newLine();
        break;
    }
    case ELEM_html:
        gc->penX = 0;
        gc->penY = 0;
        gc->style.fillPaint.kind = Graphics2D::MM_PAINT_SOLID;
        break;
    default:
        break;
    }
    return false;
}

void Xhtml::postAction(StyleContext *context, XMLElement *e, uint8_t counterBefore)
{
    switch (e->type) {
    case ELEM_address:
    case ELEM_blockquote:
    case ELEM_div:
    case ELEM_dl:
    case ELEM_ol:
    case ELEM_p:
    case ELEM_pre:
    case ELEM_ul:
        context->gc->newLine();
        break;
    case ELEM_q:
        drawWrapped(context, Quote);
        break;
    case ELEM_li:
        /* The next item of the list follows on from this one's number. */
        context->engine->listCounter = counterBefore;
        break;
    default:
        if (isHeading(e->type))
            context->gc->newLine();
        break;
    }
}

} // namespace MMS
} // namespace TIRN
