// The boxes and screen matrices that an element's object face answers.
#include "../render/render_support.h"

#include "svg/namespaces/core/document/document.h"
#include "svg/udom/svgelement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string.h>

using TIRN::Graphics2D::MMFixed;
using vesktest::Scene;

namespace {

const MMFixed One = 0x10000, Half = 0x8000;

struct Wrapped {
    SVGElement *node;
    explicit Wrapped(TIRN::XML::XMLElement *e) : node(static_cast<SVGElement *>(SVGNode::addRef(e))) {}
    ~Wrapped() { SVGNode::deleteRef(node); }
};

void expectRect(const SVGRect *r, MMFixed x, MMFixed y, MMFixed w, MMFixed h)
{
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(x, r->x);
    EXPECT_EQ(y, r->y);
    EXPECT_EQ(w, r->width);
    EXPECT_EQ(h, r->height);
}

TEST(ElementBoxes, UserBoxScreenMatrixAndScreenBox)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                        "<g transform='translate(10,20)'><rect id='r' transform='scale(2)' x='1' y='2' width='3' "
                        "height='4'/></g><g id='empty'/></svg>"));
    Wrapped r(s.byId("r")), empty(s.byId("empty"));
    TIRN::Graphics2D::MMStyle before;
    memcpy(&before, &s.context.style, sizeof before);

    std::unique_ptr<SVGRect> box(r.node->getBBox());
    expectRect(box.get(), 1 * One, 2 * One, 3 * One, 4 * One);
    // Scaled by 2, moved by (10, 20), and by the half pixel of the
    // scene's device placement.
    std::unique_ptr<SVGMatrix> ctm(r.node->getScreenCTM());
    ASSERT_NE(nullptr, ctm);
    EXPECT_EQ(2 * One, ctm->a);
    EXPECT_EQ(0, ctm->b);
    EXPECT_EQ(0, ctm->c);
    EXPECT_EQ(2 * One, ctm->d);
    EXPECT_EQ(10 * One - Half, ctm->e);
    EXPECT_EQ(20 * One - Half, ctm->f);
    std::unique_ptr<SVGRect> screen(r.node->getScreenBBox());
    expectRect(screen.get(), 12 * One - Half, 24 * One - Half, 6 * One, 8 * One);

    SVGRect filled = {1, 1, 1, 1};
    EXPECT_EQ(2, empty.node->getBBox(&filled));
    expectRect(&filled, 0, 0, 0, 0);
    EXPECT_EQ(0, memcmp(&before, &s.context.style, sizeof before));
}

TEST(ElementBoxes, WithoutGraphicsContext)
{
    Scene s(100, 100);
    ASSERT_EQ(0, s.load("<svg xmlns='http://www.w3.org/2000/svg'><rect id='r' width='3' height='4'/></svg>"));
    Wrapped r(s.byId("r"));
    TIRN::Graphics2D::MMContext2D *context = s.doc()->context;
    s.doc()->context = nullptr;
    EXPECT_EQ(nullptr, r.node->getBBox());
    EXPECT_EQ(nullptr, r.node->getScreenBBox());
    std::unique_ptr<SVGMatrix> ctm(r.node->getScreenCTM());
    ASSERT_NE(nullptr, ctm);
    EXPECT_TRUE(*ctm == TIRN::Graphics2D::MMMatrix2D::identity());
    s.doc()->context = context;
}

} // namespace
