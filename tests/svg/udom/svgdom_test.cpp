// The object faces of elements and documents: wrapper life (also across the
// element's destruction), navigation, tree edits and clones, text content,
// typed and string traits with their error codes, and the view transform.
#include "event_support.h"
#include "load_support.h"

#include "graphics2d/memory/mmalloc.h"
#include "graphics2d/memory/mmvector.h"
#include "svg/namespaces/core/document/document.h"
#include "svg/namespaces/core/dtd/dtdnumbers.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/udom/svgdocument.h"
#include "svg/udom/svgelement.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

using TIRN::Graphics2D::MMFixed;
using TIRN::MMS::Element;
using TIRN::XML::XMLElement;
using namespace TIRN::MMS::DTDNumbers;
using namespace vesktest;

namespace {

const char *const Head = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                         "version='1.2' baseProfile='tiny'>";
const MMFixed One = 0x10000;

// Releases a wrapper reference at the end of a scope.
struct Ref {
    explicit Ref(SVGNode *n) : node(n) {}
    ~Ref() { SVGNode::deleteRef(node); }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    SVGElement *element() const { return static_cast<SVGElement *>(node); }
    SVGNode *node;
};

class ObjectDom : public ::testing::Test
{
protected:
    void load(const std::string &body) { ASSERT_EQ(loader.load(std::string(Head) + body + "</svg>"), 0); }
    SVGElement *wrap(const char *id) { return static_cast<SVGElement *>(SVGNode::addRef(loader.byId(id))); }

    std::string trait(SVGElement *e, const char *name, unsigned *error = nullptr)
    {
        unsigned ignored = 0;
        char *text = e->getTraitNS(nullptr, name, error ? *error : ignored);
        std::string s = text ? text : "(null)";
        free(text);
        return s;
    }

    Loader loader;
};

std::u16string wide(const char *ascii)
{
    return std::u16string(ascii, ascii + strlen(ascii));
}

std::string narrow(const uint16_t *text)
{
    std::string s;
    for (; text && *text; ++text)
        s.push_back((char)*text);
    return text ? s : "(null)";
}

} // namespace

TEST_F(ObjectDom, OneWrapperPerElementCountedByReferences)
{
    load("<rect id='r'/>");
    SVGNode *first = wrap("r");
    SVGNode *second = wrap("r");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount(), 2u);
    EXPECT_EQ(loader.byId("r")->wrapper, first);
    SVGNode::deleteRef(first);
    EXPECT_EQ(loader.byId("r")->wrapper, first);
    SVGNode::deleteRef(second);
    EXPECT_EQ(loader.byId("r")->wrapper, nullptr);
    // The host's factories make the wrappers when installed.
    static int made;
    made = 0;
    SVGNode::mpfnCreateElement = [](XMLElement *e) -> SVGNode * {
        ++made;
        return new SVGElement(e);
    };
    Ref again(wrap("r"));
    SVGNode::mpfnCreateElement = nullptr;
    EXPECT_EQ(made, 1);
    Ref doc(SVGNode::addRef(loader.doc()));
    EXPECT_NE(dynamic_cast<SVGDocument *>(doc.node), nullptr);
    EXPECT_EQ(SVGNode::addRef(nullptr), nullptr);
}

TEST_F(ObjectDom, AWrapperHeldAcrossItsElementsDestructionAnswersNothing)
{
    load("<text id='t'>a<tspan id='s'>b</tspan></text>");
    SVGElement *tspan = wrap("s");
    Ref text(wrap("t"));
    text.element()->setTextContent(reinterpret_cast<const uint16_t *>(wide("new").c_str()));
    // The tspan went with the old content; its wrapper lives on, empty.
    EXPECT_EQ(tspan->element(), nullptr);
    unsigned error = 0;
    EXPECT_EQ(tspan->localName(), nullptr);
    EXPECT_EQ(tspan->getTextContent(), nullptr);
    EXPECT_EQ(tspan->firstElementChild(), nullptr);
    EXPECT_EQ(tspan->cloneNode(true, error), nullptr);
    EXPECT_EQ(tspan->getTraitNS(nullptr, "x", error), nullptr);
    tspan->setTraitNS(nullptr, "x", "1", error);
    tspan->setTextContent(reinterpret_cast<const uint16_t *>(u"x"));
    EXPECT_EQ(tspan->toString(), nullptr);
    SVGNode::deleteRef(tspan);
    EXPECT_EQ(narrow(text.element()->getTextContent()), "new");
}

TEST_F(ObjectDom, NavigationSkipsCharacterData)
{
    load("<g id='g'>x<rect id='a'/>y<circle id='b'/>z</g><text id='only'>text</text>");
    Ref g(wrap("g"));
    Ref first(g.element()->firstElementChild());
    Ref last(g.element()->lastElementChild());
    EXPECT_EQ(first.node->element(), loader.byId("a"));
    EXPECT_EQ(last.node->element(), loader.byId("b"));
    Ref next(first.element()->nextElementSibling());
    Ref previous(last.element()->previousElementSibling());
    EXPECT_EQ(next.node, last.node);
    EXPECT_EQ(previous.node, first.node);
    Ref none(last.element()->nextElementSibling());
    EXPECT_EQ(none.node, nullptr);
    Ref only(wrap("only"));
    Ref onlyLast(only.element()->lastElementChild());
    EXPECT_EQ(onlyLast.node, nullptr);
    EXPECT_EQ(narrow(only.element()->getTextContent()), "text");
    Ref parent(first.node->parentNode());
    EXPECT_EQ(parent.node, g.node);
    Ref root(g.node->parentNode());
    Ref top(root.node->parentNode()); // the root element has no parent node
    EXPECT_EQ(top.node, nullptr);
    EXPECT_STREQ(first.node->localName(), "rect");
    EXPECT_STREQ(first.node->namespaceURI(), "http://www.w3.org/2000/svg");
}

TEST_F(ObjectDom, ClonesThroughAWrapperCountTheirSuffixes)
{
    load("<g id='g'><rect id='r'/><use id='u' xlink:href='#r'/></g><rect id='out'/>");
    Ref g(wrap("g"));
    unsigned error = 9;
    Ref first(g.node->cloneNode(true, error));
    EXPECT_EQ(error, 0u);
    Ref second(g.node->cloneNode(true, error));
    EXPECT_STREQ(first.node->getId(), "g1");
    EXPECT_STREQ(second.node->getId(), "g2");
    EXPECT_EQ(loader.byId("r2"), second.node->element()->firstChild);
    // Inserted, the clone is part of the tree; removed, it is detached again.
    Ref root(g.node->parentNode());
    EXPECT_EQ(root.node->appendChild(first.node, error), first.node);
    EXPECT_TRUE(isPartOfDOM(first.node->element()));
    EXPECT_TRUE(root.node->isAChild(first.node));
    EXPECT_TRUE(first.node->isAnAncestor(root.node));
    EXPECT_EQ(root.node->removeChild(first.node, error), first.node);
    EXPECT_FALSE(isPartOfDOM(first.node->element()));
    Element::destroy(first.node->element());
    Element::destroy(second.node->element());
}

TEST_F(ObjectDom, SetIdRenamesTheElementsKey)
{
    load("<rect id='r'/><rect id='taken'/>");
    Ref r(wrap("r"));
    r.node->setId("renamed");
    EXPECT_STREQ(r.node->getId(), "renamed");
    EXPECT_EQ(loader.byId("renamed"), r.node->element());
    EXPECT_EQ(loader.byId("r"), nullptr);
    r.node->setId("taken"); // another element's key is not taken over
    EXPECT_STREQ(r.node->getId(), "renamed");
}

TEST_F(ObjectDom, SetTextContentReplacesTextChildrenAndMarksUpToTheText)
{
    load("<g id='g'><text id='t'>a<tspan id='s'>b<tbreak/>c</tspan>d</text></g>");
    loader.byId("g")->flags &= (uint16_t)~XMLElement::F_REDRAW;
    Ref tspan(wrap("s"));
    tspan.element()->setTextContent(reinterpret_cast<const uint16_t *>(u"xyz"));
    XMLElement *s = loader.byId("s");
    ASSERT_NE(s->firstChild, nullptr);
    EXPECT_EQ(s->firstChild->type, ELEM_textData);
    EXPECT_EQ(s->firstChild->nextSibling, nullptr);
    EXPECT_EQ(textOf(s->firstChild), "xyz");
    EXPECT_TRUE(s->flags & XMLElement::F_REDRAW);
    EXPECT_TRUE(loader.byId("t")->flags & XMLElement::F_REDRAW);
    EXPECT_FALSE(loader.byId("g")->flags & XMLElement::F_REDRAW);
}

TEST_F(ObjectDom, TypedTraitsReadTheirKindAndReportMismatches)
{
    load("<g id='g' fill='#102030'><rect id='r' x='5' width='7' fill='inherit' transform='matrix(1 0 0 1 3 4)'/>"
         "<rect id='lone' fill='inherit'/></g><rect id='top' fill='inherit'/>"
         "<path id='p' d='M0 0L10 0L10 10'/><svg id='inner' viewBox='1 2 3 4'/>");
    Ref r(wrap("r"));
    unsigned error = 0;
    EXPECT_EQ(r.element()->getFloatTrait("width", error), 7 * One);
    EXPECT_EQ(error, 0u);
    struct Case {
        const char *name;
        int getter; // 0 float, 1 rect, 2 colour, 3 matrix
        unsigned error;
    } cases[] = {
        {"x", 1, 17},       // a number is no rectangle
        {"fill", 0, 17},    // a paint is no number
        {"nonsense", 0, 9}, // no such attribute
        {"transform", 3, 0},
    };
    for (const Case &c : cases) {
        error = 99;
        void *object = nullptr;
        if (c.getter == 0)
            r.element()->getFloatTrait(c.name, error);
        else if (c.getter == 1)
            object = r.element()->getRectTrait(c.name, error);
        else if (c.getter == 3)
            object = r.element()->getMatrixTrait(c.name, error);
        EXPECT_EQ(error, c.error) << c.name;
        if (c.getter == 3) {
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(static_cast<SVGMatrix *>(object)->e, 3 * One);
            delete static_cast<SVGMatrix *>(object);
        } else {
            EXPECT_EQ(object, nullptr);
        }
    }
    // inherit reads the nearest ancestor's colour; without one, 17.
    SVGRGBColor *colour = r.element()->getRGBColorTrait("fill", error);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->red, 0x10u);
    EXPECT_EQ(colour->green, 0x20u);
    EXPECT_EQ(colour->blue, 0x30u);
    delete colour;
    Ref top(wrap("top"));
    EXPECT_EQ(top.element()->getRGBColorTrait("fill", error), nullptr);
    EXPECT_EQ(error, 17u);
    Ref inner(wrap("inner"));
    SVGRect *box = inner.element()->getRectTrait("viewBox", error);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->height, 4 * One);
    delete box;
    // A path reads without the close its end appended.
    Ref p(wrap("p"));
    SVGPath *path = p.element()->getPathTrait("d", error);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getNumberOfSegments(), 3u);
    p.element()->setPathTrait("d", path, error);
    EXPECT_EQ(error, 0u);
    SVGPath *again = p.element()->getPathTrait("d", error);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getNumberOfSegments(), 3u);
    delete path;
    delete again;
}

TEST_F(ObjectDom, TypedSettersRefuseBadValuesAndStoreNothing)
{
    load("<rect id='r' width='3'/><svg id='inner' viewBox='0 0 1 1'/>");
    Ref r(wrap("r"));
    Ref inner(wrap("inner"));
    unsigned error = 0;
    SVGRect negative = {0, 0, -One, One};
    inner.element()->setRectTrait("viewBox", &negative, error);
    EXPECT_EQ(error, 15u);
    EXPECT_EQ(trait(inner.element(), "viewBox"), "0,0 1,1");
    SVGMatrix matrix = TIRN::Graphics2D::MMMatrix2D::identity();
    r.element()->setMatrixTrait("nonsense", &matrix, error);
    EXPECT_EQ(error, 9u);
    r.element()->setMatrixTrait("width", &matrix, error);
    EXPECT_EQ(error, 17u);
    r.element()->setMatrixTrait("transform", nullptr, error);
    EXPECT_EQ(error, 15u);
    r.element()->setRGBColorTrait("fill", nullptr, error);
    EXPECT_EQ(error, 15u);
    SVGPath path(0, 0);
    TIRN::Graphics2D::MMPoint2D point = {One, One};
    path.BezierTo(1, &point, 1);
    r.element()->setPathTrait("d", &path, error); // a rect has no d, but the name is known
    EXPECT_EQ(error, 15u);
    // Accepted values read back.
    r.element()->setFloatTrait("width", 5 * One + 1, error);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(trait(r.element(), "width"), "5");
    SVGRGBColor colour = {255, 0, 16};
    r.element()->setRGBColorTrait("fill", &colour, error);
    EXPECT_EQ(trait(r.element(), "fill"), "#FF0010");
}

TEST_F(ObjectDom, StringTraitsParseStoreAndReportErrors)
{
    load("<g fill='#00ff01'><rect id='r' width='3' fill='inherit'/></g>");
    Ref r(wrap("r"));
    unsigned error = 0;
    EXPECT_EQ(trait(r.element(), "fill"), "#00FF01"); // inherit reads up the tree
    struct Case {
        const char *name;
        const char *value;
        unsigned error;
    } cases[] = {
        {"version", "1.1", 7}, {"width", "", 15}, {"width", nullptr, 15},
        {"width", "wide", 17}, {"nonsense", "1", 9},
    };
    for (const Case &c : cases) {
        r.element()->setTraitNS(nullptr, c.name, c.value, error);
        EXPECT_EQ(error, c.error) << c.name << "=" << (c.value ? c.value : "(null)");
    }
    EXPECT_EQ(trait(r.element(), "width"), "3");
    r.element()->setTraitNS("urn:unknown", "href", "#a", error);
    EXPECT_EQ(error, 14u);
    r.element()->setTraitNS("http://www.w3.org/1999/xlink", "title", "t", error);
    EXPECT_EQ(error, 0u);
    char *title = r.element()->getTraitNS("http://www.w3.org/1999/xlink", "title", error);
    EXPECT_STREQ(title, "t");
    free(title);
    // A style text sets each declaration and keeps no style of its own.
    r.element()->setTraitNS(nullptr, "style", "fill: #ff0001; stroke:#0000fe", error);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(trait(r.element(), "fill"), "#FF0001");
    EXPECT_EQ(trait(r.element(), "stroke"), "#0000FE");
    EXPECT_EQ(loader.byId("r")->getAttributePair(ATTR_style), nullptr);
}

TEST_F(ObjectDom, LongStringTraitsReadWhole)
{
    std::string list;
    for (int i = 0; i < 80; ++i)
        list += (i ? " " : "") + std::to_string(i * 100);
    load("<polygon id='p' points='" + list + "'/>");
    Ref p(wrap("p"));
    unsigned error = 0;
    const std::string text = trait(p.element(), "points", &error);
    EXPECT_EQ(error, 0u);
    EXPECT_GT(text.size(), 200u);
    EXPECT_EQ(text.substr(text.size() - 4), "7900");
}

TEST_F(ObjectDom, DocumentCreatesFindsAndTransforms)
{
    load("<rect id='r'/>");
    Ref doc(SVGNode::addRef(loader.doc()));
    SVGDocument *d = static_cast<SVGDocument *>(doc.node);
    unsigned error = 5;
    Ref made(d->createElementNS("http://www.w3.org/2000/svg", "circle", error));
    EXPECT_EQ(error, 0u);
    ASSERT_NE(made.node, nullptr);
    EXPECT_STREQ(made.node->localName(), "circle");
    EXPECT_EQ(made.node->element()->parent, nullptr);
    Ref none(d->createElementNS(nullptr, "nonsense", error));
    EXPECT_EQ(none.node, nullptr);
    EXPECT_EQ(error, 0u);
    Ref found(d->getElementById("r"));
    EXPECT_EQ(found.node->element(), loader.byId("r"));
    Ref root(d->documentElement());
    EXPECT_EQ(root.node->element(), loader.doc()->firstChild);
    d->setCurrentTime(1500);
    EXPECT_EQ(d->currentTime(), 1500u);
    d->setCurrentTranslate(3 * One, 4 * One);
    d->setCurrentScale(2 * One);
    const SVGMatrix scaled = {2 * One, 0, 0, 2 * One, 3 * One, 4 * One};
    EXPECT_EQ(*d->viewMatrix(), scaled);
    d->setCurrentRotate(90 * One);
    EXPECT_NE(*d->viewMatrix(), scaled);
    d->setCurrentRotate(-720 * One); // reduces to 0: the rotation is reset
    EXPECT_EQ(d->currentRotate(), 0);
    EXPECT_EQ(*d->viewMatrix(), scaled);
    EXPECT_EQ(d->getGlobal().document, loader.doc());
    loader.doc()->focusedElement = loader.byId("r");
    Ref focused(d->getCurrentFocusedObject());
    EXPECT_EQ(focused.node, found.node);
    Element::destroy(made.node->element());
}

TEST_F(ObjectDom, ListenersByNameMapListedAndCustomEvents)
{
    load("<rect id='r'/>");
    Ref r(wrap("r"));
    XMLElement *rect = loader.byId("r");
    RecordingListener listener(nullptr, "l");
    unsigned error = 0;
    r.element()->addEventListenerNS(nullptr, "click", &listener, false, error, false);
    EXPECT_EQ(error, 0u);
    EXPECT_TRUE(Element::hasListener(TIRN::MMS::Event::CLICK, rect->listeners, "click"));
    // useCapture is not supported, but the listener is still registered.
    r.element()->addEventListenerNS(nullptr, "myEvent", &listener, true, error, false);
    EXPECT_EQ(error, 9u);
    EXPECT_TRUE(Element::hasListener(TIRN::MMS::Event::CUSTOM, rect->listeners, "myEvent"));
    EXPECT_FALSE(Element::hasListener(TIRN::MMS::Event::CUSTOM, rect->listeners, "otherEvent"));
    r.element()->removeEventListenerNS(nullptr, "click", &listener, false, error);
    EXPECT_EQ(error, 0u);
    r.element()->removeEventListenerNS(nullptr, "myEvent", &listener, true, error);
    EXPECT_EQ(error, 9u) << "removed all the same";
    EXPECT_FALSE(Element::hasListener(TIRN::MMS::Event::CLICK, rect->listeners, "click"));
    EXPECT_FALSE(Element::hasListener(TIRN::MMS::Event::CUSTOM, rect->listeners, "myEvent"));
}

TEST_F(ObjectDom, PresentationTraitsReadTheValueInForce)
{
    load("<g fill='#102030' transform='matrix(1 0 0 1 5 6)'><rect id='r' width='4'/></g>");
    Ref r(wrap("r"));
    unsigned error = 0;
    // The rect has no fill of its own: the group's is in force.
    char *inForce = r.element()->getPresentationTraitNS(nullptr, "fill", error);
    EXPECT_STREQ(inForce, "#102030");
    free(inForce);
    SVGRGBColor *colour = r.element()->getRGBColorPresentationTrait("fill", error);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->blue, 0x30u);
    delete colour;
    EXPECT_EQ(r.element()->getFloatPresentationTrait("width", error), 4 * One);
    // Another kind than the one asked for gives null; a name that is no
    // attribute, 9.
    EXPECT_EQ(r.element()->getRectPresentationTrait("width", error), nullptr);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(r.element()->getMatrixPresentationTrait("nonsense", error), nullptr);
    EXPECT_EQ(error, 9u);
}

TEST_F(ObjectDom, RecordedSettingsKeepCopiesOfWhatWasStored)
{
    load("<polygon id='p'/>");
    Ref p(wrap("p"));
    TIRN::Graphics2D::MMVector values{}, pairs{};
    ASSERT_EQ(values.initialize(sizeof(TIRN::XML::XMLAttrData *), 4, 4), 0);
    ASSERT_EQ(pairs.initialize(sizeof(TIRN::XML::XMLAttribute *), 4, 4), 0);
    unsigned error = 0;
    p.element()->setTraitNS(nullptr, "style", "fill:#ff0001;stroke:#0000fe", error, true, &values, &pairs);
    p.element()->setTraitNS(nullptr, "points", "1 2 3 4", error, true, &values, &pairs);
    p.element()->setTraitNS(nullptr, "width", "wide", error, true, &values, &pairs); // refused: not recorded
    ASSERT_EQ(values.count, 3u);
    ASSERT_EQ(pairs.count, 3u);
    const uint8_t expected[] = {ATTR_fill, ATTR_stroke, ATTR_points};
    XMLElement *polygon = loader.byId("p");
    for (unsigned i = 0; i < 3; ++i) {
        TIRN::XML::XMLAttrData *word = static_cast<TIRN::XML::XMLAttrData **>(values.items)[i];
        TIRN::XML::XMLAttribute *pair = static_cast<TIRN::XML::XMLAttribute **>(pairs.items)[i];
        EXPECT_EQ(pair->opcode, expected[i]);
        if (pair->kind == TIRN::XML::VK_NUMBER_LIST) { // an owned copy, not the stored list
            EXPECT_NE(*word, *polygon->getAttribute(ATTR_points));
        }
        TIRN::XML::releaseValue(pair->kind, *word);
        TIRN::Graphics2D::mmFree(word);
        TIRN::Graphics2D::mmFree(pair);
    }
    values.deinitialize();
    pairs.deinitialize();
}
