/* The table of document/elementrows.h: each feature folder's share of an
 * element's end tag and destruction and of a document's life, named here,
 * above every folder it names. */
#include "svg/namespaces/core/document/elementrows.h"

#include "svg/elementrows/parsehooks.h"

#include "svg/namespaces/core/buffers/elementbuffer.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/fonts/svgfont.h"
#include "svg/namespaces/core/references/references.h"
#include "svg/namespaces/core/style/layoutdata.h"
#include "svg/namespaces/core/style/classmap.h"
#include "svg/namespaces/core/text/text.h"
#include "svg/namespaces/svgext/animation/baseanimation.h"
#include "svg/namespaces/svgext/animation/endtimes.h"

namespace TIRN {
namespace MMS {

using namespace DTDNumbers;
using XML::XMLElement;

/* ---- end tags ---- */

/* A font's glyphs and metrics enter the document's font table. */
static void prepareFont(Document *document, XMLElement *font)
{
    Font::prepareSVGFont(font, document);
}

/* A timed element's animation joins the document's list. */
static void startAnimation(Document *document, XMLElement *element)
{
    BaseAnimation *animation = BaseAnimation::create(element);
    AnimationEntry entry = {AnimationEntry::ANIMATION, animation};
    if (animation && document->addAnimation(entry) != 0)
        BaseAnimation::destroy(animation);
}

/* A text/css sheet (or one without a type) holds class rules; any other
 * type leaves it inert. */
static void readStyleSheet(Document *document, XMLElement *sheet)
{
    if (document->classMap)
        XML::readStyleSheet(document->classMap, sheet);
}

/* ---- destruction ---- */

/* Font tables may still name a font element that goes. */
static void releaseFont(XMLElement *font, Document *)
{
    Font::forgetSVGFont(font);
}

/* A font's index may name a glyph or kerning pair that goes. */
static void releaseFontChild(XMLElement *, Document *)
{
    Font::fontChildGone();
}

/* A text's cached layout goes, and a scrolling text stops scrolling. */
static void releaseText(XMLElement *text, Document *document)
{
    Text::destroyCachedTextLayout(text);
    if (!document)
        return;
    int at = document->scrollingTexts.indexOf(text);
    if (at >= 0)
        document->scrollingTexts.remove(document->scrollingTexts.at((uint16_t)at));
}

/* A layout group's slots for its children go. */
static void releaseGroup(XMLElement *g, Document *)
{
    releaseLayoutSlots(g);
}

/* ---- documents that go ---- */

static XML::XMLClassMap *createClassMap(Document *document)
{
    return XML::XMLClassMap::create(document);
}

static void destroyAnimation(void *animation)
{
    BaseAnimation::destroy(static_cast<BaseAnimation *>(animation));
}

static constexpr ElementRowTable makeElementRows()
{
    ElementRowTable table{};
    table.row[ELEM_font].endTag = prepareFont;
    table.row[ELEM_xml_stylesheet].endTag = readStyleSheet;
    table.startAnimation = startAnimation;
    table.row[ELEM_font].release = releaseFont;
    table.row[ELEM_glyph].release = releaseFontChild;
    table.row[ELEM_missing_glyph].release = releaseFontChild;
    table.row[ELEM_hkern].release = releaseFontChild;
    table.row[ELEM_text].release = releaseText;
    table.row[ELEM_textArea].release = releaseText;
    table.row[ELEM_g].release = releaseGroup;
    table.releaseBuffer = releaseBuffer;
    table.forgetAnimations = forgetElementAnimations;
    table.forgetGoingAnimations = forgetGoingAnimations;
    table.createClassMap = createClassMap;
    table.destroyClassMap = XML::XMLClassMap::destroy;
    table.destroyAnimation = destroyAnimation;
    table.releaseAllBuffers = releaseAllBuffers;
    table.releaseUpcomingEndTimes = releaseUpcomingEndTimes;
    table.releaseSubDocuments = releaseSubDocuments;
    table.scrollText = Text::scrollUpdate;
    table.parseHooks = &aDocumentParseHooks;
    return table;
}

constexpr ElementRowTable aElementRows = makeElementRows();

} // namespace MMS
} // namespace TIRN
