// The element wrappers' geometry: placing by a plain matrix, boxes of elements
// and glyphs, preferred sizes, and the editing state of texts, on a small skin.
#include "widget_support.h"

#include "ui/core/domelement.h"

#include "svg/namespaces/core/host/displaycheck.h"
#include "svg/namespaces/core/model/element.h"
#include "svg/namespaces/core/model/worksteps.h"
#include "svg/namespaces/core/style/layoutdata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

using namespace widgettest;
using TIRN::Graphics2D::MMFixed;
using TIRN::Graphics2D::MMFixedRegion;
using TIRN::MMS::MMLayoutData;

namespace {

constexpr MMFixed fx(int v)
{
    return MMFixed(v) * 65536;
}

class DOMElementGeometryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.reset(rootWidget(fixture.canvas(), skin("elements.svg")));
        widget->initializeWidgetData(nullptr);
        widget->realize();
        document = widget->getDocument();
        ASSERT_NE(document, nullptr);
    }
    void TearDown() override
    {
        for (SVGNode *node : held)
            SVGNode::deleteRef(node);
        document.reset();
        widget.reset();
        CanvasFixture::flushPosted();
    }

    DOMElement *element(const char *id)
    {
        auto *e = static_cast<DOMElement *>(document->getElementById(id));
        if (e)
            held.push_back(e);
        return e;
    }

    bool changed(DOMElement *e) const
    {
        return (e->element()->flags & TIRN::XML::XMLElement::F_CHANGED) != 0;
    }

    CanvasFixture fixture;
    std::unique_ptr<SVGWidget> widget;
    NodeRef<SVGDocument> document;
    std::vector<SVGNode *> held;
};

TEST_F(DOMElementGeometryTest, ElementBoxesAreInTheElementsOwnUserSpace)
{
    struct Case {
        const char *id;
        bool found;
        MMFixedRegion box;
    };
    const Case cases[] = {
        {"box", true, {fx(10), fx(20), fx(40), fx(60)}},
        // Its own transform is left out.
        {"moved", true, {0, 0, fx(10), fx(10)}},
        {"pair", true, {fx(100), fx(100), fx(140), fx(135)}},
        {"empty", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        DOMElement *e = element(c.id);
        ASSERT_NE(e, nullptr);
        MMFixedRegion box = {};
        EXPECT_EQ(e->getElementBBox(&box), c.found);
        if (c.found) {
            EXPECT_EQ(box.x1, c.box.x1);
            EXPECT_EQ(box.y1, c.box.y1);
            EXPECT_EQ(box.x2, c.box.x2);
            EXPECT_EQ(box.y2, c.box.y2);
        }
        EXPECT_FALSE(e->getElementBBox(nullptr));
    }
}

TEST_F(DOMElementGeometryTest, ScaleAndTranslateWritesTheMatrixAndMarksOnlyAChange)
{
    DOMElement *box = element("box");
    ASSERT_NE(box, nullptr);
    widget->redraw();
    box->element()->flags &= ~TIRN::XML::XMLElement::F_CHANGED;

    box->scaleAndTranslate(fx(2), fx(1), fx(7), fx(-3));
    EXPECT_TRUE(changed(box));
    unsigned int error = 0;
    std::unique_ptr<SVGMatrix> matrix(box->getMatrixTrait("transform", error));
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(error, 0u);
    const SVGMatrix expected = {fx(2), 0, 0, fx(1), fx(7), fx(-3)};
    EXPECT_TRUE(*matrix == expected);

    // The same matrix again changes nothing.
    box->element()->flags &= ~TIRN::XML::XMLElement::F_CHANGED;
    box->scaleAndTranslate(fx(2), fx(1), fx(7), fx(-3));
    EXPECT_FALSE(changed(box));

    // An element that already had a transform gets the new one in its place.
    DOMElement *moved = element("moved");
    moved->scaleAndTranslate(fx(1), fx(1), fx(50), fx(60));
    std::unique_ptr<SVGMatrix> placed(moved->getMatrixTrait("transform", error));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->e, fx(50));
    EXPECT_EQ(placed->f, fx(60));
}

TEST_F(DOMElementGeometryTest, GlyphBoxesFollowTheTextAndRefuseWhatHasNoGlyph)
{
    DOMElement *label = element("label");
    ASSERT_NE(label, nullptr);
    MMFixedRegion first = {}, second = {};
    ASSERT_EQ(label->getGlyphBBox(0, &first), 0);
    ASSERT_EQ(label->getGlyphBBox(1, &second), 0);
    // The boxes are the layout's: the first starts the line, the next follows it
    // on the same line, each as high as the line.
    EXPECT_EQ(first.x1, 0);
    EXPECT_GT(first.x2, first.x1);
    EXPECT_EQ(second.x1, first.x2);
    EXPECT_GT(second.x2, second.x1);
    EXPECT_EQ(second.y1, first.y1);
    EXPECT_EQ(second.y2, first.y2);
    EXPECT_GE(first.y2 - first.y1, fx(20));

    EXPECT_EQ(label->getGlyphBBox(0, nullptr), 2);
    EXPECT_EQ(label->getGlyphBBox(5, &first), 2);
    EXPECT_EQ(label->getGlyphBBox(-1, &first), 2);
    EXPECT_EQ(element("box")->getGlyphBBox(0, &first), 2);
    EXPECT_EQ(element("empty")->getGlyphBBox(0, &first), 2);
}

TEST_F(DOMElementGeometryTest, PreferredSizesAreMeasuredInTheAncestorsStyles)
{
    MMLayoutData size;
    element("box")->getPreferredSize(DOMElement::HORIZONTAL, &size);
    EXPECT_EQ(size.width, fx(30));
    EXPECT_EQ(size.height, fx(40));

    // A row sums its children and the spacing between them on its main axis.
    element("row")->getPreferredSize(DOMElement::HORIZONTAL, &size);
    EXPECT_EQ(size.width, fx(30 + 5 + 50));
    EXPECT_EQ(size.height, fx(20));

    // Under a hidden ancestor nothing is measured.
    std::memset(static_cast<void *>(&size), 0xAB, sizeof size);
    element("inhidden")->getPreferredSize(DOMElement::VERTICAL, &size);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    element("box")->getPreferredSize(DOMElement::HORIZONTAL, nullptr);
}

TEST_F(DOMElementGeometryTest, EditingStateIsClampedIntoTheTextAndOnlyForTexts)
{
    DOMElement *label = element("label");
    ASSERT_NE(label, nullptr);
    widget->redraw();

    EXPECT_FALSE(label->getCursorVisibility());
    label->setCursorVisibility(true);
    EXPECT_TRUE(label->getCursorVisibility());

    // "Hello" has five characters; the input range lies before the cursor and the
    // predicted one after it, so with the cursor at 3 they hold 3 and 2.
    struct Case {
        const char *name;
        int (DOMElement::*set)(int);
        int (DOMElement::*get)() const;
        int limit;
    };
    const Case cases[] = {
        {"cursor", &DOMElement::setCursorPosition, &DOMElement::getCursorPosition, 5},
        {"input", &DOMElement::setInputOffset, &DOMElement::getInputOffset, 3},
        {"predict", &DOMElement::setPredictOffset, &DOMElement::getPredictOffset, 2},
    };
    DOMElement *box = element("box");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((label->*c.set)(c.limit), 0);
        EXPECT_EQ((label->*c.get)(), c.limit);
        EXPECT_EQ((label->*c.set)(40), 2);
        EXPECT_EQ((label->*c.get)(), c.limit);
        EXPECT_EQ((label->*c.set)(-2), 2);
        EXPECT_EQ((label->*c.get)(), 0);
        EXPECT_EQ((box->*c.set)(1), 2);
        EXPECT_EQ((box->*c.get)(), 0);
        if (c.set == &DOMElement::setCursorPosition) {
            ASSERT_EQ(label->setCursorPosition(3), 0);
        }
    }
    box->setCursorVisibility(true);
    EXPECT_FALSE(box->getCursorVisibility());
}

} // namespace

namespace {

// A text tells whether it already shows a text from its character data alone;
// only a text made of tspans is laid out to read it back (so binding its own
// text again keeps its styled pieces).
TEST_F(DOMElementGeometryTest, ATextHoldsExactlyTheTextItShows)
{
    struct Case {
        const char *id;
        QString text;
        bool held;
    };
    const Case cases[] = {
        {"label", QStringLiteral("Hello"), true},
        {"label", QStringLiteral("Hell"), false},
        {"label", QStringLiteral("Hello!"), false},
        {"label", QString(), false},
        {"label", QString::fromUtf16(u"Hello\0!", 7), false},
        {"empty", QString(), true},
        {"empty", QStringLiteral("x"), false},
        {"box", QString(), false},
    };
    for (const Case &c : cases) {
        TIRN::XML::tWorkSteps = {};
        EXPECT_EQ(element(c.id)->holdsText(c.text), c.held) << c.id << " " << c.text.toStdString();
        EXPECT_EQ(TIRN::XML::tWorkSteps.textLayouts, 0u) << c.id;
    }
    DOMElement *styled = element("styled");
    EXPECT_TRUE(styled->holdsText(QStringLiteral("Hi there")));
    EXPECT_FALSE(styled->holdsText(QStringLiteral("Hi")));
}

TEST_F(DOMElementGeometryTest, AClonedSubtreeCarriesTheSuffixAndDrawsWhereItIsInserted)
{
    DOMElement *pair = element("pair");
    ASSERT_NE(pair, nullptr);
    DOMElement *copy = pair->clone("_c", 2).release();
    ASSERT_NE(copy, nullptr);
    held.push_back(copy);
    EXPECT_STREQ(copy->getId(), "pair_c");
    EXPECT_TRUE(copy->element()->flags & TIRN::XML::XMLElement::F_REDRAW);
    // Not in the tree until inserted; its new id names it, the original kept.
    EXPECT_EQ(copy->parentNode(), nullptr);
    unsigned int error = 0;
    SVGNode *root = element("box")->parentNode();
    ASSERT_NE(root, nullptr);
    held.push_back(root);
    root->appendChild(copy, error);
    EXPECT_EQ(error, 0u);
    SVGNode *found = document->getElementById("pair_c");
    held.push_back(found);
    EXPECT_EQ(found, copy);
    EXPECT_NE(element("pair"), copy);

    copy->scaleAndTranslate(fx(1), fx(1), fx(50), 0);
    widget->redraw();
    const QImage shown = fixture.paintAll();
    // The original's first rectangle and the copy's, 50 to the right.
    EXPECT_EQ(shown.pixel(105, 105), qRgb(0x40, 0x80, 0x20));
    EXPECT_EQ(shown.pixel(155, 105), qRgb(0x40, 0x80, 0x20));

    MMFixedRegion box = {};
    EXPECT_TRUE(copy->getElementBBox(&box));
    EXPECT_EQ(box.x1, fx(100));
    EXPECT_EQ(box.x2, fx(140));
}

} // namespace

// A display check keeps the ancestors it applied for the next element: whatever the
// order of the questions (rows in turn, back up the tree, again under an ancestor
// that is not displayed, another document in between), it answers what a check of
// each element alone answers.
TEST(DisplayCheckTest, AnswersWhatEachElementAloneAnswersInAnyOrder)
{
    CanvasFixture fixture;
    std::unique_ptr<SVGWidget> widget(rootWidget(fixture.canvas(), skin("display.svg")));
    std::unique_ptr<SVGWidget> other(new SVGWidget(skin("elements.svg").c_str()));
    const NodeRef<SVGDocument> document = widget->getDocument();
    const NodeRef<SVGDocument> otherDocument = other->getDocument();
    ASSERT_NE(document, nullptr);
    ASSERT_NE(otherDocument, nullptr);
    const std::pair<const char *, bool> shown[] = {
        {"rows", true}, {"r0", true},     {"b0", true},  {"r1", false}, {"b1", false}, {"r2", true},
        {"b2", false},  {"r3", true},     {"inner", true}, {"b3", true}, {"hidden", false}, {"r4", false},
        {"b4", false},  {"b5", false},    {"top", true},
    };
    const std::vector<std::vector<int>> orders = {
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
        {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {2, 4, 2, 9, 4, 4, 12, 13, 12, 6, 1, 9, 0, -1, 9, 4, 12, -1, 2},
    };
    std::vector<SVGNode *> held;
    auto byId = [&](SVGDocument *d, const char *id) {
        auto *e = static_cast<DOMElement *>(d->getElementById(id));
        held.push_back(e);
        return e;
    };
    for (size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(o);
        DisplayCheck check;
        for (int i : orders[o]) {
            if (i < 0) {
                // An element of another document: its own walk, then back.
                EXPECT_TRUE(check.isShown(byId(otherDocument.get(), "box")->element()));
                continue;
            }
            SCOPED_TRACE(shown[i].first);
            DOMElement *e = byId(document.get(), shown[i].first);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(check.isShown(e->element()), shown[i].second);
            DisplayCheck alone;
            EXPECT_EQ(alone.isShown(e->element()), shown[i].second);
        }
        EXPECT_FALSE(check.isShown(nullptr));
    }
    for (SVGNode *node : held)
        SVGNode::deleteRef(node);
}
